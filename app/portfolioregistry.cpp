// The portfolio registry and its two file formats.

#include "app/portfolioregistry.h"

#include "database/splitfields.h"
#include "platform/base/linereader.h"
#include "platform/base/replacefile.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {
constexpr const char* fieldSeparator = ",";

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
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The lines of a file's bytes, ended by CR LF, LF or a lone CR, each with the
// white space before it skipped (blank lines give empty ones).
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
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
    platform::TextIfstream in(path);
    if (!in.is_open())
        return std::nullopt;
    const auto registerLine = [this](const std::string& line) {
        if (line.empty() || line.front() == ',')
            return;
        const std::vector<std::string> fields = splitFields(line, fieldSeparator);
        if (fields.size() == 3)
            entries_[fields[0]] = {fields[1], fields[2]};
    };
    std::string current;
    // The line reader skips blank lines, so under an empty current name the
    // first registration comes first; no name holds a comma.
    if (readSettingsLine(in, current) && current.find(fieldSeparator) != std::string::npos) {
        registerLine(current);
        current.clear();
    }
    std::string line;
    while (readSettingsLine(in, line))
        registerLine(line);
    return current;
}

platform::Rewrite portfolioRegistry::write(const std::string& path, const std::string& current) const
{
    return platform::replaceTextFile(path, [&](std::ostream& out) {
        out << (fitsRegistryLine(current) ? current : std::string()) << '\n'; // read back as a name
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
    return !symbol.empty() && symbol.find(' ') == std::string::npos && !holdsLineEnd(symbol);
}

std::vector<std::string> portfolioRegistry::readSymbols(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> symbols;
    for (const std::string& line : linesOf(bytes))
        if (fitsSymbolLine(line))
            symbols.insert(line);
    return {symbols.begin(), symbols.end()};
}

platform::Rewrite portfolioRegistry::writeSymbols(const std::string& path, const std::vector<std::string>& symbols)
{
    return platform::replaceTextFile(path, [&](std::ostream& out) {
        for (const std::string& symbol : symbols)
            if (fitsSymbolLine(symbol))
                out << symbol << '\n';
    });
}
