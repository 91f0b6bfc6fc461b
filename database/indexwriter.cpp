/*
 * Builds the chunk index as records are written. addIndexEntry keeps each symbol's entries in a
 * pending chunk line and writes a full line to the stream, making that line's offset the symbol's
 * chain head. writeIndexTail then writes the remaining pending lines, the directory, the date list
 * and the trailer. Both calls share chunkStart and pending, so writeIndexTail comes after the last
 * addIndexEntry.
 */
#include "database/indexwriter.h"

#include "database/progress.h"

void addIndexEntry(DirectoryMap& chunkStart, PendingChunks& pending, const std::string& symbol,
                   const std::string& date, FileOffset offset, std::ostream& index)
{
    auto [line, isNew] = pending.try_emplace(symbol);
    if (isNew) {
        const auto head = chunkStart.find(symbol);
        line->second = dbfile::chunkLineStart(symbol, head == chunkStart.end() ? "0" : head->second);
    } else if (line->second.size() >= dbfile::kChunkLineLimit) {
        // tellp is read before the line goes out, so it is where that line starts; the fresh
        // pending line links back to it as its PREV.
        const std::string written = std::to_string(static_cast<FileOffset>(index.tellp()));
        chunkStart[symbol] = written;
        index << line->second << '\n';
        line->second = dbfile::chunkLineStart(symbol, written);
    }
    dbfile::appendChunkEntry(line->second, date, offset);
}

void writeIndexTail(const std::set<std::string>& dates, const std::set<std::string>& symbols, DirectoryMap& chunkStart,
                    PendingChunks& pending, std::ostream& index, PumpPacer& pacer)
{
    for (const auto& symbol : symbols) {
        pacer.pump();
        const auto line = pending.find(symbol);
        if (line != pending.end() && !line->second.empty()) {
            // The last line written becomes the chain head the directory names, since it holds the
            // symbol's newest entries.
            chunkStart[symbol] = std::to_string(static_cast<FileOffset>(index.tellp()));
            index << line->second << '\n';
        }
    }
    const auto directoryStart = static_cast<FileOffset>(index.tellp());
    for (const auto& symbol : symbols)
        index << dbfile::directoryLine(symbol, chunkStart[symbol]) << '\n';
    const auto dateListStart = static_cast<FileOffset>(index.tellp());
    for (const auto& date : dates) {
        pacer.pump();
        index << date << '\n';
    }
    index << directoryStart << ',' << dateListStart << '\n';
}
