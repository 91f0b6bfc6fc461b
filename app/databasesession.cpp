// The open quote database and the file work of the database commands.

#include "app/databasesession.h"

#include "database/dbfiles.h"
#include "database/historicaldatabase.h"

#include <filesystem>

namespace {
bool samePath(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Two paths match when they name the same existing file. Failing that, they match when their
    // normalised forms are equal, which covers files that do not exist yet.
    return std::filesystem::equivalent(a, b, error) ||
           std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}
} // namespace

std::string databaseSession::fileName() const
{
    return open_ ? open_->fileName() : std::string();
}

void databaseSession::open(const std::string& path)
{
    // Charts holding the shared handle keep the old object alive; the session simply stops
    // pointing at it.
    open_.reset(); // the old object goes before the new one reads its files
    open_ = std::make_shared<HistoricalDataBase>(path);
}

bool databaseSession::create(const std::string& textPath, TWaitWin* wait)
{
    // Only the previous name is kept. The old object is dropped before creation, and the name is
    // enough to reopen it on failure.
    const std::string previous = fileName();
    open_.reset();
    auto created = std::make_shared<HistoricalDataBase>(recordFileFor(textPath));
    if (created->createFromText(textPath, wait)) {
        open_ = std::move(created);
        return true;
    }
    // When nothing was open before, a failed creation leaves the session empty.
    if (!previous.empty())
        open_ = std::make_shared<HistoricalDataBase>(previous);
    return false;
}

std::string databaseSession::recordFileFor(const std::string& textPath)
{
    return dbfile::stem(textPath) + ".nxt";
}

bool databaseSession::isOwnFile(const std::string& path) const
{
    // With nothing open, no path counts as an own file.
    if (!open_)
        return false;
    const std::string record = open_->fileName();
    // Four paths are compared: the record file and the three paths dbfile derives from it.
    for (const std::string& own :
         {record, dbfile::indexPath(record), dbfile::fullIndexPath(record), dbfile::symbolListPath(record)})
        if (samePath(path, own))
            return true;
    return false;
}
