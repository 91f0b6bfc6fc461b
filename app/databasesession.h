#pragma once
// databaseSession: the one quote database the main dialog has open, and the
// file work of the database commands on it: opening another, creating one from
// a quote text file (the previous one comes back when creation fails), and
// knowing the open database's own files. Charts and long operations take a
// shared handle, so replacing the database never frees one in use.

#include <memory>
#include <string>

class HistoricalDataBase;
class TWaitWin;

class databaseSession {
public:
    explicit operator bool() const { return static_cast<bool>(open_); }
    HistoricalDataBase* operator->() const { return open_.get(); }
    const std::shared_ptr<HistoricalDataBase>& handle() const { return open_; }
    // The open database's record file; empty when none is open.
    std::string fileName() const;

    // Opens the database of the record file path; the open one, when it is
    // the same, is opened anew (its files read again: another program may
    // have changed them).
    void open(const std::string& path);
    // Makes the database of a quote text file beside it and opens it; when
    // creation fails the database open before (if any) is open again.
    bool create(const std::string& textPath, TWaitWin* wait);
    // Whether path names one of the open database's files.
    bool isOwnFile(const std::string& path) const;

private:
    // The record file that creation makes from textPath.
    static std::string recordFileFor(const std::string& textPath);

    std::shared_ptr<HistoricalDataBase> open_;
};
