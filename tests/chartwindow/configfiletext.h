/*
 * Builds the exact expected text of a new chart's config.ini for byte-for-byte comparison.
 * defaultConfigText writes the line-and-background and marker sections as literals, then appends
 * two font records for each item in plotconfig::fontItemOrder, using the rotated form for vertical
 * text items. crlf then gives the bytes as they sit on disk.
 */
#pragma once
// The text of "config.ini" as a new chart writes it, spelled out field by
// field (line ends as "\n"; crlf gives the bytes on disk), for the tests that
// check the file byte for byte.

#include "chartelements/plotconfignames.h"

#include <string>

namespace charttest {

// Puts a '\r' before every '\n', so "a\nb\n" becomes "a\r\nb\r\n"; input that already has "\r\n"
// would come out as "\r\r\n".
inline std::string crlf(const std::string& lines)
{
    std::string out;
    for (char c : lines) {
        // The '\r' must come before the '\n' appended below, giving the "\r\n" order.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A record is five numbers, then eight one-byte fields each followed by a space (seven NULs and a
// 0x01 fourth), then the face name; rotated changes only the third and fourth numbers.
inline std::string defaultFontRecord(bool rotated)
{
    // Built with std::string(1, '\0') because a "\0" in a literal would end the string there; byte
    // is two bytes long, a NUL and a space.
    const std::string byte = std::string(1, '\0') + ' ';
    return std::string(rotated ? "0 0 900 900 400 " : "0 0 0 0 400 ") + byte + byte + byte + "\x01 " + byte + byte +
           byte + byte + "Times New Roman\n";
}

inline std::string defaultConfigText()
{
    // Each block opens with its item count (9 or 4), followed by exactly that many "name,value"
    // lines.
    std::string text = "Line and Background Options\n"
                       "9\nannotations,16711935\naxes,0\nband highlight,0\nbands,0\ngrid,8421504\n"
                       "indicator 1,16711680\nindicator 2,65280\nindicator 3,16776960\nquotes,255\n"
                       "9\nannotations,0\naxes,0\nband highlight,255\nbands,255\ngrid,0\n"
                       "indicator 1,16711680\nindicator 2,65280\nindicator 3,16776960\nquotes,255\n"
                       "9\nannotations,0\naxes,0\nband highlight,0\nbands,0\ngrid,2\n"
                       "indicator 1,0\nindicator 2,0\nindicator 3,0\nquotes,0\n"
                       "9\nannotations,0\naxes,0\nband highlight,0\nbands,0\ngrid,0\n"
                       "indicator 1,0\nindicator 2,0\nindicator 3,0\nquotes,0\n"
                       "9\nannotations,1\naxes,1\nband highlight,1\nbands,1\ngrid,1\n"
                       "indicator 1,1\nindicator 2,1\nindicator 3,1\nquotes,1\n"
                       "9\nannotations,2\naxes,3\nband highlight,1\nbands,1\ngrid,1\n"
                       "indicator 1,1\nindicator 2,1\nindicator 3,1\nquotes,1\n"
                       "16777215\n16777215\n"
                       "Marker Options\n"
                       "4\nindicator 1,0\nindicator 2,0\nindicator 3,0\nquotes,0\n"
                       "4\nindicator 1,0\nindicator 2,0\nindicator 3,0\nquotes,0\n"
                       "4\nindicator 1,None\nindicator 2,None\nindicator 3,None\nquotes,None\n"
                       "4\nindicator 1,square\nindicator 2,diamond\nindicator 3,circle\nquotes,cross\n"
                       "4\nindicator 1,4\nindicator 2,4\nindicator 3,4\nquotes,4\n"
                       "4\nindicator 1,4\nindicator 2,4\nindicator 3,4\nquotes,4\n"
                       "Font Options\n";
    // Every font item gets two identical records, in fontItemOrder's order.
    for (const char* item : plotconfig::fontItemOrder)
        text += defaultFontRecord(plotconfig::isVerticalTextItem(item)) + defaultFontRecord(plotconfig::isVerticalTextItem(item));
    // The result has bare "\n" line ends; wrap it in crlf to compare against the file on disk.
    return text;
}


} // namespace charttest
