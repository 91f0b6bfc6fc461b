#include "database/journal.h"

#include "database/dbio.h"
#include "platform/base/uiservices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kHeader = "KESTROVA ROLLBACK JOURNAL 1\n";

std::uint64_t fnv1a(const char* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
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
    std::string path;
    FileOffset length = -1;
    std::vector<std::pair<FileOffset, std::string>> regions;
};

// What a journal holds: old file states to restore, or complete new files to put in place.
struct Journal {
    std::vector<OldFile> files;
    std::vector<std::string> renames; // each file is replaced by the file of its name plus ".new"
};

std::string nameOf(const std::string& path) { return path.substr(dbfile::folderOf(path).size()); }

std::string encode(const std::vector<OldFile>& files, const std::vector<std::string>& renames = {})
{
    std::string journal = kHeader;
    std::size_t regions = 0;
    for (const auto& file : files)
        journal += "file " + nameOf(file.path) + " " + std::to_string(file.length) + "\n";
    for (const auto& path : renames)
        journal += "rename " + nameOf(path) + "\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const auto& [offset, bytes] : files[i].regions) {
            journal += "region " + std::to_string(i) + " " + std::to_string(offset) + " " +
                       std::to_string(bytes.size()) + "\n";
            journal += bytes;
            journal += '\n';
            ++regions;
        }
    journal += "end " + std::to_string(regions) + " " + hex16(fnv1a(journal.data(), journal.size())) + "\n";
    return journal;
}

