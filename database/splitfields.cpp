#include "database/splitfields.h"

#include "platform/base/textfile.h"

namespace {

bool delimiterAt(const std::string& text, std::size_t position, char delimiter)
{
    return position < text.size() && text[position] == delimiter;
}

bool delimiterAt(const std::string& text, std::size_t position, const std::string& delimiter)
{
    return text.compare(position, delimiter.size(), delimiter) == 0;
}

// The scan, for a delimiter of one character (every caller but two) or more.
template <class Delimiter>
std::vector<std::string> split(const std::string& text, const Delimiter& delimiter)
{
    std::vector<std::string> fields;
    fields.reserve(8); // a quote line's seven fields without regrowing
    const std::size_t length = text.size();
    std::size_t p = 0;
    while (p < length) {
        std::size_t start = text.find_first_not_of(delimiter, p);
        if (start == std::string::npos) {
            if (p == 0)
                break; // nothing but delimiter characters
            start = length;
        }
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            fields.emplace_back(text, start);
            break;
        }
        fields.emplace_back(text, start, end - start);
        if (delimiterAt(text, end + 1, delimiter))
            fields.emplace_back(); // a delimiter right after the one that ended the field
        p = end;
    }
    return fields;
}

} // namespace

std::vector<std::string> splitFields(const std::string& text, const std::string& delimiter)
{
    if (delimiter.size() == 1)
        return split(text, delimiter[0]);
    return split(text, delimiter);
}

void expandYear(std::string& date)
{
    if (date.size() < 8)
        date.insert(0, date > "500000" ? "19" : "20");
}

std::int32_t widenDate(std::int32_t date)
{
    if (date < 500000)
        return date + 20000000;
    if (date < 1000000)
        return date + 19000000;
    return date;
}

bool isSevenFieldFile(const std::string& path)
{
    platform::TextIfstream in(path);
    std::string firstLine;
    if (in.is_open())
        platform::readLine(in, firstLine);
    return splitFields(firstLine, ",").size() == 7;
}
