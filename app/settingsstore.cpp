// The settings file "kestrova.ini": its reader and writer.

#include "app/settingsstore.h"

#include "platform/base/replacefile.h"
#include "database/splitfields.h"
#include "platform/base/linereader.h"
#include "platform/base/plainfile.h"

#include <sstream>

namespace {
// Shared by reading and writing, so a written line reads back as the same key and value when
// neither contains this text.
constexpr const char* separator = " = ";
} // namespace

platform::FileRead settingsStore::read(const std::string& path, std::vector<std::string>& tickers)
{
    platform::FileRead read = platform::readPlainFile(path);
    std::istringstream in(read.text());
    std::string line;
    // Lines are taken from the file's text already held in memory, so parsing starts only after
    // the whole file is read.
    while (readSettingsLine(in, line)) {
        const std::vector<std::string> fields = splitFields(line, separator);
        if (fields.size() < 2)
            continue;
        if (fields[0] == "TICKER")
            tickers.push_back(fields[1]);
        else
            values_[fields[0]] = fields[1];
    }
    return read;
}

platform::Rewrite settingsStore::write(const std::string& path) const
{
    return platform::replaceSmallTextFile(path, [this](std::ostream& out) {
        // values_ is read at write time, so the whole current map is written, including empty
        // values entered by operator[].
        for (const auto& [key, value] : values_)
            out << key << separator << value << '\n';
    });
}

std::string settingsStore::valueOr(const std::string& key, const std::string& fallback) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}
