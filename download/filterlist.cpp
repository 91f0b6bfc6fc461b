/*
 * Reads filter definition lines keyed by their first field and returns each named line's remaining
 * fields.
 */
#include "download/filterlist.h"

#include "database/splitfields.h"
#include "download/definitionfile.h"

std::set<std::string> FilterList::read(const std::string& fileName, std::string* why)
{
    std::set<std::string> names;
    std::map<std::string, std::string> read;
    const auto take = [&](const std::string& line, const std::vector<std::string>& fields) {
        // A later line with the same name replaces the earlier one.
        names.insert(fields[0]);
        read[fields[0]] = line;
    };
    const auto first = readDefinitionFile(fileName, take, why);
    // A failed read keeps the earlier current filter and lines, and returns no names.
    if (first) {
        current = *first;
        lines = std::move(read);
    }
    return names;
}

std::vector<std::string> FilterList::fieldsOf(const std::string& name)
{
    // operator[] inserts an empty line for an unknown name, so the result is empty.
    auto fields = splitFields(lines[name], ",");
    if (!fields.empty())
        fields.erase(fields.begin());
    return fields;
}
