#pragma once
// The line reading of the settings, portfolio and chart settings files: white
// space before a line (empty lines included) is skipped, and a read that
// meets the end of the file reports it, so that the callers' loops leave a
// last line without a line end unused.

#include <istream>
#include <string>

// Reads the next line into line; false when the read reached the end of the file.
inline bool readSettingsLine(std::istream& in, std::string& line)
{
    in >> std::ws;
    std::getline(in, line);
    return !in.eof() && !in.fail();
}

// Blanks removed at both ends.
inline std::string stripBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
