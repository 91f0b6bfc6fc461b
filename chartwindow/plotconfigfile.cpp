/*
 * Saves and loads the plot styles as text. The line and marker styles write and read their own
 * sections, and this code handles the font section after them. Fonts are read into copies of the
 * two font maps. They reach the caller's maps and the style object only after every record has
 * parsed.
 */
#include "chartwindow/plotconfigfile.h"

#include "chartelements/plotconfignames.h"
#include "platform/base/textfile.h"

#include <cstdint>

namespace {

constexpr std::size_t kFaceNameLength = 31; // the face name field holds 32 bytes with its terminating zero

// Reads with get(), which skips nothing, so a field may hold any byte, a blank or a line end
// included; the blank written after it is taken too.
bool readByteField(std::istream& in, std::uint8_t& field)
{
    const int value = in.get();
    const int separator = in.get();
    if (value == std::char_traits<char>::eof() || separator == std::char_traits<char>::eof())
        return false;
    field = static_cast<std::uint8_t>(value);
    return true;
}

// Skips lines up to the title of the font section; a last line without a line end counts.
bool findFontSection(std::istream& in)
{
    std::string line;
    while (platform::readLineOrLast(in, line))
        if (line == plotconfig::fontSectionTitle)
            return true;
    return false;
}

} // namespace

void writeFontRecord(std::ostream& out, const LOGFONT& font)
{
    out << font.lfHeight << ' ' << font.lfWidth << ' ' << font.lfEscapement << ' ' << font.lfOrientation << ' '
        << font.lfWeight << ' ';
    // Each byte goes out as a raw character, not as a number, to be read back by get().
    for (std::uint8_t byte : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                              font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out << static_cast<char>(byte) << ' ';
    out << font.lfFaceName << '\n';
}

bool readFontRecord(std::istream& in, LOGFONT& font)
{
    if (!in)
        return false;
    // Read into a local copy, so font keeps its old value whenever a field fails.
    LOGFONT read;
    if (!(in >> read.lfHeight >> read.lfWidth >> read.lfEscapement >> read.lfOrientation >> read.lfWeight))
        return false;
    // Takes the single blank after the weight by hand, because >> would skip blanks and so eat a
    // byte field that holds one.
    if (in.get() == std::char_traits<char>::eof())
        return false;
    for (std::uint8_t* field : {&read.lfItalic, &read.lfUnderline, &read.lfStrikeOut, &read.lfCharSet,
                                &read.lfOutPrecision, &read.lfClipPrecision, &read.lfQuality, &read.lfPitchAndFamily})
        if (!readByteField(in, *field))
            return false;
    if (!std::getline(in, read.lfFaceName))
        return false;
    if (read.lfFaceName.size() > kFaceNameLength)
        read.lfFaceName.resize(kFaceNameLength);
    font = read;
    return true;
}

void writePlotConfig(std::ostream& out, const lineConfig& lines, const markerConfig& markers, fontConfig& fonts)
{
    lines.writeLineOptions(out);
    markers.writeMarkerOptions(out);
    out << plotconfig::fontSectionTitle << '\n';
    // Two records per item, screen then print. A missing font writes an empty LOGFONT, so every
    // later record keeps its position.
    for (const char* item : plotconfig::fontItemOrder)
        for (const TFontPtr& font : {fonts.screenFont(item), fonts.printFont(item)})
            writeFontRecord(out, font ? font->Description() : LOGFONT{});
}

void readPlotConfig(std::istream& in, lineConfig& lines, markerConfig& markers, fontConfig& fonts,
                    FontMap& screenFonts, FontMap& printFonts)
{
    if (!lines.readLineOptions(in) || !markers.readMarkerOptions(in) || !findFontSection(in))
        return;
    FontMap newScreen = screenFonts, newPrint = printFonts;
    for (const char* item : plotconfig::fontItemOrder) {
        for (FontMap* target : {&newScreen, &newPrint}) {
            LOGFONT description;
            // A broken record returns before anything is assigned, dropping the records read so
            // far.
            if (!readFontRecord(in, description))
                return;
            (*target)[item] = makeFont(description);
        }
    }
    screenFonts = newScreen;
    printFonts = newPrint;
    fonts.setScreenFonts(screenFonts);
    fonts.setPrintFonts(printFonts);
}
