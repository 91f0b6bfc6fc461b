#pragma once
// The one conversion between the program's text (bytes, as files hold them)
// and Qt's. Valid UTF-8 is decoded as it is, a byte-order mark and U+034F
// included. Any other byte shows as the character it stands for in
// Windows-1252 (Latin-1 where that has none), followed by an invisible
// combining grapheme joiner (U+034F) that marks it as a raw byte (the pair
// moves as one character). A real U+034F right after such a character, or
// after a character that could stand for a byte, is doubled, so that an odd
// run of joiners there always means a raw byte and an even one only real
// joiners: fromQt gives back exactly the bytes toQt was given, whatever they
// are, and text typed into a box comes back as typed after a round through a
// file.

#include <QString>

#include <string>

namespace platform {

QString toQt(const std::string& bytes);
std::string fromQt(const QString& text);

// Text from outside the program (typed, pasted, dropped) as UTF-8: every
// character stands for itself, a U+034F too (half a surrogate pair, which
// has no UTF-8 form, becomes U+FFFD). toQt shows the bytes as the same text,
// with a joiner after a character that could stand for a byte doubled.
std::string typedBytes(const QString& text);

// The longest start of bytes no longer than maxBytes that ends between two
// characters as the user sees them (a letter with its combining accents, an
// emoji sequence, a raw byte with its mark are each one), so a cut never
// leaves part of a character behind.
std::string leadingCharacters(const std::string& bytes, std::size_t maxBytes);

// A file path's bytes to and from Qt as the file system names it (QFile's
// own encoding, which keeps every byte), for Qt's file calls.
QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);

} // namespace platform
