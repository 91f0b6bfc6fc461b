#include "database/recordreader.h"

#include "database/dbio.h"
#include "platform/base/plainfile.h"

#include <algorithm>
#include <cctype>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A record far from the last miss is one of far-apart records (a symbol's
// records in a file appended day by day): one record's worth of bytes. Near
// it, the reads walk a stretch of the file (a symbol's records stored
// together, newest first): a large block around the record.
constexpr std::size_t kSmallRead = 128;
constexpr std::size_t kLargeRead = 64 * 1024;
constexpr FileOffset kNear = 16 * 1024;
// A stored record stands right-justified behind a run of blanks: those are
// told apart without a call.
bool isBlank(char c)
{
    return c == ' ' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

RecordReader::RecordReader(const std::string& path) : fd_(platform::openPlainFile(path, O_RDONLY))
{
    struct stat status {};
    if (isOpen() && ::fstat(fd_, &status) == 0)
        size_ = static_cast<FileOffset>(status.st_size);
}

RecordReader::~RecordReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}


std::string_view RecordReader::cached(FileOffset from) const
{
    const auto skip = static_cast<std::size_t>(from - blockStart_);
    return {block_.data() + skip, blockLength_ - skip};
}

bool RecordReader::load(FileOffset offset)
{
    if (offset >= blockStart_ && offset < blockStart_ + static_cast<FileOffset>(blockLength_))
        return true;
    const bool near = lastMiss_ >= 0 && offset > lastMiss_ - kNear && offset < lastMiss_ + kNear;
    lastMiss_ = offset;
    const std::size_t size = near ? kLargeRead : kSmallRead;
    // Around the record: the walk may go either way.
    const FileOffset start = near ? std::max<FileOffset>(0, offset - static_cast<FileOffset>(size / 2)) : offset;
    block_.resize(size);
    blockStart_ = start;
    blockLength_ = start < size_ ? dbio::readSome(fd_, start, block_.data(),
                                                  std::min(size, static_cast<std::size_t>(size_ - start)))
                                 : 0;
    return offset < blockStart_ + static_cast<FileOffset>(blockLength_);
}

std::string_view RecordReader::lineAt(FileOffset offset)
{
    if (offset < 0)
        offset = 0;
    // The white space before the line, over as many blocks as it takes.
    for (;;) {
        if (!isOpen() || !load(offset))
            return {};
        const std::string_view bytes = cached(offset);
        const auto text = std::find_if_not(bytes.begin(), bytes.end(), isBlank);
        offset += text - bytes.begin();
        if (text != bytes.end())
            break;
    }
    std::string_view bytes = cached(offset);
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (end == std::string_view::npos) {
        // The line runs past the block: gather it block by block.
        longLine_.assign(bytes);
        for (FileOffset next = offset + static_cast<FileOffset>(bytes.size()); load(next);) {
            bytes = cached(next);
            end = bytes.find('\n');
            longLine_.append(bytes.substr(0, end));
            if (end != std::string_view::npos)
                break;
            next += static_cast<FileOffset>(bytes.size());
        }
        line = longLine_;
    }
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
