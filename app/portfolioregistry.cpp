// The portfolio registry and its two file formats.

#include "app/portfolioregistry.h"

#include "platform/base/replacefile.h"
#include "database/dbfiles.h"
#include "database/splitfields.h"
#include "platform/base/linereader.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <set>

namespace {
constexpr const char* fieldSeparator = ",";

bool holdsControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}
} // namespace

std::optional<std::string> portfolioRegistry::read(const std::string& path)
{
    platform::TextIfstream in(path);
    if (!in.is_open())
        return std::nullopt;
    std::string current;
    readSettingsLine(in, current);
    std::string line;
    while (readSettingsLine(in, line)) {
        if (line.empty() || line.front() == ',')
            continue;
        const std::vector<std::string> fields = splitFields(line, fieldSeparator);
        if (fields.size() == 3)
            entries_[fields[0]] = {fields[1], fields[2]};
    }
    return current;
}

platform::Rewrite portfolioRegistry::write(const std::string& path, const std::string& current) const
{
    return platform::replaceTextFile(path, [&](std::ostream& out) {
        out << (holdsControlCharacter(current) ? std::string() : current) << '\n';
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
    return field.find(fieldSeparator) == std::string::npos && !holdsControlCharacter(field);
}

bool portfolioRegistry::fitsSymbolLine(const std::string& symbol)
{
    return !symbol.empty() && symbol.size() <= dbfile::kMaxSymbolLength && symbol.find(' ') == std::string::npos &&
           !holdsControlCharacter(symbol);
}

std::vector<std::string> portfolioRegistry::readSymbols(const std::string& path)
{
    platform::TextIfstream in(path);
    std::set<std::string> symbols;
    std::string line;
    // A last line without a line end still counts here.
    while (in.is_open() && !in.eof() && !in.fail()) {
        in >> std::ws;
        if (!std::getline(in, line))
            break;
        if (fitsSymbolLine(line))
            symbols.insert(line);
    }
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
