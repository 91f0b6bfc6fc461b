/*
 * Gives splitFields owned strings from the inline scan, using the one-character form when the
 * delimiter allows, and keeps the century rule in text and number form; the seven-field test
 * splits one first line on commas.
 */
#include "database/splitfields.h"

#include "platform/base/textfile.h"

std::vector<std::string> splitFields(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> fields;
    fields.reserve(8); // a quote line's seven fields without regrowing
    const auto collect = [&](std::string_view field) { fields.emplace_back(field); };
    if (delimiter.size() == 1)
        fieldscan::scan(text, delimiter[0], collect);
    else
        fieldscan::scan(text, std::string_view(delimiter), collect);
    return fields;
}

void expandYear(std::string& date)
{
    // "991231" compares above "500000" and becomes "19991231"; "010105" becomes "20010105".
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
    // A file that cannot be opened leaves the line empty, which gives no field, so the test fails.
    return splitFields(firstLine, ",").size() == 7;
}
