/*
 * Rewrites a page date as year, month and day following a filter's date format.
 * findDateFieldPositions locates the y, m and d runs in the format, and orderDateFields turns
 * their starts into the order of the parts. convertDate uses those ranks for dates cut by "/" or
 * "-", and the positions for any other date. isCalendarDate then checks a result.
 */
#include "download/quotedate.h"

#include "database/splitfields.h"
#include "platform/base/linereader.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

constexpr std::array<std::pair<const char*, char>, 3> dateFields{{{"yy", 'y'}, {"mm", 'm'}, {"dd", 'd'}}};

std::string slice(const std::string& text, std::size_t start, std::size_t length)
{
    return start < text.size() ? text.substr(start, length) : std::string();
}

std::string partAt(const std::vector<std::string>& parts, int rank)
{
    // A rank past the parts, as when the date has fewer parts than the format, gives an empty
    // part.
    return rank >= 0 && static_cast<std::size_t>(rank) < parts.size() ? parts[static_cast<std::size_t>(rank)]
                                                                       : std::string();
}

} // namespace

DateFieldPositions findDateFieldPositions(const std::string& format)
{
    DateFieldPositions positions;
    for (const auto& [key, letter] : dateFields) {
        const auto start = format.find(letter);
        if (start == std::string::npos)
            continue;
        // Only the first run counts: "dd-mmm-yy" gives d at 0 length 2, m at 3 length 3, and y at
        // 7 length 2.
        auto end = format.find_first_not_of(letter, start);
        if (end == std::string::npos)
            end = format.size();
        positions[key] = {start, end - start};
    }
    return positions;
}

DateFieldRanks orderDateFields(const DateFieldPositions& positions)
{
    std::array<std::size_t, 3> starts{};
    // at throws std::out_of_range when a field is missing.
    for (std::size_t k = 0; k < 3; ++k)
        starts[k] = positions.at(dateFields[k].first).first;
    // The first field holding a new extreme wins, as the search goes year, month, day.
    std::size_t first = 0, last = 0;
    for (std::size_t k = 1; k < 3; ++k) {
        if (starts[k] < starts[first])
            first = k;
        if (starts[k] > starts[last])
            last = k;
    }
    // For "mm/dd/yy" the starts are y 6, m 0 and d 3, so the ranks are {2, 0, 1}. The three starts
    // are positions of different letters and always differ, so first and last never coincide.
    DateFieldRanks ranks{1, 1, 1};
    ranks[first] = 0;
    ranks[last] = 2;
    return ranks;
}

void convertDate(std::string& date, const DateFieldPositions& positions, const DateFieldRanks& ranks)
{
    const char* separator = date.find('/') != std::string::npos   ? "/"
                            : date.find('-') != std::string::npos ? "-"
                                                                  : nullptr;
    if (separator) {
        const auto parts = splitFields(date, separator);
        // With ranks {2, 0, 1}, "3/7/98" gives the parts "3", "7" and "98", and becomes "98" +
        // "03" + "07" = "980307".
        const std::string year = padTwoDigits(stripBlanks(partAt(parts, ranks[0])));
        std::string month = partAt(parts, ranks[1]);
        month = month.size() == 3 ? monthNumber(month) : padTwoDigits(month);
        date = year + month + padTwoDigits(partAt(parts, ranks[2]));
        return;
    }
    std::string joined;
    for (const auto& [key, letter] : dateFields) {
        const auto& [start, length] = positions.at(key);
        // With format "yyyymmdd", "19980307" gives "1998", "03" and "07"; a date shorter than the
        // format leaves the missing parts empty.
        joined += slice(date, start, length);
    }
    date = joined;
}

std::string padTwoDigits(const std::string& text)
{
    return text.size() < 2 ? "0" + text : text;
}

bool isCalendarDate(const std::string& date)
{
    if (date.size() != 8 || !std::all_of(date.begin(), date.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    // Eight digits are at most 99999999, which fits in an int.
    const int number = std::stoi(date);
    const std::chrono::year_month_day day{std::chrono::year(number / 10000),
                                          std::chrono::month(static_cast<unsigned>(number / 100 % 100)),
                                          std::chrono::day(static_cast<unsigned>(number % 100))};
    // Year 0 is refused, and ok() rejects month 00 or 13 and days past the month's end: "19980229"
    // fails, 1998 not being a leap year.
    return number / 10000 > 0 && day.ok();
}

std::string monthNumber(const std::string& abbreviation)
{
    static constexpr std::array<const char*, 12> names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string upper = abbreviation;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (std::size_t k = 0; k < names.size(); ++k)
        if (upper == names[k])
            return padTwoDigits(std::to_string(k + 1));
    return {};
}
