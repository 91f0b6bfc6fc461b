#include "database/dbfiles.h"

#include "database/splitfields.h"

namespace dbfile {

std::optional<ChunkLine> parseChunkLine(const std::string& line)
{
    auto fields = splitFields(line, ",");
    if (fields.size() < 2)
        return std::nullopt;
    ChunkLine chunk{std::move(fields[0]), parseOffset(fields[1]), {}};
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const auto equals = fields[i].find('=');
        if (equals != std::string::npos)
            chunk.entries.emplace_back(fields[i].substr(0, equals),
                                       std::strtoll(fields[i].c_str() + equals + 1, nullptr, 10));
    }
    return chunk;
}

std::optional<DirectoryLine> parseDirectoryLine(const std::string& line)
{
    auto fields = splitFields(line, ",");
    if (fields.empty())
        return std::nullopt;
    return DirectoryLine{std::move(fields[0]), fields.size() > 1 ? std::move(fields[1]) : std::string()};
}

std::string replaceLastFour(const std::string& nxtPath, const std::string& extension)
{
    return nxtPath.substr(0, nxtPath.size() < 4 ? 0 : nxtPath.size() - 4) + extension;
}

std::string indexPathOfFullIndex(const std::string& fdxPath)
{
    std::string path = fdxPath;
    const auto dot = path.find(".fdx");
    if (dot != std::string::npos)
        path[dot + 1] = 'i';
    return path;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string stem(const std::string& path)
{
    const auto nameStart = folderOf(path).size();
    const auto dot = path.rfind('.');
    return dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot);
}

} // namespace dbfile
