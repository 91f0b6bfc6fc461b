#include "chartelements/configsections.h"

#include "platform/base/textfile.h"

namespace configsection {
namespace {

void writeValue(std::ostream& out, TColor value) { out << value.GetValue(); }
void writeValue(std::ostream& out, unsigned value) { out << value; }
void writeValue(std::ostream& out, int value) { out << value; }
void writeValue(std::ostream& out, const std::string& value) { out << value; }

// Every line end flushes, so what was written before a failure is on disk.
template <class Value> void writeEntries(std::ostream& out, const std::map<std::string, Value>& map)
{
    out << map.size() << std::endl;
    for (const auto& [name, value] : map) {
        out << name << ',';
        writeValue(out, value);
        out << std::endl;
    }
}

bool extract(std::istream& in, TColor& value)
{
    COLORREF rgb = 0;
    if (!(in >> rgb))
        return false;
    value = TColor(rgb);
    return true;
}

template <class Number> bool extract(std::istream& in, Number& value) { return static_cast<bool>(in >> value); }

bool readCount(std::istream& in, int& count) { return static_cast<bool>(in >> count); }

// Entries of a numeric list: the line end after the previous number, then the
// name up to its comma (taken as it stands, line ends and blanks included),
// then the number after white space. An entry whose number cannot be read is
// not stored.
template <class Value> bool readNumericEntries(std::istream& in, std::map<std::string, Value>& map)
{
    int count = 0;
    if (!readCount(in, count))
        return false;
    for (int i = 0; i < count; ++i) {
        in.get();
        std::string name;
        std::getline(in, name, ',');
        Value value{};
        if (!extract(in, value))
            return false;
        map[name] = value;
    }
    return true;
}

// Skips the blanks between the comma of a marker-name entry and its value,
// but never a line end: an empty name stays empty instead of taking the next
// line as its value.
void skipBlanks(std::istream& in)
{
    while (in.peek() == ' ' || in.peek() == '\t')
        in.get();
}

} // namespace

void writeTitle(std::ostream& out, const std::string& title) { out << title << std::endl; }

void writeColor(std::ostream& out, TColor color) { out << color.GetValue() << std::endl; }

void writeList(std::ostream& out, const ColorMap& map) { writeEntries(out, map); }
void writeList(std::ostream& out, const PenStyleMap& map) { writeEntries(out, map); }
void writeList(std::ostream& out, const WidthMap& map) { writeEntries(out, map); }
void writeList(std::ostream& out, const MarkerNameMap& map) { writeEntries(out, map); }

bool findTitle(std::istream& in, const std::string& title)
{
    std::string line;
    while (platform::readLine(in, line)) {
        if (line == title)
            return true;
    }
    return false;
}

bool readColor(std::istream& in, TColor& color) { return extract(in, color); }

bool readList(std::istream& in, ColorMap& map) { return readNumericEntries(in, map); }
bool readList(std::istream& in, PenStyleMap& map) { return readNumericEntries(in, map); }
bool readList(std::istream& in, WidthMap& map) { return readNumericEntries(in, map); }

bool readList(std::istream& in, MarkerNameMap& map)
{
    int count = 0;
    if (!readCount(in, count))
        return false;
    if (count <= 0)
        return true;
    in.get(); // the line end after the count
    for (int i = 0; i < count; ++i) {
        std::string name;
        std::getline(in, name, ',');
        skipBlanks(in);
        std::string value;
        if (!std::getline(in, value))
            return false;
        map[name] = value;
    }
    return true;
}

} // namespace configsection
