// The portfolio registry and its two file formats.

#include "app/portfolioregistry.h"

#include "database/splitfields.h"
#include "platform/base/replacefile.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {
// A C string, so one constant serves splitFields, std::string::find and stream output alike.
constexpr const char* fieldSeparator = ",";
// The UTF-8 byte-order mark: readSymbols strips it from the start and records it, so writeSymbols
// can put it back.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool endsLine(char c)
{
    return c == '\n' || c == '\r';
}

bool holdsLineEnd(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), endsLine);
}

bool isWhiteSpace(char c)
{
    // The same six bytes std::isspace accepts in the C locale (space, tab, LF, VT, FF and CR),
    // tested without a locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A line of white space only (the line reader skips it).
bool isBlankLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), isWhiteSpace);
}

// The lines of a file's bytes, ended by CR LF, LF or a lone CR, each with the
// white space before it skipped (blank lines give empty ones).
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Skipping white space also eats the line end the previous line left and any blank lines after
    // it, so only trailing white space yields an empty entry: a\r\n\r\nb\n gives "a", "b", "".
    // White space at the end of a line stays in it.
    while (at < bytes.size()) {
        while (at < bytes.size() && isWhiteSpace(bytes[at]))
            ++at;
        const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
        lines.push_back(bytes.substr(at, end - at));
        at = end;
    }
    return lines;
}
} // namespace

std::optional<std::string> portfolioRegistry::read(const std::string& path)
{
    // Stored before the check, so lastRead() also reports a missing or refused file.
    lastRead_ = platform::readPlainFile(path);
    if (!lastRead_)
        return std::nullopt;
    // A line starting with a comma would register an empty name and is dropped; through
    // operator[], a later line for the same name replaces an earlier one.
    const auto registerLine = [this](const std::string& line) {
        if (line.empty() || line.front() == ',')
            return;
        const std::vector<std::string> fields = splitFields(line, fieldSeparator);
        if (fields.size() == 3)
            entries_[fields[0]] = {fields[1], fields[2]};
    };
    // Blank lines are skipped, so under an empty current name the first
    // registration comes first; no name holds a comma.
    std::vector<std::string> lines = linesOf(lastRead_.bytes());
    // Drops the empty entry that linesOf gives for trailing white space.
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    // The first line is the current name unless it holds a comma; then it is a registration and
    // stays in the list. "Tech" followed by "Tech,t.txt,t.nxt" gives current "Tech"; a file
    // starting with "Tech,t.txt,t.nxt" gives "" and registers Tech. An empty or all-white file
    // gives "", not nullopt.
    std::string current = lines.empty() ? std::string() : lines.front();
    if (current.find(fieldSeparator) != std::string::npos)
        current.clear();
    else if (!lines.empty())
        lines.erase(lines.begin());
    for (const std::string& line : lines)
        registerLine(line);
    return current;
}

platform::Rewrite portfolioRegistry::write(const std::string& path, const std::string& current) const
{
    return platform::replaceSmallTextFile(path, [&](std::ostream& out) {
        // A current name that cannot stand on the line is written as an empty line, which the
        // reader skips, so it reads back as no current name.
        out << (fitsRegistryLine(current) ? current : std::string()) << '\n'; // read back as a name
        // The map yields names in byte order; the empty name and any entry with a field that would
        // split its line are left out.
        for (const auto& [name, entry] : entries_)
            if (!name.empty() && fitsRegistryLine(name) && fitsRegistryLine(entry.file) &&
                fitsRegistryLine(entry.database))
                out << name << fieldSeparator << entry.file << fieldSeparator << entry.database << '\n';
    });
}

portfolioRegistry::portfolio portfolioRegistry::find(const std::string& name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? portfolio{} : it->second;
}

std::vector<std::string> portfolioRegistry::names() const
{
    std::vector<std::string> result;
    for (const auto& [name, entry] : entries_)
        if (!name.empty())
            result.push_back(name);
    return result;
}

bool portfolioRegistry::fitsRegistryLine(const std::string& field)
{
    return field.find(fieldSeparator) == std::string::npos && !holdsLineEnd(field);
}

bool portfolioRegistry::fitsSymbolLine(const std::string& symbol)
{
    // Only the space byte counts as a blank here; a tab inside a symbol passes.
    return !symbol.empty() && symbol.find(' ') == std::string::npos && !holdsLineEnd(symbol);
}

portfolioRegistry::fileContents portfolioRegistry::readSymbols(const std::string& path)
{
    fileContents contents{{}, {}, platform::readPlainFile(path)};
    std::string_view bytes = contents.read.bytes();
    fileExtras& extras = contents.extras;
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
        extras.byteOrderMark = true;
        bytes.remove_prefix(byteOrderMark.size());
    }
    extras.lastLineEnded = bytes.empty() || endsLine(bytes.back());
    // The set both drops duplicate symbols and sorts them, so contents.symbols is in byte order,
    // not file order.
    std::set<std::string> symbols;
    std::string lastSymbol;
    for (std::string& line : linesOf(std::string(bytes))) {
        // Each non-blank line that is not a symbol is filed under the last symbol before it, or ""
        // before the first: "# tech", "IBM", "IBM x" gives ("", "# tech") and ("IBM", "IBM x").
        // Blank lines, the trailing empty one included, are not kept.
        if (fitsSymbolLine(line)) {
            symbols.insert(line);
            lastSymbol = std::move(line);
        } else if (!isBlankLine(line)) {
            extras.otherLines.emplace_back(lastSymbol, std::move(line));
        }
    }
    contents.symbols.assign(symbols.begin(), symbols.end());
    return contents;
}

platform::Rewrite portfolioRegistry::writeSymbols(const std::string& path, const std::vector<std::string>& symbols,
                                                  const fileExtras& extras)
{
    // Each line kept of the file read goes after the symbol it followed
    // there, or at the end when that symbol is no longer written.
    std::vector<std::string> lines;
    std::set<std::string> written;
    const auto addLinesAfter = [&](const std::string& symbol) {
        for (const auto& [after, line] : extras.otherLines)
            if (after == symbol)
                lines.push_back(line);
    };
    // Lines that stood before the first symbol go first, and only here, which is why the tail loop
    // skips "".
    addLinesAfter({});
    for (const std::string& symbol : symbols) {
        if (!fitsSymbolLine(symbol))
            continue;
        lines.push_back(symbol);
        // A symbol given twice is written twice, but its kept lines follow only its first copy.
        if (written.insert(symbol).second)
            addLinesAfter(symbol);
    }
    // Lines whose symbol is no longer written, because it was removed or does not fit, go at the
    // end in read order.
    for (const auto& [after, line] : extras.otherLines)
        if (!after.empty() && written.count(after) == 0)
            lines.push_back(line);
    return platform::replaceSmallTextFile(path, [&](std::ostream& out) {
        if (extras.byteOrderMark)
            out << byteOrderMark;
        // Lines are joined with '\n'; the last gets one only when the file read ended with a line
        // end, so A and B with lastLineEnded false give A\nB.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out << lines[i];
            if (i + 1 < lines.size() || extras.lastLineEnded)
                out << '\n';
        }
    });
}
