#pragma once
// The document-type keys of the program, kept where Linux keeps a user's
// settings: one small text file in the user's configuration folder
// ($XDG_CONFIG_HOME/kestrova/registry, or ~/.config/kestrova/registry). Keys
// are backslash paths such as "Kestrova.Application\DefaultIcon"; a key may
// hold a default (unnamed) value. Every change reads the file, changes it and
// writes it back whole; a missing file counts as empty. A file that is no
// plain file or is too large to be the store (the plain-file rule) is told
// in a box, once for the store object, and left as it is: the change is not
// made, and the store reads as empty. One that cannot be written leaves the change undone (the callers
// ignore failures).

#include "platform/base/plainfile.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

class RegistryStore {
public:
    // The store kept in the file at path.
    explicit RegistryStore(std::string path);
    // The store in the user's configuration folder.
    static RegistryStore userStore();
    // $XDG_CONFIG_HOME/kestrova/registry, else $HOME/.config/kestrova/registry.
    static std::string userStorePath();

    const std::string& path() const { return path_; }

    // Creates the key and the keys above it when they are missing.
    bool createKey(const std::string& key);
    // Sets the key's default value, creating the key first.
    bool setDefaultValue(const std::string& key, const std::string& value);
    // Deletes the key with every key below it; false when it did not exist.
    bool deleteKey(const std::string& key);
    // Deletes key\subKey with every key below it.
    bool deleteSubKey(const std::string& key, const std::string& subKey) { return deleteKey(key + "\\" + subKey); }

    bool hasKey(const std::string& key) const;
    // The default value; nullopt when the key is missing or has none.
    std::optional<std::string> defaultValue(const std::string& key) const;

private:
    using Keys = std::map<std::string, std::optional<std::string>>;
    // The keys the file holds; nothing when it was refused (and that was told).
    std::optional<Keys> load() const;
    bool save(const Keys& keys) const;
    static void addKeyWithParents(Keys& keys, const std::string& key);

    std::string path_;
    mutable RefusalsTold refusalsTold_;
};

} // namespace platform
