/*
 * Applies all-or-nothing changes to a database's files, and undoes or finishes interrupted ones. A
 * JournaledChange gathers new bytes and lengths per file through write, setLength and include.
 * commit then takes the commit lock, saves the old bytes each change overwrites or cuts, writes
 * and syncs the journal, applies and syncs the changes and removes the journal. installNewFiles
 * journals a list of renames before making them. recoverJournal, under the same lock, restores old
 * bytes or finishes renames from a journal found later, and removes leftover .new files when there
 * is no journal.
 */
#include "database/journal.h"

#include "database/dblock.h"
#include "database/dbio.h"
#include "database/journalformat.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

using journalformat::existsAsFile;
using journalformat::filePath;
using journalformat::fileNumber;
using journalformat::Journal;
using journalformat::OldFile;
using journalformat::Reading;

namespace {

// Each step runs only if those before it succeeded, so true means the bytes, the file and its
// folder entry are all synced; commit changes no database file until this returns true.
bool writeJournal(const std::string& path, const std::string& journal)
{
    dbio::File file;
    return file.open(path, dbio::File::Mode::CreateEmpty) && file.writeAt(0, journal.data(), journal.size()) &&
           file.sync() && file.close() && dbio::syncFolderOf(path);
}

// Puts the new files of `renames` in place, those still waiting beside their old ones.
bool completeRenames(const std::string& nxtPath, const std::vector<std::size_t>& renames)
{
    // A rename whose .new file is gone was already done and is skipped, so a second run after a
    // crash finishes only the rest; after a failed rename, ok stays false and later renames are
    // not tried.
    bool ok = true;
    for (const auto file : renames) {
        const std::string path = filePath(nxtPath, file);
        if (existsAsFile(dbfile::newFilePath(path)))
            ok = ok && dbio::renameFile(dbfile::newFilePath(path), path);
    }
    return ok && dbio::syncFolderOf(nxtPath);
}

// Puts the old bytes and lengths back and syncs every file.
bool restore(const std::string& nxtPath, const std::vector<OldFile>& files)
{
    // Each call comes before its && so every file is attempted even after an earlier one failed,
    // and one bad file does not keep the others from their old state.
    bool ok = true;
    for (const auto& old : files) {
        const std::string path = filePath(nxtPath, old.file);
        // An old length of -1 means the file did not exist before the change, so restoring it
        // means removing it.
        if (old.length < 0) {
            ok = dbio::removeFile(path) && ok;
            continue;
        }
        dbio::File file;
        if (!file.open(path, dbio::File::Mode::CreateIfMissing)) {
            ok = false;
            continue;
        }
        bool written = true;
        for (const auto& [offset, bytes] : old.regions)
            written = file.writeAt(offset, bytes.data(), bytes.size()) && written;
        // Without its old bytes, a file is not stretched to its old length with zeros.
        ok = written && file.truncate(old.length) && ok;
        // Sync and close run even when writing or cutting failed.
        ok = file.sync() && ok;
        ok = file.close() && ok;
    }
    return ok;
}

// The regions of one file with neighbours joined, so each run is one read and one write.
std::vector<std::pair<FileOffset, std::string>> joined(std::map<FileOffset, std::string> regions)
{
    // Relies on the map's ascending offsets: a region joins the previous run only when it starts
    // exactly where that run ends. For example, 4 bytes at 0 and 2 bytes at 4 become 6 bytes at 0,
    // while a region at 7 starts a new run; overlapping regions stay separate runs.
    std::vector<std::pair<FileOffset, std::string>> runs;
    for (auto& [offset, bytes] : regions) {
        if (!runs.empty() && runs.back().first + static_cast<FileOffset>(runs.back().second.size()) == offset)
            runs.back().second += bytes;
        else
            runs.emplace_back(offset, std::move(bytes));
    }
    return runs;
}

// The parts of the old file [0, oldLength) that a change overwrites with
// `runs` or cuts by ending the file at `newLength` (negative: not cut), joined
// and in ascending order.
std::vector<std::pair<FileOffset, FileOffset>> savedSpans(const std::vector<std::pair<FileOffset, std::string>>& runs,
                                                         FileOffset oldLength, FileOffset newLength)
{
    // Only bytes below oldLength exist to be saved: a run starting at or past it adds nothing, and
    // one crossing it is clipped. For example, oldLength 100, a 20-byte run at 90 and newLength 95
    // give [90,100) and [95,100).
    std::vector<std::pair<FileOffset, FileOffset>> spans;
    for (const auto& [offset, bytes] : runs)
        if (offset < oldLength)
            spans.emplace_back(offset, std::min(oldLength, offset + static_cast<FileOffset>(bytes.size())));
    if (newLength >= 0 && newLength < oldLength)
        spans.emplace_back(newLength, oldLength);
    std::sort(spans.begin(), spans.end());
    // Spans that touch or overlap are merged after sorting, so the example above becomes the
    // single span [90,100): each old byte is read and journaled once, in ascending order.
    std::vector<std::pair<FileOffset, FileOffset>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

std::string cannotBeFinished(const std::string& nxtPath, const dbio::Failure& failure)
{
    return "The last change to the database " + nxtPath + " was interrupted and cannot be finished: " +
           failure.path + " cannot be written (" + failure.reason + "). The database cannot be used until it can.";
}

std::string blockedBy(const std::string& nxtPath, const Reading& reading)
{
    const std::string journal = dbfile::journalPath(nxtPath);
    // An unreadable journal must become readable again; any other reading passed here is a damaged
    // one, which the user is told to move away.
    if (reading.state == Reading::State::Unreadable)
        return "The rollback journal " + journal + " of the database " + nxtPath + " cannot be read (" +
               reading.reason +
               "), so an interrupted change to the database cannot be undone. The database cannot be used until "
               "the journal can be read.";
    return "The rollback journal " + journal + " of the database " + nxtPath + " is damaged (" + reading.reason +
           "); nothing in it was used, and the database cannot be used while it is there. Move that file out of "
           "the folder and open the database again; should its quotes then look wrong, create the database anew "
           "from its quote files.";
}

// Removes the new files a killed creation, symbol-list or full-index write
// left, unless a live program still writes them.
void removeLeftovers(const std::string& nxtPath)
{
    std::vector<std::string> leftovers;
    for (const auto& path : {nxtPath, dbfile::indexPath(nxtPath), dbfile::fullIndexPath(nxtPath),
                             dbfile::symbolListPath(nxtPath)})
        if (existsAsFile(dbfile::newFilePath(path)))
            leftovers.push_back(dbfile::newFilePath(path));
    if (leftovers.empty())
        return;
    // Holding the commit lock shows no live program writes these files before they are deleted.
    DatabaseLock lock;
    if (lock.take(nxtPath, DatabaseLock::Level::Commit, std::chrono::milliseconds(0)) != DatabaseLock::Result::Taken)
        return; // another program writes them, or none can ever change the database here
    for (const auto& path : leftovers)
        dbio::removeUnlessInUse(path);
}

} // namespace

// journalPath_ is built from the member nxtPath_, not the moved-from parameter; this relies on
// nxtPath_ being declared first.
JournaledChange::JournaledChange(std::string nxtPath)
    : nxtPath_(std::move(nxtPath)), journalPath_(dbfile::journalPath(nxtPath_))
{
}

void JournaledChange::write(const std::string& path, FileOffset offset, std::string bytes)
{
    // files_[path] makes the file's entry on first use with length -1 (keep its length); writes at
    // different offsets that overlap are all kept, and their runs are later written in ascending
    // offset order.
    files_[path].regions[offset] = std::move(bytes);
}

void JournaledChange::setLength(const std::string& path, FileOffset length) { files_[path].length = length; }

JournaledChange::Outcome JournaledChange::commit()
{
    DatabaseLock lock;
    // Busy and CannotLock return before any file is opened; busy_, readByAnother_ and failure_ set
    // here are what tellFailure later reports.
    switch (lock.take(nxtPath_, DatabaseLock::Level::Commit)) {
    case DatabaseLock::Result::Taken:
        break;
    case DatabaseLock::Result::Busy:
        busy_ = true;
        readByAnother_ = lock.readByAnother();
        return outcome_ = Outcome::NotChanged;
    case DatabaseLock::Result::CannotLock:
        failure_ = lock.failure();
        return outcome_ = Outcome::NotChanged;
    }

    // open, old.files and runs grow in step with files_ in its map order, and the apply loop below
    // walks files_ again with one index into all three.
    std::vector<std::unique_ptr<dbio::File>> open;
    Journal old;
    std::vector<std::vector<std::pair<FileOffset, std::string>>> runs;
    // Before the journal is on disk nothing has changed but files this change made.
    const auto notChanged = [&] {
        // The failure is taken first, before the cleanup calls run; closing comes before removing
        // files that did not exist before, which CreateIfMissing has just made empty.
        failure_ = dbio::lastFailure();
        open.clear();
        for (const auto& before : old.files)
            if (before.length < 0)
                dbio::removeFile(filePath(nxtPath_, before.file));
        return outcome_ = Outcome::NotChanged;
    };
    for (auto& [path, change] : files_) {
        const auto file = fileNumber(nxtPath_, path);
        assert(file && "a journaled change touches only the database's own files");
        auto opened = std::make_unique<dbio::File>();
        // Checked before open, since CreateIfMissing makes the file; an absent file gets old
        // length -1, so a rollback removes it.
        const bool existed = existsAsFile(path);
        if (!opened->open(path, dbio::File::Mode::CreateIfMissing))
            return notChanged();
        old.files.push_back({*file, existed ? opened->size() : -1, {}});
        OldFile& before = old.files.back();
        runs.push_back(joined(std::move(change.regions)));
        for (const auto& [from, to] : savedSpans(runs.back(), before.length, change.length)) {
            std::string saved(static_cast<std::size_t>(to - from), '\0');
            if (!opened->readAt(from, saved.data(), saved.size()))
                return notChanged();
            before.regions.emplace_back(from, std::move(saved));
        }
        open.push_back(std::move(opened));
    }

    // No database file has changed yet, so the partial journal is removed along with the files
    // this commit created.
    if (!writeJournal(journalPath_, journalformat::encode(old))) {
        const Outcome outcome = notChanged();
        dbio::removeFile(journalPath_);
        return outcome;
    }

    // From here database files change; once applied is false, the remaining writes, cuts, syncs
    // and closes are skipped.
    bool applied = true;
    std::size_t index = 0;
    std::vector<dbio::File*> changed;
    for (const auto& [path, change] : files_) {
        auto& file = *open[index];
        for (const auto& [offset, bytes] : runs[index])
            applied = applied && file.writeAt(offset, bytes.data(), bytes.size());
        if (change.length >= 0)
            applied = applied && file.truncate(change.length);
        changed.push_back(&file);
        ++index;
    }
    // Every changed file is synced before the journal is removed, so no removal happens while a
    // new byte is not yet on disk.
    applied = applied && dbio::syncAll(changed);
    for (auto* file : changed)
        applied = applied && file->close();
    if (applied && dbio::removeFile(journalPath_)) {
        // Should the folder not confirm the removal, a crash can at worst bring
        // the journal back, and the next open then restores the old state whole.
        dbio::syncFolderOf(journalPath_);
        return outcome_ = Outcome::Done;
    }
    // The journal is on disk, so the old bytes can be put back; only when that restore, the
    // journal's removal and the folder sync all succeed is the outcome NotChanged, otherwise the
    // journal stays for recoverJournal at the next open.
    failure_ = dbio::lastFailure();
    open.clear();
    if (restore(nxtPath_, old.files) && dbio::removeFile(journalPath_) && dbio::syncFolderOf(journalPath_))
        return outcome_ = Outcome::NotChanged;
    return outcome_ = Outcome::LeftForRecovery;
}

bool installNewFiles(const std::string& nxtPath, const std::vector<std::string>& paths)
{
    const std::string journalPath = dbfile::journalPath(nxtPath);
    DatabaseLock lock;
    switch (lock.take(nxtPath, DatabaseLock::Level::Commit)) {
    case DatabaseLock::Result::Taken:
        break;
    case DatabaseLock::Result::Busy:
        tellHeldByAnotherProgram(lock.readByAnother());
        return false;
    case DatabaseLock::Result::CannotLock:
        tellCannotLock(lock, "the database was not changed.");
        return false;
    }
    // The folder takes new files, so a rename can fail only on a folder in the way.
    Journal renames;
    // Checked before the journal exists, so a folder in the way fails with nothing changed instead
    // of leaving a journal whose renames cannot complete.
    for (const auto& path : paths) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            tellWriteFailure({path, std::strerror(EISDIR)}, "the database was not changed.");
            return false;
        }
        const auto file = fileNumber(nxtPath, path);
        assert(file && "a creation puts only the database's own files in place");
        renames.renames.push_back(*file);
    }
    if (!writeJournal(journalPath, journalformat::encode(renames))) {
        const dbio::Failure failure = dbio::lastFailure();
        dbio::removeFile(journalPath);
        tellWriteFailure(failure, "the database was not changed.");
        return false;
    }
    // The journal stays after a failed rename, and recoverJournal finishes the renames at the next
    // open.
    if (!completeRenames(nxtPath, renames.renames)) {
        tellWriteFailure(dbio::lastFailure(), "the new database is put in place when it is next opened.");
        return false;
    }
    // A removal the folder does not confirm can only bring back a journal whose renames are done.
    if (dbio::removeFile(journalPath))
        dbio::syncFolderOf(journalPath);
    return true;
}

