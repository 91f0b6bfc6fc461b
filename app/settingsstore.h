#pragma once
// settingsStore: the user's default choices, the settings file "kestrova.ini"
// and its format: one "key = value" line per setting, every entry in byte
// order of the keys, nothing else. Reading splits a line at " = " (the value
// ends at a further " = "); a line without " = " is skipped; "TICKER" lines
// (an older form of ticker list) are handed back instead of stored.

#include "platform/base/plainfile.h"
#include "platform/base/replacefile.h"

#include <map>
#include <string>
#include <vector>

class settingsStore {
public:
    static constexpr const char* fileName = "kestrova.ini";

    // Adds the file's settings (a later line for a key wins; a last line
    // without a line end counts); the values of its "TICKER" lines go to
    // tickers. The file is read under the plain-file rule: false when it is
    // missing or was refused (the caller tells a refusal).
    platform::FileRead read(const std::string& path, std::vector<std::string>& tickers);
    // Rewrites the file whole, or says why it could not (a file the
    // plain-file rule refuses to read is left as it is).
    platform::Rewrite write(const std::string& path) const;

    // The value of key, entered empty when absent (and then written).
    std::string& operator[](const std::string& key) { return values_[key]; }
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    // The value of key, or fallback when absent (nothing is entered).
    std::string valueOr(const std::string& key, const std::string& fallback) const;
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};
