#include "database/recordslots.h"

#include "database/dbio.h"

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kSlot = static_cast<std::size_t>(dbfile::kRecordSize);
// Records this far apart are read together: copying these bytes costs about
// what a call for one more read does. (A symbol's records appended day by day
// among those of a few dozen others stand this far apart.)
constexpr FileOffset kGap = 4096;
// At most this many bytes between the records are read, so that a load's
// memory stays near that of its records.
constexpr FileOffset kGapBudget = 8 * 1024 * 1024;

FileOffset offsetOf(const std::pair<std::string, FileOffset>& entry) { return entry.second; }
FileOffset offsetOf(FileOffset offset) { return offset; }

} // namespace

RecordSlots::RecordSlots(const std::string& path, const DatedOffsets& entries) { read(path, entries); }

RecordSlots::RecordSlots(const std::string& path, const std::vector<FileOffset>& offsets) { read(path, offsets); }

template <class Entries>
void RecordSlots::read(const std::string& path, const Entries& entries)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    open_ = ::fstat(fd, &status) == 0;
    if (open_) {
        size_ = static_cast<FileOffset>(status.st_size);
        readStretches(fd, entries);
    }
    ::close(fd);
}

template <class Entries>
void RecordSlots::readStretches(int fd, const Entries& entries)
{
    // The stretches in the records' order: a record near the last stretch
    // (either side, as the records may run newest first) widens it.
    std::vector<Stretch> stretches;
    FileOffset gapBytes = 0;
    slotAt_.assign(entries.size(), kNone); // first each record's stretch, then its place
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FileOffset start = dbfile::seekForm(offsetOf(entries[i]));
        if (!dbfile::isRecordStartWithin(start, size_))
            continue;
        const FileOffset end = start + dbfile::kRecordSize;
        const Stretch* last = stretches.empty() ? nullptr : &stretches.back();
        const bool near = last && end >= last->first - kGap && start <= last->end + kGap;
        // The bytes between the stretch and the record, read too when it widens the stretch.
        const FileOffset gap = near ? std::max({FileOffset{0}, last->first - end, start - last->end}) : 0;
        if (!near || gapBytes + gap > kGapBudget)
            stretches.push_back({start, end});
        else
            gapBytes += gap;
        Stretch& stretch = stretches.back();
        stretch.first = std::min(stretch.first, start);
        stretch.end = std::max(stretch.end, end);
        slotAt_[i] = stretches.size() - 1;
    }
    std::size_t total = 0;
    for (Stretch& stretch : stretches) {
        stretch.kept = total;
        total += static_cast<std::size_t>(stretch.end - stretch.first);
    }
    buffer_ = std::make_unique_for_overwrite<char[]>(total);
    for (Stretch& stretch : stretches)
        stretch.got = dbio::readSome(fd, stretch.first, buffer_.get() + stretch.kept,
                                     static_cast<std::size_t>(stretch.end - stretch.first));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (slotAt_[i] == kNone)
            continue;
        const Stretch& stretch = stretches[slotAt_[i]];
        const auto within = static_cast<std::size_t>(dbfile::seekForm(offsetOf(entries[i])) - stretch.first);
        slotAt_[i] = within + kSlot <= stretch.got ? stretch.kept + within : kNone;
    }
}

std::string_view RecordSlots::slot(std::size_t entry) const
{
    if (entry >= slotAt_.size() || slotAt_[entry] == kNone)
        return {};
    return {buffer_.get() + slotAt_[entry], kSlot};
}
