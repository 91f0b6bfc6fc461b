/*
 * Holds a sources file as two name-keyed maps plus the current source name. read fills the maps
 * from each definition line and takes the current name from the first line. write records one
 * source, makes it current and rewrites every line.
 */
#include "download/sourcelist.h"

#include "download/definitionfile.h"
#include "platform/base/replacefile.h"

std::set<std::string> SourceList::read(const std::string& fileName, std::string* why)
{
    std::set<std::string> names;
    const auto first = readDefinitionFile(fileName, [&](const std::string&, const std::vector<std::string>& fields) {
        const std::string& name = fields[0];
        names.insert(name);
        // A line holding only a name still gets an empty filter and URL, so write puts it back as
        // "name,,".
        filterOf[name] = fields.size() > 1 ? fields[1] : std::string();
        urlOf[name] = fields.size() > 2 ? fields[2] : std::string();
    }, why);
    if (first)
        current = *first;
    return names;
}

platform::Rewrite SourceList::write(const std::string& name, const std::string& filterName, const std::string& url,
                       const std::string& fileName)
{
    setFilter(name, filterName);
    setUrl(name, url);
    setCurrent(name);
    return platform::replaceTextFile(fileName, [&](std::ostream& out) {
        out << current << '\n';
        // Lines come out in name order, as the map holds them, whatever order the file had.
        for (const auto& [source, sourceFilter] : filterOf)
            out << source << ',' << sourceFilter << ',' << urlOf[source] << '\n';
    });
}

bool fitsSourceField(const std::string& text)
{
    return text.find(',') == std::string::npos;
}
