/*
 * Declares the interface through which the program reads, creates and updates a quote database.
 * Every member is pure virtual, so callers hold a DataBase and the work goes to whichever subclass
 * they were given. The caching members take a DirectoryMap the caller supplies rather than reading
 * one themselves.
 */
#pragma once
// The abstract quote database the program works with; HistoricalDataBase is
// its one implementation.

#include "database/dbfiles.h"
#include "database/symbolchanges.h"
#include "database/ticker.h"

#include <istream>
#include <set>
#include <string>

class TWaitWin;

class DataBase {
public:
    // Virtual, so a database deleted through a DataBase pointer runs its subclass's destructor.
    virtual ~DataBase() = default;
    virtual void getTicker(Ticker& ticker, const std::string& symbol) = 0;
    virtual int writeSymbolFile() = 0;
    virtual bool updateFromText(const std::string& quoteFile, TWaitWin* wait) = 0;
    virtual bool createFromText(const std::string& quoteFile, TWaitWin* wait) = 0;
    virtual std::string fileName() const = 0;
    virtual void cacheChainEntries(const std::set<std::string>& symbols, const DirectoryMap& directory) = 0;
    virtual void cacheSymbolEntries(const std::string& symbol, const SymbolChanges& changes,
                                    const DirectoryMap& directory) = 0;
    virtual void cacheLinkedEntries(const std::string& symbol, const SymbolChanges& changes,
                                    const DirectoryMap& directory) = 0;
    virtual void clearIndexCache() = 0;
    virtual void loadFullIndex(TWaitWin* wait) = 0;
    virtual void saveFullIndex(TWaitWin* wait) = 0;
    // Fills out, which the caller owns, from the chunk index stream read from chunkOffset on.
    virtual void getIndexEntries(std::istream& chunkIndex, FileOffset chunkOffset, OffsetMap& out,
                                 const std::string& symbol, int count) = 0;
    virtual int readHlc(std::istream& records, const std::string& symbol, const OffsetMap& offsets, double* high,
                        double* low, double* close, int count) = 0;
};
