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
    // The same for the records at `offsets` (the same form), slot i holding offsets[i]'s.
    RecordSlots(const std::string& path, const std::vector<FileOffset>& offsets);

    bool isOpen() const { return open_; }
    // The file's size in bytes when it was read (0 when it is not open).
    FileOffset size() const { return size_; }

    // The kRecordSize bytes of the slot of entry `entry`; empty when its
    // offset is not a record start within the file or the file ends inside
    // the slot.
    std::string_view slot(std::size_t entry) const;

private:
    // Bytes of a stretch: from `first` up to `end` in the file, kept from
    // `kept` in the buffer, of which `got` were read.
    struct Stretch {
        FileOffset first = 0;
        FileOffset end = 0;
        std::size_t kept = 0;
        std::size_t got = 0;
    };
    // For DatedOffsets or offsets alone, each read where it stands.
    template <class Entries>
    void read(const std::string& path, const Entries& entries);
    template <class Entries>
    void readStretches(int fd, const Entries& entries);

    bool open_ = false;
    FileOffset size_ = 0;
    std::unique_ptr<char[]> buffer_;
    // Where each entry's slot stands in the buffer (the largest size_t: nowhere).
    std::vector<std::size_t> slotAt_;
};