void tellWriteFailure(const dbio::Failure& failure, const std::string& outcome)
{
    MessageBox(nullptr, failure.path + " cannot be written (" + failure.reason + "); " + outcome, "Kestrova Error",
               MB_OK | MB_ICONWARNING);
}

void JournaledChange::tellFailure() const
{
    // busy_ is checked first because failure_ holds nothing then; otherwise the outcome chooses
    // how the message ends.
    if (busy_) {
        tellHeldByAnotherProgram(readByAnother_);
        return;
    }
    tellWriteFailure(failure_, outcome_ == Outcome::LeftForRecovery ? "the database is restored when it is next opened."
                                                                    : "the database was not changed.");
}

Recovery recoverJournal(const std::string& nxtPath, std::chrono::milliseconds patience)
{
    const std::string journalPath = dbfile::journalPath(nxtPath);
    struct stat status {};
    // Only a journal lstat reports as absent skips the lock and the read; any other lstat failure
    // goes on to readJournal, which reports it.
    if (::lstat(journalPath.c_str(), &status) != 0 && errno == ENOENT) {
        removeLeftovers(nxtPath);
        return {};
    }
    DatabaseLock lock;
    switch (lock.take(nxtPath, DatabaseLock::Level::Commit, patience)) {
    case DatabaseLock::Result::Taken:
        break;
    case DatabaseLock::Result::Busy:
        return {Recovery::State::Busy, {}};
    case DatabaseLock::Result::CannotLock:
        return {Recovery::State::Blocked, cannotBeFinished(nxtPath, lock.failure())};
    }
    // No live program holds the database now: whatever journal is left, its change was interrupted.
    const Reading reading = journalformat::readJournal(nxtPath);
    switch (reading.state) {
    case Reading::State::None:
        break;
    case Reading::State::CutShort:
        // No database file had changed yet. (Should it stay, it is removed at the next open.)
        if (dbio::removeFile(journalPath))
            dbio::syncFolderOf(journalPath);
        break;
    case Reading::State::Damaged:
    case Reading::State::Unreadable:
        return {Recovery::State::Blocked, blockedBy(nxtPath, reading)};
    case Reading::State::Complete:
        // The reader rejects a journal holding both renames and file regions, so the renames
        // branch never needs a restore.
        if (!reading.contents.renames.empty()) {
            if (completeRenames(nxtPath, reading.contents.renames) && dbio::removeFile(journalPath) &&
                dbio::syncFolderOf(journalPath))
                return {Recovery::State::Recovered,
                        "The creation of the database " + nxtPath +
                            " was interrupted after its files were complete; they have been put in place."};
        } else if (restore(nxtPath, reading.contents.files) && dbio::removeFile(journalPath) &&
                   dbio::syncFolderOf(journalPath)) {
            return {Recovery::State::Recovered,
                    "The last change to the database " + nxtPath +
                        " was interrupted; it has been undone, and the database is as it was before that change."};
        }
        // Reached when a rename, the restore, the removal or the folder sync failed; the message
        // gives the reason of the last failure.
        return {Recovery::State::Blocked, cannotBeFinished(nxtPath, dbio::lastFailure())};
    }
    // Reached with no journal or after a cut-short one was handled; leftover .new files are
    // cleared the same way as when no journal was found.
    removeLeftovers(nxtPath);
    return {};
}

bool recoverDatabase(const std::string& nxtPath)
{
    const Recovery recovery = recoverJournal(nxtPath);
    // Busy comes with an empty message, so the user is told the database is held by another
    // program.
    if (recovery.state == Recovery::State::Busy) {
        tellHeldByAnotherProgram();
        return false;
    }
    if (!recovery.message.empty())
        MessageBox(nullptr, recovery.message, "Kestrova Error", MB_OK | MB_ICONWARNING);
    // A Blocked state returns false after its message was shown, so the caller does not read the
    // database.
    return recovery.state == Recovery::State::Sound || recovery.state == Recovery::State::Recovered;
}

void finishInterruptedCreation(const std::string& nxtPath)
{
    // Requires a name ending in .nxt with text before it. Recovery runs only when the record file
    // is missing while its .new file and the journal both exist, as a first creation cut after its
    // rename journal leaves them.
    const bool named = nxtPath.size() > 4 && nxtPath.compare(nxtPath.size() - 4, 4, ".nxt") == 0;
    if (named && !existsAsFile(nxtPath) && existsAsFile(dbfile::newFilePath(nxtPath)) &&
        existsAsFile(dbfile::journalPath(nxtPath)))
        recoverDatabase(nxtPath);
}
