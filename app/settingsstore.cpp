// The settings file "kestrova.ini": its reader and writer.

#include "app/settingsstore.h"

#include "platform/base/replacefile.h"
#include "database/splitfields.h"
#include "platform/base/linereader.h"
#include "platform/base/textfile.h"

#include <filesystem>

namespace {
constexpr const char* separator = " = ";
} // namespace

bool settingsStore::read(const std::string& path, std::vector<std::string>& tickers)
{
    // A folder of that name opens as a stream that reads nothing: it is no
    // settings file, and the start-up defaults apply as for a missing one.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    platform::TextIfstream in(path);
    if (!in.is_open())
        return false;
    std::string line;
    readSettingsLine(in, line); // the first line counts even without a line end
    do {
        const std::vector<std::string> fields = splitFields(line, separator);
        if (fields.size() < 2)
            continue;
        if (fields[0] == "TICKER")
            tickers.push_back(fields[1]);
        else
            values_[fields[0]] = fields[1];
    } while (readSettingsLine(in, line));
    return true;
}

platform::Rewrite settingsStore::write(const std::string& path) const
{
    return platform::replaceTextFile(path, [this](std::ostream& out) {
        for (const auto& [key, value] : values_)
            out << key << separator << value << '\n';
    });
}

std::string settingsStore::valueOr(const std::string& key, const std::string& fallback) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}
