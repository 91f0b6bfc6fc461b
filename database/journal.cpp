#include "database/journal.h"

#include "database/dblock.h"
#include "database/dbio.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kHeader = "KESTROVA ROLLBACK JOURNAL 2\n";

// The files a journal may name, by the names it gives them.
constexpr std::array<std::string_view, 3> kFileNames = {"nxt", "idx", "fdx"};

std::string filePath(const std::string& nxtPath, std::size_t file)
{
    return file == 0 ? nxtPath : file == 1 ? dbfile::indexPath(nxtPath) : dbfile::fullIndexPath(nxtPath);
}

std::optional<std::size_t> fileNumber(const std::string& nxtPath, const std::string& path)
{
    for (std::size_t file = 0; file < kFileNames.size(); ++file)
        if (filePath(nxtPath, file) == path)
            return file;
    return std::nullopt;
}

std::uint64_t fnv1a(std::string_view data)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : data) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex16(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The old state of one file a change touches.
struct OldFile {
    std::size_t file = 0; // which of the database's files
    FileOffset length = -1;
    std::vector<std::pair<FileOffset, std::string>> regions; // ascending, apart
};

// What a journal holds: old file states to restore, or complete new files to put in place.
struct Journal {
    std::vector<OldFile> files;
    std::vector<std::size_t> renames; // each file is replaced by its ".new" file
};

std::string encode(const Journal& contents)
{
    std::string journal(kHeader);
    std::size_t regions = 0;
    for (const auto& old : contents.files)
        journal += "file " + std::string(kFileNames[old.file]) + " " + std::to_string(old.length) + "\n";
    for (const auto file : contents.renames)
        journal += "rename " + std::string(kFileNames[file]) + "\n";
    for (std::size_t i = 0; i < contents.files.size(); ++i)
        for (const auto& [offset, bytes] : contents.files[i].regions) {
            journal += "region " + std::to_string(i) + " " + std::to_string(offset) + " " +
                       std::to_string(bytes.size()) + "\n";
            journal += bytes;
            journal += '\n';
            ++regions;
        }
    journal += "end " + std::to_string(regions) + " " + hex16(fnv1a(journal)) + "\n";
    return journal;
}

// The blank-separated fields of a line; the caller checks their number.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    for (;;) {
        const auto blank = line.find(' ', at);
        fields.push_back(line.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
        if (blank == std::string_view::npos)
            return fields;
        at = blank + 1;
    }
}

// A number written by encode: decimal digits, "-1" only where allowed.
std::optional<FileOffset> numberOf(std::string_view text, bool minusOneAllowed = false)
{
    if (minusOneAllowed && text == "-1")
        return -1;
    FileOffset value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::size_t> fileNamed(std::string_view name)
{
    for (std::size_t file = 0; file < kFileNames.size(); ++file)
        if (kFileNames[file] == name)
            return file;
    return std::nullopt;
}

// What reading a journal found.
struct Reading {
    enum class State { None, CutShort, Complete, Damaged, Unreadable } state = State::None;
    Journal contents;
    std::string reason; // why it is damaged or cannot be read
};

Reading damaged(std::string reason) { return {Reading::State::Damaged, {}, std::move(reason)}; }

// The body of a complete journal (between its header and its end line), read
// line by line once; damaged when a line breaks the layout.
Reading decodeBody(std::string_view body, std::size_t regionCount)
{
    Reading reading{Reading::State::Complete, {}, {}};
    Journal& contents = reading.contents;
    std::array<bool, kFileNames.size()> named{};
    std::size_t regions = 0;
    std::size_t at = 0;
    while (at < body.size()) {
        const auto stop = body.find('\n', at);
        const auto fields = fieldsOf(body.substr(at, stop - at));
        at = stop + 1;
        const auto file = fields.size() >= 2 ? fileNamed(fields[1]) : std::nullopt;
        if (fields[0] == "file" && fields.size() == 3) {
            const auto length = numberOf(fields[2], true);
            if (!file || named[*file] || !length)
                return damaged("it names a file that is not one of the database's own, or one twice");
            named[*file] = true;
            contents.files.push_back({*file, *length, {}});
        } else if (fields[0] == "rename" && fields.size() == 2) {
            if (!file || named[*file])
                return damaged("it names a file that is not one of the database's own, or one twice");
            named[*file] = true;
            contents.renames.push_back(*file);
        } else if (fields[0] == "region" && fields.size() == 4) {
            const auto index = numberOf(fields[1]);
            const auto offset = numberOf(fields[2]);
            const auto length = numberOf(fields[3]);
            if (!index || !offset || !length || static_cast<std::size_t>(*index) >= contents.files.size())
                return damaged("a region names no file of it");
            OldFile& old = contents.files[static_cast<std::size_t>(*index)];
            const FileOffset lastEnd = old.regions.empty() ? 0
                                                           : old.regions.back().first +
                                                                 static_cast<FileOffset>(old.regions.back().second.size());
            if (*length > old.length - *offset || *offset < lastEnd ||
                static_cast<std::size_t>(*length) >= body.size() - at || body[at + static_cast<std::size_t>(*length)] != '\n')
                return damaged("a region lies outside the file it names");
            old.regions.emplace_back(*offset, std::string(body.substr(at, static_cast<std::size_t>(*length))));
            at += static_cast<std::size_t>(*length) + 1;
            ++regions;
        } else {
            return damaged("it holds a line this program does not write");
        }
    }
    if (regions != regionCount || (!contents.files.empty() && !contents.renames.empty()))
        return damaged("its parts do not agree");
    return reading;
}

Reading decode(std::string_view journal)
{
    // The end line comes last and its checksum covers every byte before it: a
    // journal without both was cut short while it was written (a torn write
    // may leave anything in it, even where the header should be).
    const auto endLine = journal.rfind("\nend ");
    if (endLine == std::string_view::npos || journal.back() != '\n')
        return {Reading::State::CutShort, {}, {}};
    const auto end = fieldsOf(journal.substr(endLine + 1, journal.size() - endLine - 2));
    const auto regionCount = end.size() == 3 ? numberOf(end[1]) : std::nullopt;
    if (!regionCount || end[2] != hex16(fnv1a(journal.substr(0, endLine + 1))))
        return {Reading::State::CutShort, {}, {}};
    if (endLine + 1 < kHeader.size() || journal.substr(0, kHeader.size()) != kHeader)
        return damaged("it is not a journal of this program");
    return decodeBody(journal.substr(kHeader.size(), endLine + 1 - kHeader.size()),
                      static_cast<std::size_t>(*regionCount));
}

// The size of a database file, 0 when it is missing; nothing for what is no regular file.
std::optional<FileOffset> sizeOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::optional<FileOffset>(0) : std::nullopt;
    return S_ISREG(status.st_mode) ? std::optional<FileOffset>(status.st_size) : std::nullopt;
}

