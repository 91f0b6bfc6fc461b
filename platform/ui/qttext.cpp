#include "platform/ui/qttext.h"

#include <QFile>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <optional>

namespace platform {
namespace {

// Follows every character that stands for a raw byte (see qttext.h).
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

// The byte a character shows when it follows an odd run of marks.
std::optional<unsigned char> byteShownAs(char32_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

struct Sequence {
    std::size_t length = 0; // 0: no well-formed UTF-8 sequence starts here
    char32_t codePoint = 0;
};

// The well-formed UTF-8 sequence at bytes[at]: no overlong forms, surrogates
// or code points past U+10FFFF.
Sequence sequenceAt(const std::string& bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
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
        return {};
    }
    if (at + length > bytes.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {length, codePoint};
}

void appendCodePoint(QString& text, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        text += QChar(static_cast<char16_t>(codePoint));
    } else {
        text += QChar(QChar::highSurrogate(codePoint));
        text += QChar(QChar::lowSurrogate(codePoint));
    }
}

void appendUtf8(std::string& bytes, char32_t codePoint)
{
    const auto put = [&](unsigned value) { bytes += static_cast<char>(value); };
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        codePoint = 0xFFFD; // half a surrogate pair has no UTF-8 form
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

QString toQt(const std::string& bytes)
{
    // ASCII, most of what the program shows, is each byte its own character.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Whether the last character but the marks could be read back as a byte:
    // a real mark after it is doubled.
    bool afterByteCharacter = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequenceAt(bytes, at);
        if (sequence.length == 0) {
            text += QChar(shownAs(static_cast<unsigned char>(bytes[at])));
            text += QChar(rawByteMark);
            afterByteCharacter = true;
            ++at;
            continue;
        }
        if (sequence.codePoint == rawByteMark) {
            text += QChar(rawByteMark);
            if (afterByteCharacter)
                text += QChar(rawByteMark);
        } else {
            appendCodePoint(text, sequence.codePoint);
            afterByteCharacter = byteShownAs(sequence.codePoint).has_value();
        }
        at += sequence.length;
    }
    return text;
}

std::string fromQt(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        if (text[i] == QChar(rawByteMark)) { // marks that follow no character
            appendUtf8(bytes, rawByteMark);
            ++i;
            continue;
        }
        char32_t codePoint = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        qsizetype marks = 0;
        while (i + length + marks < size && text[i + length + marks] == QChar(rawByteMark))
            ++marks;
        const std::optional<unsigned char> raw = byteShownAs(codePoint);
        qsizetype realMarks = marks;
        if (raw && marks % 2 == 1) {
            bytes += static_cast<char>(*raw);
            realMarks = (marks - 1) / 2;
        } else {
            appendUtf8(bytes, codePoint);
            if (raw)
                realMarks = marks / 2;
        }
        for (qsizetype k = 0; k < realMarks; ++k)
            appendUtf8(bytes, rawByteMark);
        i += length + marks;
    }
    return bytes;
}

std::string typedBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        appendUtf8(bytes, codePoint);
    }
    return bytes;
}

std::string leadingCharacters(const std::string& bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    // Cut where a character of the shown text starts, but never before a
    // mark: a raw byte shown as a control character (0x81, 0xAD) would part
    // from its mark. Between such places the shown text converts on its own.
    const QString shown = toQt(bytes);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, shown);
    std::size_t kept = 0;
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
        if (end < shown.size() && shown[end] == QChar(rawByteMark))
            continue;
        const std::size_t length = fromQt(shown.mid(start, end - start)).size();
        if (kept + length > maxBytes)
            break;
        kept += length;
        start = end;
    }
    return bytes.substr(0, kept);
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
