#pragma once
// A download sources file ("sources.txt" or "hsources.txt"): its first line
// names the current source, every further line is name,filter,url.

#include "platform/base/replacefile.h"

#include <map>
#include <set>
#include <string>

class SourceList {
public:
    // Reads the file; the source names read. A file that cannot be read
    // gives none and changes nothing (`why`: as readDefinitionFile says it).
    std::set<std::string> read(const std::string& fileName, std::string* why = nullptr);
    // Records the source and makes it current, then rewrites the whole file;
    // false when the file could not be written (it then stays as it was).
    platform::Rewrite write(const std::string& name, const std::string& filterName, const std::string& url,
               const std::string& fileName);

    void setFilter(const std::string& name, const std::string& filterName) { filterOf[name] = filterName; }
    void setUrl(const std::string& name, const std::string& url) { urlOf[name] = url; }
    void setCurrent(const std::string& name) { current = name; }
    // Empty for a name the file did not hold.
    std::string filter(const std::string& name) { return filterOf[name]; }
    std::string url(const std::string& name) { return urlOf[name]; }
    const std::string& currentSource() const { return current; }

private:
    std::string current;
    std::map<std::string, std::string> filterOf;
    std::map<std::string, std::string> urlOf;
};

// What a sources line can hold: a name or URL with "," would be cut when read back.
bool fitsSourceField(const std::string& text);