bool existsAsFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether a complete journal fits the files it names as they are now: every
// byte a file had beyond its present end is in the journal, and every new file
// to put in place is there (or already in place).
Reading fitted(Reading reading, const std::string& nxtPath)
{
    for (const auto& old : reading.contents.files) {
        const auto size = sizeOf(filePath(nxtPath, old.file));
        if (!size)
            return damaged("it names a database file that is not a regular file");
        FileOffset restored = *size;
        for (const auto& [offset, bytes] : old.regions)
            if (offset <= restored)
                restored = std::max(restored, offset + static_cast<FileOffset>(bytes.size()));
        if (restored < old.length)
            return damaged("it gives a file a length its regions do not fill");
    }
    for (const auto file : reading.contents.renames) {
        const std::string path = filePath(nxtPath, file);
        if (!existsAsFile(dbfile::newFilePath(path)) && !existsAsFile(path))
            return damaged("a new file it puts in place is missing");
    }
    return reading;
}

// The most a journal of the database can hold: each byte of its files as they
// are now saved at most once, as many again cut from their ends, the lines
// around the regions (less than the 56 bytes of a record each), and room for
// the few other lines.
FileOffset longestJournal(const std::string& nxtPath)
{
    FileOffset files = 0;
    for (std::size_t file = 0; file < kFileNames.size(); ++file)
        files += sizeOf(filePath(nxtPath, file)).value_or(0);
    return 4 * files + (1 << 20);
}

// Reads the open journal `fd`, checking its kind and size before its bytes.
Reading readJournalFile(int fd, const std::string& nxtPath)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {Reading::State::Unreadable, {}, std::strerror(errno)};
    if (!S_ISREG(status.st_mode))
        return damaged("it is not a regular file");
    if (status.st_size > longestJournal(nxtPath))
        return damaged("it is longer than any change to the database can make it");
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Reading::State::Unreadable, {}, std::strerror(errno)};
        if (got == 0)
            break; // cut meanwhile: what is there is read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    Reading reading = decode(bytes);
    return reading.state == Reading::State::Complete ? fitted(std::move(reading), nxtPath) : reading;
}

