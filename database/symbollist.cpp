/*
 * Writes the set's symbols in sorted order, each followed by a blank, and replaces the file whole.
 */
#include "database/symbollist.h"

#include "database/dbio.h"
#include "database/journal.h"

std::string symbolListText(const std::set<std::string>& symbols)
{
    std::string text;
    int written = 0;
    for (const auto& symbol : symbols) {
        text += symbol;
        text += ' ';
        // A line end follows every fifth symbol; with seven, the last two stay unended.
        if (++written % 5 == 0)
            text += "\r\n";
    }
    return text;
}

bool writeSymbolList(const std::string& path, const std::set<std::string>& symbols)
{
    if (dbio::replaceWholeFile(path, symbolListText(symbols)))
        return true;
    tellWriteFailure(dbio::lastFailure(), "the symbol list was not changed.");
    return false;
}
