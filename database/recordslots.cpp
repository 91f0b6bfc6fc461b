#include "database/recordslots.h"

#include "database/dbio.h"
#include "platform/base/plainfile.h"

#include <algorithm>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    const int fd = platform::openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return;
    struct stat status {};
    open_ = ::fstat(fd, &status) == 0;
    if (open_) {
        size_ = static_cast<FileOffset>(status.st_size);
        readStretches(fd, stretchesOf(entries));
    }
    ::close(fd);
}

template <class Entries>
std::vector<RecordSlots::Stretch> RecordSlots::stretchesOf(const Entries& entries) const
{
    // The stretches in the records' order: a record near the last stretch
    // (either side, as the records may run newest first) widens it.
    std::vector<Stretch> stretches;
    FileOffset gapBytes = 0;
    for (const auto& entry : entries) {
        const FileOffset start = dbfile::seekForm(offsetOf(entry));
        if (!dbfile::isRecordStartWithin(start, size_))
            continue;
        // No further than the size taken at the open: another program may append meanwhile.
        const FileOffset end = std::min(start + dbfile::kRecordSize, size_);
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
    }
    // In file order, overlapping ones joined (records in no order may come
    // back to a stretch), so that a slot is found by its offset alone.
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.first < b.first; });
    std::size_t joined = 0;
    for (std::size_t i = 1; i < stretches.size(); ++i) {
        if (stretches[i].first <= stretches[joined].end)
            stretches[joined].end = std::max(stretches[joined].end, stretches[i].end);
        else
            stretches[++joined] = stretches[i];
    }
    if (!stretches.empty())
        stretches.resize(joined + 1);
    return stretches;
}

void RecordSlots::readStretches(int fd, std::vector<Stretch> stretches)
{
    std::size_t total = 0;
    for (Stretch& stretch : stretches) {
        stretch.kept = total;
        total += static_cast<std::size_t>(stretch.end - stretch.first);
    }
    buffer_ = std::make_unique_for_overwrite<char[]>(total);
    for (Stretch& stretch : stretches)
        stretch.got = dbio::readSome(fd, stretch.first, buffer_.get() + stretch.kept,
                                     static_cast<std::size_t>(stretch.end - stretch.first));
    stretches_ = std::move(stretches);
}

std::string_view RecordSlots::slot(FileOffset start) const
{
    if (!dbfile::isRecordStartWithin(start, size_))
        return {};
    // The last stretch that starts at or before the slot, the only one that can hold it.
    const auto after = std::upper_bound(stretches_.begin(), stretches_.end(), start,
                                        [](FileOffset offset, const Stretch& stretch) { return offset < stretch.first; });
    if (after == stretches_.begin())
        return {};
    const Stretch& stretch = *std::prev(after);
    const auto within = static_cast<std::size_t>(start - stretch.first);
    if (within + kSlot > stretch.got)
        return {};
    return {buffer_.get() + stretch.kept + within, kSlot};
}
