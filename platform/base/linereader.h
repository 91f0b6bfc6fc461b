#pragma once
// The line reading of the settings, indicator list and chart settings files:
// white space before a line (empty lines included) is skipped, and a last
// line without a line end is a line like any other.

#include <istream>
#include <string>

// Reads the next line into line; false when no line is left.
inline bool readSettingsLine(std::istream& in, std::string& line)
{
    line.clear();
    in >> std::ws;
    return static_cast<bool>(std::getline(in, line));
}

// Blanks removed at both ends.
inline std::string stripBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