// The old state a complete journal describes; nothing for one cut short or damaged.
std::optional<Journal> decode(const std::string& journal, const std::string& folder)
{
    const auto endLine = journal.rfind("\nend ");
    if (journal.compare(0, std::strlen(kHeader), kHeader) != 0 || endLine == std::string::npos ||
        journal.back() != '\n')
        return std::nullopt;
    std::istringstream end(journal.substr(endLine + 5));
    std::size_t regionCount = 0;
    std::string checksum;
    if (!(end >> regionCount >> checksum) || checksum != hex16(fnv1a(journal.data(), endLine + 1)))
        return std::nullopt;

    Journal contents;
    auto& files = contents.files;
    std::size_t at = std::strlen(kHeader);
    const auto nextLine = [&](std::string& line) {
        const auto stop = journal.find('\n', at);
        if (stop == std::string::npos || at > endLine)
            return false;
        line = journal.substr(at, stop - at);
        at = stop + 1;
        return true;
    };
    std::string line;
    std::size_t regions = 0;
    while (at <= endLine && nextLine(line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "file") {
            OldFile file;
            std::string name;
            if (!(fields >> name >> file.length))
                return std::nullopt;
            file.path = folder + name;
            files.push_back(std::move(file));
        } else if (kind == "rename") {
            std::string name;
            if (!(fields >> name))
                return std::nullopt;
            contents.renames.push_back(folder + name);
        } else if (kind == "region") {
            std::size_t index = 0;
            FileOffset offset = 0;
            std::size_t length = 0;
            if (!(fields >> index >> offset >> length) || index >= files.size() || at + length >= journal.size())
                return std::nullopt;
            files[index].regions.emplace_back(offset, journal.substr(at, length));
            at += length + 1;
            ++regions;
        } else if (kind == "end") {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (regions != regionCount)
        return std::nullopt;
    return contents;
}

// Puts the new files of `renames` in place, those still waiting beside their old ones.
bool completeRenames(const std::vector<std::string>& renames)
{
    bool ok = true;
    for (const auto& path : renames) {
        std::error_code ignored;
        if (std::filesystem::exists(dbfile::newFilePath(path), ignored))
            ok = ok && dbio::renameFile(dbfile::newFilePath(path), path);
    }
    return ok && dbio::syncFolderOf(renames.empty() ? std::string() : renames.front());
}

// Puts the old bytes and lengths back and syncs every file.
bool restore(const std::vector<OldFile>& files)
{
    bool ok = true;
    for (const auto& old : files) {
        if (old.length < 0) {
            ok = dbio::removeFile(old.path) && ok;
            continue;
        }
        dbio::File file;
        if (!file.open(old.path, dbio::File::Mode::CreateIfMissing)) {
            ok = false;
            continue;
        }
        for (const auto& [offset, bytes] : old.regions)
            ok = file.writeAt(offset, bytes.data(), bytes.size()) && ok;
        ok = file.truncate(old.length) && ok;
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
    std::vector<std::unique_ptr<dbio::File>> open;
    std::vector<OldFile> old;
    std::vector<std::vector<std::pair<FileOffset, std::string>>> runs;
    // Before the journal is on disk nothing has changed but files this change made.
    const auto notChanged = [&] {
        failure_ = dbio::lastFailure();
        open.clear();
        for (const auto& before : old)
            if (before.length < 0)
                dbio::removeFile(before.path);
        return outcome_ = Outcome::NotChanged;
    };
    for (auto& [path, change] : files_) {
        auto file = std::make_unique<dbio::File>();
        std::error_code ignored;
        const bool existed = std::filesystem::exists(path, ignored);
        if (!file->open(path, dbio::File::Mode::CreateIfMissing))
            return notChanged();
        old.push_back({path, existed ? file->size() : -1, {}});
        OldFile& before = old.back();
        runs.push_back(joined(std::move(change.regions)));
        for (const auto& [offset, bytes] : runs.back()) {
            if (offset >= before.length)
                continue;
            const auto kept = static_cast<std::size_t>(std::min<FileOffset>(before.length - offset,
                                                                            static_cast<FileOffset>(bytes.size())));
            std::string saved(kept, '\0');
            if (!file->readAt(offset, saved.data(), kept))
                return notChanged();
            before.regions.emplace_back(offset, std::move(saved));
        }
        open.push_back(std::move(file));
    }

    const std::string journal = encode(old);
    {
        dbio::File file;
        if (!file.open(journalPath_, dbio::File::Mode::CreateEmpty) ||
            !file.writeAt(0, journal.data(), journal.size()) || !file.sync() || !file.close() ||
            !dbio::syncFolderOf(journalPath_)) {
            const Outcome outcome = notChanged();
            dbio::removeFile(journalPath_);
            return outcome;
        }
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
    if (restore(old) && dbio::removeFile(journalPath_) && dbio::syncFolderOf(journalPath_))
        return outcome_ = Outcome::NotChanged;
    return outcome_ = Outcome::LeftForRecovery;
}

bool installNewFiles(const std::string& nxtPath, const std::vector<std::string>& paths)
{
    const std::string journalPath = dbfile::journalPath(nxtPath);
    // The folder takes new files, so a rename can fail only on a folder in the way.
    for (const auto& path : paths) {
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) {
            tellWriteFailure({path, std::strerror(EISDIR)}, "the database was not changed.");
            return false;
        }
    }
    const std::string journal = encode({}, paths);
    dbio::File file;
    if (!file.open(journalPath, dbio::File::Mode::CreateEmpty) || !file.writeAt(0, journal.data(), journal.size()) ||
        !file.sync() || !file.close() || !dbio::syncFolderOf(journalPath)) {
        const dbio::Failure failure = dbio::lastFailure();
        dbio::removeFile(journalPath);
        tellWriteFailure(failure, "the database was not changed.");
        return false;
    }
    if (!completeRenames(paths)) {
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
    tellWriteFailure(failure_, outcome_ == Outcome::LeftForRecovery ? "the database is restored when it is next opened."
                                                                    : "the database was not changed.");
}

bool recoverDatabase(const std::string& nxtPath)
{
    const std::string journalPath = dbfile::journalPath(nxtPath);
    const auto journal = dbio::readWholeFile(journalPath);
    const auto contents = journal ? decode(*journal, dbfile::folderOf(journalPath)) : std::nullopt;
    if (!contents) {
        // No complete journal, so no database file had changed yet. New files
        // without one are a creation that never completed them, unless one is
        // writing them now.
        for (const auto& path : {nxtPath, dbfile::indexPath(nxtPath), dbfile::fullIndexPath(nxtPath)})
            dbio::removeUnlessInUse(dbfile::newFilePath(path));
        return !journal || dbio::removeFile(journalPath);
    }
    if (!contents->renames.empty()) {
        if (completeRenames(contents->renames) && dbio::removeFile(journalPath) && dbio::syncFolderOf(journalPath)) {
            MessageBox(nullptr,
                       "The creation of the database " + nxtPath +
                           " was interrupted after its files were complete; they have been put in place.",
                       "Kestrova Error", MB_OK | MB_ICONWARNING);
            return true;
        }
    } else if (restore(contents->files) && dbio::removeFile(journalPath) && dbio::syncFolderOf(journalPath)) {
        MessageBox(nullptr,
                   "The last change to the database " + nxtPath +
                       " was interrupted; it has been undone, and the database is as it was before that change.",
                   "Kestrova Error", MB_OK | MB_ICONWARNING);
        return true;
    }
    const dbio::Failure& failure = dbio::lastFailure();
    MessageBox(nullptr,
               "The last change to the database " + nxtPath + " was interrupted and cannot be finished: " +
                   failure.path + " cannot be written (" + failure.reason +
                   "). The database cannot be used until it can.",
               "Kestrova Error", MB_OK | MB_ICONWARNING);
    return false;
}
