#include "database/storedrecords.h"

#include "database/dbio.h"
#include "database/indexreaders.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::optional<std::uint32_t> dateKey(std::string_view date)
{
    std::uint32_t key = 0;
    if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::from_chars(date.data(), date.data() + date.size(), key);
    return key;
}

// Reads `size` bytes of `fd` from `offset` on; false when fewer could be read.
bool readWhole(int fd, std::size_t offset, char* into, std::size_t size)
{
    return dbio::readSome(fd, static_cast<FileOffset>(offset), into, size) == size;
}

// Copies the first `size` bytes of `fd` into the file at `path`, made anew
// (only a plain file there is replaced); false when any of it could not be
// read or written.
bool copyInto(int fd, std::size_t size, const std::string& path)
{
    const int out = platform::openPlainFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (out < 0)
        return false;
    std::vector<char> block(std::min<std::size_t>(size, std::size_t{1} << 20));
    bool copied = true;
    for (std::size_t done = 0; copied && done < size; done += block.size()) {
        const std::size_t length = std::min(block.size(), size - done);
        copied = readWhole(fd, done, block.data(), length) &&
                 dbio::writeAll(out, static_cast<FileOffset>(done), block.data(), length);
    }
    return ::close(out) == 0 && copied;
}

} // namespace

StoredRecords::StoredRecords(const DirectoryMap& directory, std::string idxPath, std::string tmpPath,
                             FileOffset recordsEnd, std::size_t memoryCopyLimit, std::size_t heldEntryBound)
    : directory_(directory), idxPath_(std::move(idxPath)), tmpPath_(std::move(tmpPath)), recordsEnd_(recordsEnd),
      memoryCopyLimit_(memoryCopyLimit), heldEntryBound_(heldEntryBound)
{
}

StoredRecords::~StoredRecords()
{
    copy_.reset();
    std::error_code ignored;
    std::filesystem::remove(tmpPath_, ignored);
}

bool StoredRecords::makeCopy()
{
    if (copyFailed_)
        return false;
    // Opened once under the plain-file rule, and the copy is taken from that
    // one open: whatever stands at the name later is never read.
    const int fd = platform::openPlainFile(idxPath_, O_RDONLY);
    const bool copied = fd >= 0 && copyFrom(fd);
    if (fd >= 0)
        ::close(fd);
    copyFailed_ = !copied;
    return copied;
}

bool StoredRecords::copyFrom(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size <= memoryCopyLimit_) {
        try {
            std::string bytes(size, '\0');
            if (readWhole(fd, 0, bytes.data(), size)) {
                copy_ = std::make_unique<std::istringstream>(std::move(bytes));
                return true;
            }
        } catch (const std::bad_alloc&) {
            // X.tmp instead
        }
    }
    if (!copyInto(fd, size, tmpPath_))
        return false;
    auto file = std::make_unique<platform::TextIfstream>(tmpPath_);
    if (!file->is_open())
        return false;
    copy_ = std::move(file);
    return true;
}

std::optional<StoredRecords::Found> StoredRecords::find(const std::string& symbol, const std::string& date)
{
    Chain& chain = chains_[symbol];
    const auto key = dateKey(date);
    // A date after the newest one of a walked chain needs none of its entries.
    const bool inRange = key && *key <= chain.newest;
    if (!chain.walked || (!chain.held && inRange)) {
        if (!copy_ && !makeCopy())
            return std::nullopt;
        walk(symbol, chain);
    }
    Found found{chain.sound, chain.hasEntries, std::nullopt};
    if (key && *key <= chain.newest) {
        const auto entry = std::lower_bound(chain.entries.begin(), chain.entries.end(), *key,
                                            [](const auto& held, DateKey wanted) { return held.first < wanted; });
        if (entry != chain.entries.end() && entry->first == *key)
            found.offset = entry->second;
    }
    return found;
}

void StoredRecords::walk(const std::string& symbol, Chain& chain)
{
    // The entries the walk of the index cache gives, of which only the dates
    // of eight digits can be asked for.
    const ChainWalk walk =
        walkChainEntries(*copy_, chainStart(directory_, symbol), symbol, dbfile::kChainEntryLimit, ChainDamage::note);
    const DatedOffsets& walked = walk.entries;
    std::vector<std::pair<DateKey, FileOffset>> entries;
    entries.reserve(walked.size());
    chain.sound = walk.sound;
    for (const auto& [date, offset] : walked) {
        // Every entry, not only the one asked for: one past the end would
        // name a record this update appends, once the update is stored.
        chain.sound = chain.sound && dbfile::isRecordStartWithin(dbfile::seekForm(offset), recordsEnd_);
        if (const auto key = dateKey(date))
            entries.emplace_back(*key, offset);
    }
    chain.walked = true;
    chain.hasEntries = !walked.empty();
    chain.newest = entries.empty() ? 0 : entries.back().first;
    makeRoomFor(entries.size());
    chain.entries = std::move(entries);
    chain.held = true;
    held_.push_back(symbol);
    heldEntries_ += chain.entries.size();
}

void StoredRecords::makeRoomFor(std::size_t entries)
{
    while (!held_.empty() && heldEntries_ + entries > heldEntryBound_) {
        Chain& oldest = chains_.at(held_.front());
        heldEntries_ -= oldest.entries.size();
        oldest.entries = {};
        oldest.held = false;
        held_.pop_front();
    }
}
