#include "platform/ui/qttext.h"

#include <QFile>

#include <array>
#include <optional>

namespace platform {
namespace {

// Follows every character that stands for a raw byte; no valid text holds it
// right after such a character, since its own UTF-8 bytes are taken as raw.
constexpr char16_t rawByteMark = 0x034F;

// Windows-1252 for 0x80 to 0x9F; its five unassigned bytes keep their Latin-1 code.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t shownAs(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
}

std::optional<unsigned char> byteShownAs(char16_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// The length of the well-formed UTF-8 sequence at bytes[at] (no overlong
// forms, surrogates or code points past U+10FFFF, nor the mark itself), or 0.
std::size_t sequenceLength(const std::string& bytes, std::size_t at)
{
    char32_t codePoint = 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
        codePoint == rawByteMark)
        return 0;
    return length;
}

} // namespace

QString toQt(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t validFrom = 0; // the start of the valid UTF-8 not yet decoded
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t length = sequenceLength(bytes, at)) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + validFrom, static_cast<qsizetype>(at - validFrom));
        text += QChar(shownAs(static_cast<unsigned char>(bytes[at])));
        text += QChar(rawByteMark);
        validFrom = ++at;
    }
    text += QString::fromUtf8(bytes.data() + validFrom, static_cast<qsizetype>(bytes.size() - validFrom));
    return text;
}

std::string fromQt(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    qsizetype plainFrom = 0; // the start of the text not yet converted
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i + 1] != QChar(rawByteMark))
            continue;
        const std::optional<unsigned char> raw = byteShownAs(text[i].unicode());
        if (!raw)
            continue;
        bytes += QStringView(text).mid(plainFrom, i - plainFrom).toUtf8().toStdString();
        bytes += static_cast<char>(*raw);
        plainFrom = ++i + 1;
    }
    bytes += QStringView(text).mid(plainFrom).toUtf8().toStdString();
    return bytes;
}

QString pathToQt(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathFromQt(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace platform
