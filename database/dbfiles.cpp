#include "database/dbfiles.h"

namespace dbfile {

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
