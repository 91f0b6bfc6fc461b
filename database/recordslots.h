#pragma once
// The record slots of one history load, read before it: the records that lie
// close together in X.nxt (a symbol's records stand in stretches of the file)
// come in one pread for each stretch, not one read for each record.

#include "database/dbfiles.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RecordSlots {
public:
    // Reads the slots of the entries' records (offsets in the in-memory form:
    // 1 is the record at 0) from the record file at `path`.
    RecordSlots(const std::string& path, const DatedOffsets& entries);
    // The same for the records at `offsets` (the same form).
    RecordSlots(const std::string& path, const std::vector<FileOffset>& offsets);

    bool isOpen() const { return open_; }
    // The file's size in bytes when it was read (0 when it is not open).
    FileOffset size() const { return size_; }

    // The kRecordSize bytes of the slot at file offset `start` (not the
    // in-memory form), as read; empty when no record starts there within the
    // file, the file ends inside the slot, or the slot was not read (no
    // entry's record lies there or near one).
    std::string_view slot(FileOffset start) const;

private:
    // Bytes of a stretch: from `first` up to `end` in the file, kept from
    // `kept` in the buffer, of which `got` were read.
    struct Stretch {
        FileOffset first = 0;
        FileOffset end = 0;
        std::size_t kept = 0;
        std::size_t got = 0;
    };
    // For DatedOffsets or offsets alone.
    template <class Entries>
    void read(const std::string& path, const Entries& entries);
    template <class Entries>
    std::vector<Stretch> stretchesOf(const Entries& entries) const;
    void readStretches(int fd, std::vector<Stretch> stretches);

    bool open_ = false;
    FileOffset size_ = 0;
    std::unique_ptr<char[]> buffer_;
    // The stretches read, in file order, none overlapping another.
    std::vector<Stretch> stretches_;
};
