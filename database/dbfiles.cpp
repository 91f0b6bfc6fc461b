/*
 * Parses the index file's text lines and derives a database's sibling paths from one another.
 * scanChunkLine walks a chunk line's fields and hands each date=offset entry to a visitor;
 * parseChunkLine collects those entries into a ChunkLine. The path helpers work on the string
 * alone.
 */
#include "database/dbfiles.h"

#include "database/splitfields.h"

#include <system_error>

namespace dbfile {

// Field 0 is the symbol, field 1 the previous offset, and later fields are date=offset entries;
// fields without '=' are skipped. "S,7,d=40" gives symbol S, previous 7 and one take(d, 40); a
// line of one field gives nothing.
std::optional<ChunkLineStart> scanChunkLine(std::string_view line, const ChunkEntryVisitor& take)
{
    ChunkLineStart start;
    int field = 0;
    // A number is read in place: its field ends at a comma or at the line's
    // end, where the reading stops too. Plain digits, as the writers put them,
    // are read fast; anything else (blanks, a plus, an overflow) as atol reads
    // the rest of the line.
    const char* lineEnd = line.data() + line.size();
    const auto number = [&](std::string_view text, std::size_t from) -> FileOffset {
        if (text.empty())
            return 0;
        const char* start = text.data() + from;
        FileOffset value = 0;
        const auto [stop, error] = std::from_chars(start, lineEnd, value);
        // from_chars reads up to the line's end but stops at the comma, so only the field's own
        // digits count.
        return error == std::errc() ? value : std::strtoll(std::string(start, lineEnd).c_str(), nullptr, 10);
    };
    forEachField(line, ',', [&](std::string_view text) {
        if (field == 0)
            start.symbol = text;
        else if (field == 1)
            start.previous = number(text, 0);
        else if (const auto equals = text.find('='); equals != std::string_view::npos)
            take(text.substr(0, equals), number(text, equals + 1));
        ++field;
    });
    if (field < 2)
        return std::nullopt;
    return start;
}

std::optional<ChunkLine> parseChunkLine(const std::string& line)
{
    ChunkLine chunk;
    const auto start = scanChunkLine(line, [&](std::string_view date, FileOffset offset) {
        chunk.entries.emplace_back(std::string(date), offset);
    });
    if (!start)
        return std::nullopt;
    chunk.symbol = start->symbol;
    chunk.previous = start->previous;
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
    // Paths under four characters keep nothing: "ab" with ".idx" gives ".idx".
    return nxtPath.substr(0, nxtPath.size() < 4 ? 0 : nxtPath.size() - 4) + extension;
}

std::string indexPathOfFullIndex(const std::string& fdxPath)
{
    std::string path = fdxPath;
    // The first ".fdx" anywhere in the path, folder names included, has its f made an i.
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
    // A dot inside the folder part is no extension: "a.b/q" stays whole, while "a/q.txt" gives
    // "a/q".
    return dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot);
}

} // namespace dbfile
