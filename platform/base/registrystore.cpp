/*
 * Keeps key paths and their optional default values as a map loaded from and saved to one text
 * file. Every change calls load, alters the map and calls save; queries call load alone, so each
 * call reads the file afresh. A refused file makes load return nothing, which turns every change
 * into false.
 */
#include "platform/base/registrystore.h"

#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform {

namespace {
// One key per line: the key, then a tab and the default value when it has one.
constexpr char valueSeparator = '\t';
} // namespace

RegistryStore::RegistryStore(std::string path) : path_(std::move(path)) {}

std::string RegistryStore::userStorePath()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (configHome && *configHome)
        folder = configHome;
    else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    // An unset or empty HOME falls back to the current directory as the base.
    return (folder / "kestrova" / "registry").string();
}

RegistryStore RegistryStore::userStore()
{
    return RegistryStore(userStorePath());
}

std::optional<RegistryStore::Keys> RegistryStore::load() const
{
    const FileRead read = readPlainFile(path_);
    if (read.wasRefused()) {
        // The box shows only when the reason differs from the one last told for this path.
        if (refusalsTold_.tellNow(path_, read.why()))
            warnWhenNotRead(nullptr, read, wholePathForUser(path_), "Kestrova error");
        return std::nullopt;
    }
    Keys keys;
    std::istringstream in(read.text());
    std::string line;
    while (std::getline(in, line)) {
        // Lines split at the first tab: a value may hold further tabs, a key may hold none.
        if (line.empty())
            continue;
        const auto tab = line.find(valueSeparator);
        // A bare key line keeps an earlier entry for that key, while a line with a value
        // overwrites it.
        if (tab == std::string::npos)
            keys.emplace(line, std::nullopt);
        else
            keys[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return keys;
}

bool RegistryStore::save(const Keys& keys) const
{
    std::error_code error;
    const std::filesystem::path file(path_);
    // A folder that could not be made shows up as the write below failing.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // Written to path.new and then renamed over the file, so the old file stays whole until the
    // rename and a failed write leaves it untouched.
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [key, value] : keys) {
            out << key;
            if (value)
                out << valueSeparator << *value;
            out << '\n';
        }
        out.flush();
        if (!out)
            return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

void RegistryStore::addKeyWithParents(Keys& keys, const std::string& key)
{
    // A\B\C adds A, A\B and A\B\C; try_emplace keeps any value a key already has.
    for (auto slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
        keys.try_emplace(key.substr(0, slash), std::nullopt);
    keys.try_emplace(key, std::nullopt);
}

bool RegistryStore::createKey(const std::string& key)
{
    std::optional<Keys> keys = load();
    if (!keys)
        return false;
    addKeyWithParents(*keys, key);
    return save(*keys);
}

bool RegistryStore::setDefaultValue(const std::string& key, const std::string& value)
{
    std::optional<Keys> keys = load();
    if (!keys)
        return false;
    addKeyWithParents(*keys, key);
    (*keys)[key] = value;
    return save(*keys);
}

bool RegistryStore::deleteKey(const std::string& key)
{
    std::optional<Keys> loaded = load();
    if (!loaded)
        return false;
    Keys& keys = *loaded;
    // Matching on the key plus a backslash keeps A\Bx when A\B is deleted.
    const std::string below = key + "\\";
    bool found = false;
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->first == key || it->first.compare(0, below.size(), below) == 0) {
            it = keys.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    // When nothing was removed, nothing is written and the result is false.
    return found && save(keys);
}

bool RegistryStore::hasKey(const std::string& key) const
{
    const std::optional<Keys> keys = load();
    return keys && keys->count(key) != 0;
}

std::optional<std::string> RegistryStore::defaultValue(const std::string& key) const
{
    const std::optional<Keys> keys = load();
    if (!keys)
        return std::nullopt;
    const auto it = keys->find(key);
    // A key present without a value gives nullopt, as a missing key does.
    return it == keys->end() ? std::nullopt : it->second;
}

} // namespace platform
