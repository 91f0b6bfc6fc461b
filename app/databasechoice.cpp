// The database-name check every database open passes through, and the
// indexing setting.

#include "app/maindialog.h"

#include "database/historicaldatabase.h"
#include "database/journal.h"
#include "platform/base/uiservices.h"
#include "platform/ui/menu.h"

#include <filesystem>

bool TQuorvelDlgClient::validateDatabaseName(const std::string& path)
{
    const auto refuse = [this](const std::string& message) {
        MessageBox(this, message, "Filename Error", MB_OK | MB_ICONWARNING);
        return false;
    };
    finishInterruptedCreation(path); // its files may be complete, waiting beside their names
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return refuse(path + " does not exist.");
    // For "a/b.nxt" the index checked is "a/b.idx". The last four characters are swapped whatever
    // they are, so a name with another extension can fail on the index first.
    if (path.size() >= 4) {
        const std::string index = path.substr(0, path.size() - 4) + ".idx";
        if (!std::filesystem::exists(index, error))
            return refuse(index + " does not exist.");
    }
    // The comparison is case-sensitive, so only a lower-case ".nxt" passes.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".nxt") != 0)
        return refuse("Database file must have .NXT extension.");
    return true;
}

void TQuorvelDlgClient::setIndexingMode(IndexingMode mode)
{
    // Menu items 11854 to 11856 are the three indexing choices, and only the chosen one is
    // checked.
    static constexpr std::pair<IndexingMode, int> items[] = {
        {IndexingMode::Always, 11854}, {IndexingMode::Never, 11855}, {IndexingMode::Ask, 11856}};
    indexingMode = mode;
    if (frameMenu)
        for (const auto& [itemMode, id] : items)
            frameMenu->CheckMenuItem(id, MF_BYCOMMAND | (itemMode == mode ? MF_CHECKED : MF_UNCHECKED));
    // The setting is stored even when there is no frame menu to update.
    settings["INDEXING"] = mode == IndexingMode::Always ? "ALWAYS" : mode == IndexingMode::Never ? "NEVER" : "ASK";
}
