#pragma once
// The rollback journal's layout (described in journal.h): written from the old
// state of a change, and read back as the input it is, checked against the
// database's files before anything in it is believed.

#include "database/dbfiles.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace journalformat {

// The files a journal may name: 0 is X.nxt, 1 X.idx, 2 X.fdx.
std::string filePath(const std::string& nxtPath, std::size_t file);
// Which of them `path` is, if it is one.
std::optional<std::size_t> fileNumber(const std::string& nxtPath, const std::string& path);
// Whether a regular file (or a link to one) is at `path`.
bool existsAsFile(const std::string& path);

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

// What reading a journal found.
struct Reading {
    enum class State { None, CutShort, Complete, Damaged, Unreadable } state = State::None;
    Journal contents;
    std::string reason; // why it is damaged or cannot be read
};

// The bytes of the journal of `contents`, sealed by its end line.
std::string encode(const Journal& contents);

// Reads the journal beside `nxtPath`. Complete only when it is whole (its
// checksum holds), names only the database's files and fits them as they are.
Reading readJournal(const std::string& nxtPath);

} // namespace journalformat
