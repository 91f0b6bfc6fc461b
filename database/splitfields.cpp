#include "database/splitfields.h"

#include "platform/base/textfile.h"

#include <algorithm>

namespace {

bool delimiterAt(std::string_view text, std::size_t position, char delimiter)
{
    return position < text.size() && text[position] == delimiter;
}

bool delimiterAt(std::string_view text, std::size_t position, std::string_view delimiter)
{
    return text.substr(std::min(position, text.size())).starts_with(delimiter);
}

// The scan, for a delimiter of one character (every caller but two) or more.
template <class Delimiter, class Take>
void scan(std::string_view text, const Delimiter& delimiter, const Take& take)
{
    const std::size_t length = text.size();
    std::size_t p = 0;
    while (p < length) {
        std::size_t start = text.find_first_not_of(delimiter, p);
        if (start == std::string_view::npos) {
            if (p == 0)
                break; // nothing but delimiter characters
            start = length;
        }
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            take(text.substr(start));
            break;
        }
        take(text.substr(start, end - start));
        if (delimiterAt(text, end + 1, delimiter))
            take(std::string_view()); // a delimiter right after the one that ended the field
        p = end;
    }
}

} // namespace

std::vector<std::string> splitFields(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> fields;
    fields.reserve(8); // a quote line's seven fields without regrowing
    const auto collect = [&](std::string_view field) { fields.emplace_back(field); };
    if (delimiter.size() == 1)
        scan(text, delimiter[0], collect);
    else
        scan(text, std::string_view(delimiter), collect);
    return fields;
}

void forEachField(std::string_view text, char delimiter, const std::function<void(std::string_view)>& take)
{
    scan(text, delimiter, take);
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