Reading readJournal(const std::string& nxtPath)
{
    // Not blocking: a FIFO of that name must not hang the open.
    const int fd = ::open(dbfile::journalPath(nxtPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return errno == ELOOP ? damaged("it is not a regular file")
                              : Reading{Reading::State::Unreadable, {}, std::strerror(errno)};
    }
    Reading reading = readJournalFile(fd, nxtPath);
    ::close(fd);
    return reading;
}

bool writeJournal(const std::string& path, const std::string& journal)
{
    dbio::File file;
    return file.open(path, dbio::File::Mode::CreateEmpty) && file.writeAt(0, journal.data(), journal.size()) &&
           file.sync() && file.close() && dbio::syncFolderOf(path);
}

// Puts the new files of `renames` in place, those still waiting beside their old ones.
bool completeRenames(const std::string& nxtPath, const std::vector<std::size_t>& renames)
{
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
    bool ok = true;
    for (const auto& old : files) {
        const std::string path = filePath(nxtPath, old.file);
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
        ok = file.sync() && ok;
        ok = file.close() && ok;
    }
    return ok;
}

// The regions of one file with neighbours joined, so each run is one read and one write.
std::vector<std::pair<FileOffset, std::string>> joined(std::map<FileOffset, std::string> regions)
{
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
    std::vector<std::pair<FileOffset, FileOffset>> spans;
    for (const auto& [offset, bytes] : runs)
        if (offset < oldLength)
            spans.emplace_back(offset, std::min(oldLength, offset + static_cast<FileOffset>(bytes.size())));
    if (newLength >= 0 && newLength < oldLength)
        spans.emplace_back(newLength, oldLength);
    std::sort(spans.begin(), spans.end());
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
    DatabaseLock lock;
    if (lock.take(nxtPath, DatabaseLock::Level::Commit, std::chrono::milliseconds(0)) != DatabaseLock::Result::Taken)
        return; // another program writes them, or none can ever change the database here
    for (const auto& path : leftovers)
        dbio::removeUnlessInUse(path);
}

} // namespace

JournaledChange::JournaledChange(std::string nxtPath)
    : nxtPath_(std::move(nxtPath)), journalPath_(dbfile::journalPath(nxtPath_))
{
}

void JournaledChange::write(const std::string& path, FileOffset offset, std::string bytes)
{
    files_[path].regions[offset] = std::move(bytes);
}

void JournaledChange::setLength(const std::string& path, FileOffset length) { files_[path].length = length; }

JournaledChange::Outcome JournaledChange::commit()
{
    DatabaseLock lock;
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

    std::vector<std::unique_ptr<dbio::File>> open;
    Journal old;
    std::vector<std::vector<std::pair<FileOffset, std::string>>> runs;
    // Before the journal is on disk nothing has changed but files this change made.
    const auto notChanged = [&] {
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

    if (!writeJournal(journalPath_, encode(old))) {
        const Outcome outcome = notChanged();
        dbio::removeFile(journalPath_);
        return outcome;
    }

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
    applied = applied && dbio::syncAll(changed);
    for (auto* file : changed)
        applied = applied && file->close();
    if (applied && dbio::removeFile(journalPath_)) {
        // Should the folder not confirm the removal, a crash can at worst bring
        // the journal back, and the next open then restores the old state whole.
        dbio::syncFolderOf(journalPath_);
        return outcome_ = Outcome::Done;
    }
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
        tellWriteFailure(lock.failure(), "the database was not changed.");
        return false;
    }
    // The folder takes new files, so a rename can fail only on a folder in the way.
    Journal renames;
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
    if (!writeJournal(journalPath, encode(renames))) {
        const dbio::Failure failure = dbio::lastFailure();
        dbio::removeFile(journalPath);
        tellWriteFailure(failure, "the database was not changed.");
        return false;
    }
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
    if (busy_) {
        tellHeldByAnotherProgram(readByAnother_);
        return;
    }
    tellWriteFailure(failure_, outcome_ == Outcome::LeftForRecovery ? "the database is restored when it is next opened."
                                                                    : "the database was not changed.");
}

Recovery recoverJournal(const std::string& nxtPath)
{
    const std::string journalPath = dbfile::journalPath(nxtPath);
    struct stat status {};
    if (::lstat(journalPath.c_str(), &status) != 0 && errno == ENOENT) {
        removeLeftovers(nxtPath);
        return {};
    }
    DatabaseLock lock;
    switch (lock.take(nxtPath, DatabaseLock::Level::Commit)) {
    case DatabaseLock::Result::Taken:
        break;
    case DatabaseLock::Result::Busy:
        return {Recovery::State::Busy, {}};
    case DatabaseLock::Result::CannotLock:
        return {Recovery::State::Blocked, cannotBeFinished(nxtPath, lock.failure())};
    }
    // No live program holds the database now: whatever journal is left, its change was interrupted.
    const Reading reading = readJournal(nxtPath);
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
        return {Recovery::State::Blocked, cannotBeFinished(nxtPath, dbio::lastFailure())};
    }
    removeLeftovers(nxtPath);
    return {};
}

bool recoverDatabase(const std::string& nxtPath)
{
    const Recovery recovery = recoverJournal(nxtPath);
    if (recovery.state == Recovery::State::Busy) {
        tellHeldByAnotherProgram();
        return false;
    }
    if (!recovery.message.empty())
        MessageBox(nullptr, recovery.message, "Kestrova Error", MB_OK | MB_ICONWARNING);
    return recovery.state == Recovery::State::Sound || recovery.state == Recovery::State::Recovered;
}

void finishInterruptedCreation(const std::string& nxtPath)
{
    const bool named = nxtPath.size() > 4 && nxtPath.compare(nxtPath.size() - 4, 4, ".nxt") == 0;
    if (named && !existsAsFile(nxtPath) && existsAsFile(dbfile::newFilePath(nxtPath)) &&
        existsAsFile(dbfile::journalPath(nxtPath)))
        recoverDatabase(nxtPath);
}
