#pragma once
// The filters file "filters.txt": a first line, then one filter per line, its
// name followed by ten definition fields, all separated by ",".

#include <map>
#include <set>
#include <string>
#include <vector>

class FilterList {
public:
    // Reads the file; the filter names read. A file that cannot be read gives
    // none and changes nothing (`why`: as readDefinitionFile says it).
    std::set<std::string> read(const std::string& fileName, std::string* why = nullptr);
    // The definition fields of a filter (its line without the name); empty
    // for a name the file did not hold.
    std::vector<std::string> fieldsOf(const std::string& name);

private:
    std::map<std::string, std::string> lines;
    std::string current;
};
