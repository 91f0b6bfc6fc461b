#include "database/createdatabase.h"

#include "database/dbfiles.h"
#include "database/indexwriter.h"
#include "database/progress.h"
#include "database/quoteline.h"
#include "database/splitfields.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <filesystem>
#include <set>
#include <unordered_set>

namespace {

bool isOneOf(const std::string& path, const std::vector<std::string>& candidates)
{
    std::error_code error;
    for (const auto& candidate : candidates)
        if (std::filesystem::equivalent(path, candidate, error))
            return true;
    return false;
}

} // namespace

bool createDatabase(const std::string& quoteFile, TWaitWin* wait)
{
    const std::string stem = dbfile::stem(quoteFile);
    const std::string nxtPath = stem + ".nxt";
    const std::string idxPath = stem + ".idx";
    const std::string fdxPath = stem + ".fdx";

    if (isOneOf(quoteFile, {nxtPath, idxPath, fdxPath})) {
        MessageBox(nullptr, "A database cannot be created from one of its own files.", "Kestrova Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!isSevenFieldFile(quoteFile)) {
        MessageBox(nullptr, "Incorrect text file format.", "Kestrova Error", MB_OK | MB_ICONWARNING);
        return false;
    }

    platform::TextIfstream text(quoteFile);
    platform::TextOfstream index;
    platform::TextOfstream fullIndex;
    platform::TextOfstream records;
    // Opened one after the other, so a file that cannot be written empties no later one.
    const auto opened = [](platform::TextOfstream& stream, const std::string& path) {
        stream.open(path);
        return stream.is_open();
    };
    if (!opened(index, idxPath) || !opened(fullIndex, fdxPath) || !opened(records, nxtPath)) {
        MessageBox(nullptr, "The database files cannot be written.", "File Error", MB_OK | MB_ICONWARNING);
        return false;
    }

    std::set<std::string> dates;
    std::unordered_set<std::string> symbolsSeen; // sorted once at the end
    std::string lastDate;
    DirectoryMap chunkStart;
    PendingChunks pending;
    FileOffset offset = 0;
    PumpPacer pacer;
    forEachQuoteLine(text, wait, {.digitsInSymbol = false, .minFields = 2}, pacer, [&](const AcceptedQuote& quote) {
        if (quote.date != lastDate) {
            dates.insert(quote.date);
            lastDate = quote.date;
        }
        symbolsSeen.insert(quote.symbol);
        dbfile::writeFullIndexTriple(fullIndex, quote.symbol, quote.date, offset);
        addIndexEntry(chunkStart, pending, quote.symbol, quote.date, offset, index);
        dbfile::writeRecord(records, quote.record);
        offset += dbfile::kRecordSize;
        return true;
    });
    const std::set<std::string> symbols(symbolsSeen.begin(), symbolsSeen.end());
    writeIndexTail(dates, symbols, chunkStart, pending, index, pacer);
    PercentGauge(wait).showComplete();
    return true;
}
