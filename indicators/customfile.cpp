/*
 * Reads and writes the definitions file. definitionReader walks a record field by field in the
 * order writeDefinition emits them: a header, an optional "sortable" line, the command line, then
 * flags, numbers and captions that start with "*". readCustomIndicators loops from header to
 * header. writeCustomIndicators passes each map entry through writeDefinition inside
 * platform::replaceTextFile.
 */
#include "indicators/customfile.h"

#include "platform/base/replacefile.h"
#include "platform/base/textfile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace {

// Reads the records of one file. Each read reports whether it succeeded; the
// first failure ends the file.
class definitionReader {
public:
    explicit definitionReader(std::istream& in) : in_(in) {}

    // The next line after any white space, empty lines included; false at the
    // end of the file.
    bool line(std::string& text)
    {
        text.clear();
        // Skipping white space first consumes the newline left after a number, so getline reads
        // the next real line. Because empty lines are skipped too, an empty text here means the
        // end of the file.
        in_ >> std::ws;
        std::getline(in_, text);
        return !text.empty();
    }

    // Reads the record that follows a header line into d.
    bool body(customIndicatorParms& d)
    {
        std::string text;
        if (!line(text))
            return false;
        // Without the optional "sortable" line, this same line is the command line.
        if (text == "sortable") {
            d.sortable = true;
            if (!line(text))
                return false;
        }
        d.commandLine = trimBlanks(text);
        // The && stops at the first failed field, leaving d partly filled.
        return flags(d.paramOn) && numbers(d.paramDefault) && captions(d.paramLabel) && flags(d.input) &&
               flags(d.outputOn) && captions(d.legend) && caption(d.axisLabel) && flag(d.usePriceScale) &&
               number(d.scaleMin) && number(d.scaleIncrement) && number(d.scaleMax) && flag(d.showScale) &&
               referenceLines(d.lineAt);
    }

private:
    bool flag(bool& value)
    {
        int number = 0;
        // A "2", an "x" or the end of the file all fail.
        if (!(in_ >> number) || (number != 0 && number != 1))
            return false;
        value = number == 1;
        return true;
    }
    template <std::size_t N>
    bool flags(std::array<bool, N>& values)
    {
        for (bool& value : values)
            if (!flag(value))
                return false;
        return true;
    }
    template <class T>
    bool number(T& value)
    {
        return static_cast<bool>(in_ >> value);
    }
    template <std::size_t N>
    bool numbers(std::array<int, N>& values)
    {
        for (int& value : values)
            if (!number(value))
                return false;
        return true;
    }
    // A free-text line: its first character (the writer's "*") dropped, trimmed.
    bool caption(std::string& value)
    {
        std::string text;
        if (!line(text))
            return false;
        // line() never returns an empty text, so substr(1) is valid. Example: a line of just "*"
        // gives an empty caption.
        value = trimBlanks(text.substr(1));
        return true;
    }
    template <std::size_t N>
    bool captions(std::array<std::string, N>& values)
    {
        for (std::string& value : values)
            if (!caption(value))
                return false;
        return true;
    }
    bool referenceLines(std::vector<double>& values)
    {
        int count = 0;
        // The count comes first and then that many values; a count of 0 or less reads none.
        if (!number(count))
            return false;
        for (int i = 0; i < count; ++i) {
            double value = 0;
            if (!number(value))
                return false;
            values.push_back(value);
        }
        return true;
    }

    std::istream& in_;
};

// The name a header line starts: "**name" (enabled) or "#**name" (disabled).
bool readHeader(const std::string& line, customIndicatorParms& d)
{
    if (line.compare(0, 2, "**") == 0) {
        d.enabled = true;
        d.name = trimBlanks(line.substr(2));
        return true;
    }
    // The first character of a disabled header is not looked at. Example: "#**RSI" gives a
    // disabled definition named "RSI".
    if (line.size() >= 3 && line.compare(1, 2, "**") == 0) {
        d.enabled = false;
        d.name = trimBlanks(line.substr(3));
        return true;
    }
    return false;
}

// Writes a number as the stream's default six significant digits write it,
// or, where those would read back as another value (444444444 as 444444000),
// in the shortest form that reads back exactly.
void writeNumber(std::ostream& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    // Example: 0.5 gives "0.5", which reads back equal and is kept. to_chars leaves room for the
    // terminator, and non-finite values keep the %g text.
    if (std::isfinite(value) && std::strtod(text, nullptr) != value)
        *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    out << text;
}

template <std::size_t N>
void writeFlags(std::ostream& out, const std::array<bool, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        out << (i ? " " : "") << (values[i] ? 1 : 0);
    out << '\n';
}

void writeDefinition(std::ostream& out, const customIndicatorParms& d)
{
    out << (d.enabled ? "**" : "#**") << d.name << '\n';
    if (d.sortable)
        out << "sortable\n";
    out << d.commandLine << '\n';
    writeFlags(out, d.paramOn);
    out << d.paramDefault[0] << ' ' << d.paramDefault[1] << ' ' << d.paramDefault[2] << '\n';
    for (const std::string& label : d.paramLabel)
        out << '*' << label << '\n';
    writeFlags(out, d.input);
    writeFlags(out, d.outputOn);
    for (const std::string& legend : d.legend)
        out << '*' << legend << '\n';
    out << '*' << d.axisLabel << '\n';
    out << (d.usePriceScale ? 1 : 0) << ' ';
    for (const double value : {d.scaleMin, d.scaleIncrement, d.scaleMax}) {
        writeNumber(out, value);
        out << ' ';
    }
    out << (d.showScale ? 1 : 0) << '\n';
    out << d.lineAt.size() << ' ';
    for (const double value : d.lineAt) {
        writeNumber(out, value);
        out << ' ';
    }
    out << '\n';
}

} // namespace

bool readCustomIndicators(const std::string& path, customIndicatorMap& definitions, std::string* why)
{
    platform::TextIfstream in(path);
    if (why)
        *why = in.refusal();
    if (!in.is_open())
        return false;
    in.imbue(std::locale::classic());
    definitionReader reader(in);
    std::string line;
    bool more = reader.line(line);
    while (more) {
        auto d = std::make_unique<customIndicatorParms>();
        // Lines that are no header are read past one by one.
        if (readHeader(line, *d)) {
            if (!reader.body(*d))
                break;
            if (!d->name.empty()) {
                // The name is copied first, so the key does not depend on d, which the move
                // empties.
                const std::string name = d->name;
                definitions[name] = std::move(d);
            }
        }
        more = reader.line(line);
    }
    // Returns true even when the reading stopped early.
    return true;
}

platform::Rewrite writeCustomIndicators(const std::string& path, const customIndicatorMap& definitions)
{
    return platform::replaceTextFile(path, [&](std::ostream& out) {
        for (const auto& entry : definitions)
            writeDefinition(out, *entry.second);
    });
}
