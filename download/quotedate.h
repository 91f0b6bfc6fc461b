#pragma once
// Page dates in the layout a filter names ("mm/dd/yy", "dd-mmm-yy",
// "yyyymmdd", ...) rewritten as year, month and day.

#include <array>
#include <map>
#include <string>
#include <utility>

// "yy", "mm", "dd" -> [start, length] of the first run of y, m and d in the
// format; a letter the format lacks is missing from the map.
using DateFieldPositions = std::map<std::string, std::pair<std::size_t, std::size_t>>;
// The ranks (0 = first in the page date) of year, month and day, in that order.
using DateFieldRanks = std::array<int, 3>;

DateFieldPositions findDateFieldPositions(const std::string& format);
// Needs all three fields in positions.
DateFieldRanks orderDateFields(const DateFieldPositions& positions);
// Rewrites date as year, month, day. A date separated by "/" or "-" is cut
// into its parts (a three-letter month name becomes its number, an unknown
// name nothing); any other date is cut at the format's positions. A part the
// date lacks gives an empty field.
void convertDate(std::string& date, const DateFieldPositions& positions, const DateFieldRanks& ranks);
// "0" in front of a text shorter than two characters.
std::string padTwoDigits(const std::string& text);
// Whether a converted date is eight digits yyyymmdd naming a day of the calendar.
bool isCalendarDate(const std::string& date);
// The two-digit number of a month abbreviation in any letter case; empty when unknown.
std::string monthNumber(const std::string& abbreviation);
