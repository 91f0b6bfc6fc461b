#include "database/chunklinereader.h"

#include "database/dbio.h"
#include "platform/base/plainfile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A chunk line holds at most kChunkLineLimit characters and one entry more.
constexpr std::size_t kSmallRead = 512;
// A line just below the block read last is most likely the next of a walk
// down the file (a symbol's own lines, or the chains of a ranking walked
// together): the block then reaches this far back.
constexpr std::size_t kLargeRead = 64 * 1024;
constexpr FileOffset kNear = 16 * 1024;

} // namespace

ChunkLineReader::ChunkLineReader(const std::string& indexPath)
    : fd_(platform::openPlainFile(indexPath, O_RDONLY))
{
    struct stat status {};
    if (isOpen() && ::fstat(fd_, &status) == 0)
        size_ = static_cast<FileOffset>(status.st_size);
}

ChunkLineReader::~ChunkLineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ChunkLineReader::load(FileOffset start, std::size_t length)
{
    // No further than the size taken at the open: another program may append meanwhile.
    const std::size_t within = start < size_ ? std::min(length, static_cast<std::size_t>(size_ - start)) : 0;
    block_.resize(length);
    blockStart_ = start;
    blockLength_ = dbio::readSome(fd_, start, block_.data(), within);
    return blockLength_ == length;
}

std::string_view ChunkLineReader::lineAt(FileOffset offset)
{
    if (!isOpen() || offset < 0 || offset >= size_)
        return {};
    bool whole = true; // whether the block ends before the file does
    if (offset < blockStart_ || offset >= blockStart_ + static_cast<FileOffset>(blockLength_)) {
        // Just below what was read last: a walk down the file.
        const bool near = blockLength_ != 0 && offset < blockStart_ && offset >= blockStart_ - kNear;
        if (near) {
            const auto end = offset + static_cast<FileOffset>(kSmallRead);
            const FileOffset start = std::max<FileOffset>(0, end - static_cast<FileOffset>(kLargeRead));
            whole = load(start, static_cast<std::size_t>(end - start));
        } else {
            whole = load(offset, kSmallRead);
        }
    }
    for (std::size_t length = kSmallRead;;) {
        const auto skip = static_cast<std::size_t>(offset - blockStart_);
        std::string_view bytes(block_.data() + skip, blockLength_ - skip);
        const auto end = bytes.find('\n');
        if (end != std::string_view::npos) {
            bytes = bytes.substr(0, end);
            if (!bytes.empty() && bytes.back() == '\r')
                bytes.remove_suffix(1);
            return bytes;
        }
        if (!whole || blockStart_ + static_cast<FileOffset>(blockLength_) >= size_)
            return bytes; // the file's last line
        // The line runs past the block: read it from its start, in more bytes each time.
        length = std::max(length, bytes.size()) * 2;
        whole = load(offset, length);
    }
}
