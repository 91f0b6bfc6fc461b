#pragma once
// The one conversion between the program's text (bytes, as files hold them)
// and Qt's. Valid UTF-8 is decoded as it is. Any other byte shows as the
// character it stands for in Windows-1252 (Latin-1 where that has none),
// followed by an invisible combining grapheme joiner that marks it as a raw
// byte (the pair moves as one character), so that fromQt gives back exactly
// the bytes toQt was given, whatever they are: a name read from a file goes
// through a box and back to the file unchanged.

#include <QString>

#include <string>

namespace platform {

QString toQt(const std::string& bytes);
std::string fromQt(const QString& text);

// A file path's bytes to and from Qt as the file system names it (QFile's
// own encoding, which keeps every byte), for Qt's file calls.
QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);

} // namespace platform
