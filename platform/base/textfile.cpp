#include "platform/base/textfile.h"

#include "platform/base/plainfile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// A stream buffer over a POSIX file descriptor that translates line ends.
// Reading drops the CR of every CR LF; writing turns every LF into CR LF.
// The buffer is either a get area (translated characters of one raw block) or
// a put area (untranslated characters waiting to be written), never both, and
// every position it reports is a raw byte offset in the file.
class TextFileBuf : public std::streambuf {
public:
    TextFileBuf() = default;
    ~TextFileBuf() override { close(); }
    TextFileBuf(const TextFileBuf&) = delete;
    TextFileBuf& operator=(const TextFileBuf&) = delete;

    // `why` is left saying why the file was refused, or empty.
    bool open(const std::string& path, std::ios::openmode mode, std::string& why)
    {
        why.clear();
        if (fd_ >= 0)
            return false;
        const int flags = openFlags(mode);
        if (flags < 0)
            return false;
        // The program's text files are plain files, and only a plain file is
        // used: a FIFO would hold the open, and a FIFO or a device may never end.
        const int fd = openPlainFile(path, flags, &why);
        if (fd < 0)
            return false;
        fd_ = fd;
        append_ = (mode & std::ios::app) != 0;
        pos_ = 0;
        area_ = Area::None;
        if (append_ || (mode & std::ios::ate))
            pos_ = fileSize();
        return true;
    }

    bool attach(int fd)
    {
        if (fd < 0)
            return false;
        if (fd_ >= 0) {
            ::close(fd); // the descriptor is the stream's either way
            return false;
        }
        fd_ = fd;
        append_ = false;
        pos_ = 0;
        area_ = Area::None;
        return true;
    }

    bool isOpen() const { return fd_ >= 0; }

    bool close()
    {
        if (fd_ < 0)
            return false;
        const bool flushed = leaveArea();
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return flushed && closed;
    }

protected:
    int_type underflow() override
    {
        if (gptr() && gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (fd_ < 0)
            return traits_type::eof();
        if (area_ == Area::Get) {
            pos_ += static_cast<off_t>(rawLength_); // the whole block was consumed
            blockSize_ = std::min(blockSize_ * 2, kBlockSize); // reading on: read ahead more
        } else if (!leaveArea()) {
            return traits_type::eof();
        }
        area_ = Area::None;
        if (!fillGetArea())
            return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

    int_type overflow(int_type ch) override
    {
        if (fd_ < 0)
            return traits_type::eof();
        if (area_ == Area::Put && !flushPutArea())
            return traits_type::eof();
        if (area_ != Area::Put) {
            if (!leaveArea())
                return traits_type::eof();
            if (append_)
                pos_ = fileSize();
            putBuffer_.resize(kBlockSize);
            resetPutArea();
            area_ = Area::Put;
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return area_ == Area::Put && !flushPutArea() ? -1 : 0; }

    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override
    {
        if (fd_ < 0)
            return pos_type(off_type(-1));
        const off_t here = currentPosition();
        if (dir == std::ios::cur && off == 0)
            return pos_type(here); // a plain tell keeps the buffer
        off_t target = off;
        if (dir == std::ios::cur)
            target = here + off;
        else if (dir == std::ios::end)
            target = fileSize() + off;
        if (target < 0)
            return pos_type(off_type(-1));
        if (area_ == Area::Get && moveWithinGetArea(target))
            return pos_type(target);
        if (!leaveArea())
            return pos_type(off_type(-1));
        pos_ = target;
        blockSize_ = kFirstBlockAfterSeek; // a seek may be one record among far-apart ones
        return pos_type(target);
    }

    pos_type seekpos(pos_type pos, std::ios::openmode which) override
    {
        return seekoff(off_type(pos), std::ios::beg, which);
    }

private:
    enum class Area { None, Get, Put };
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kFirstBlockAfterSeek = 1024;

    static int openFlags(std::ios::openmode mode)
    {
        const auto relevant = mode & (std::ios::in | std::ios::out | std::ios::trunc | std::ios::app);
        using std::ios;
        if (relevant == ios::in)
            return O_RDONLY;
        if (relevant == ios::out || relevant == (ios::out | ios::trunc))
            return O_WRONLY | O_CREAT | O_TRUNC;
        if (relevant == ios::app || relevant == (ios::out | ios::app))
            return O_WRONLY | O_CREAT;
        if (relevant == (ios::in | ios::out))
            return O_RDWR;
        if (relevant == (ios::in | ios::out | ios::trunc))
            return O_RDWR | O_CREAT | O_TRUNC;
        if (relevant == (ios::in | ios::app) || relevant == (ios::in | ios::out | ios::app))
            return O_RDWR | O_CREAT;
        return -1;
    }

    off_t fileSize() const
    {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 ? st.st_size : 0;
    }

    // Raw offset of the next character to be read or written.
    off_t currentPosition() const
    {
        if (area_ == Area::Get) {
            const auto index = static_cast<std::size_t>(gptr() - eback());
            const auto droppedBefore = std::lower_bound(droppedCr_.begin(), droppedCr_.end(), index) - droppedCr_.begin();
            return pos_ + static_cast<off_t>(index + static_cast<std::size_t>(droppedBefore));
        }
        if (area_ == Area::Put) {
            // Newlines are counted once each, however often the position is asked.
            newlinesCounted_ += static_cast<std::size_t>(std::count(countedTo_, static_cast<const char*>(pptr()), '\n'));
            countedTo_ = pptr();
            const auto pending = static_cast<std::size_t>(pptr() - pbase());
            return pos_ + static_cast<off_t>(pending + newlinesCounted_);
        }
        return pos_;
    }

    // Ends the get or put area: pending output is written, unread input is
    // dropped; pos_ becomes the raw position of the next character.
    bool leaveArea()
    {
        bool ok = true;
        if (area_ == Area::Put)
            ok = flushPutArea();
        else if (area_ == Area::Get)
            pos_ = currentPosition();
        setg(nullptr, nullptr, nullptr);
        setp(nullptr, nullptr);
        area_ = Area::None;
        return ok;
    }

    // Moves the get pointer to the raw offset `target` when the get area holds it.
    bool moveWithinGetArea(off_t target)
    {
        if (target < pos_ || target >= pos_ + static_cast<off_t>(rawLength_))
            return false;
        // Dropped CR k stands at raw offset droppedCr_[k] + k of the block; those before
        // the target shift its index back by one each.
        const auto raw = static_cast<std::size_t>(target - pos_);
        std::size_t low = 0;
        std::size_t high = droppedCr_.size();
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (droppedCr_[mid] + mid < raw)
                low = mid + 1;
            else
                high = mid;
        }
        setg(eback(), eback() + (raw - low), egptr());
        return true;
    }

    bool fillGetArea()
    {
        rawBuffer_.resize(blockSize_);
        const ssize_t got = ::pread(fd_, rawBuffer_.data(), rawBuffer_.size(), pos_);
        if (got <= 0)
            return false;
        auto length = static_cast<std::size_t>(got);
        // A CR at the end of a full block may start a CR LF that the next block ends.
        if (length == rawBuffer_.size() && rawBuffer_[length - 1] == '\r')
            --length;
        getBuffer_.resize(length);
        droppedCr_.clear();
        std::size_t out = 0;
        for (std::size_t i = 0; i < length;) {
            const auto* cr = static_cast<const char*>(std::memchr(rawBuffer_.data() + i, '\r', length - i));
            const std::size_t next = cr ? static_cast<std::size_t>(cr - rawBuffer_.data()) : length;
            std::memcpy(getBuffer_.data() + out, rawBuffer_.data() + i, next - i);
            out += next - i;
            i = next;
            if (i == length)
                break;
            if (i + 1 < length && rawBuffer_[i + 1] == '\n')
                droppedCr_.push_back(out); // the CR of a CR LF goes; the LF stays
            else
                getBuffer_[out++] = '\r';
            ++i;
        }
        rawLength_ = length;
        setg(getBuffer_.data(), getBuffer_.data(), getBuffer_.data() + out);
        area_ = Area::Get;
        return true;
    }

    void resetPutArea()
    {
        setp(putBuffer_.data(), putBuffer_.data() + putBuffer_.size());
        countedTo_ = pbase();
        newlinesCounted_ = 0;
    }

    bool flushPutArea()
    {
        std::string& raw = rawOut_;
        raw.clear();
        raw.reserve(2 * static_cast<std::size_t>(pptr() - pbase()));
        for (const char* p = pbase(); p < pptr();) {
            const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(pptr() - p)));
            const char* end = newline ? newline : pptr();
            raw.append(p, end);
            if (!newline)
                break;
            raw.append("\r\n");
            p = newline + 1;
        }
        resetPutArea();
        std::size_t done = 0;
        while (done < raw.size()) {
            const ssize_t wrote = ::pwrite(fd_, raw.data() + done, raw.size() - done, pos_);
            if (wrote <= 0)
                return false;
            done += static_cast<std::size_t>(wrote);
            pos_ += wrote;
        }
        return true;
    }

    int fd_ = -1;
    bool append_ = false;
    Area area_ = Area::None;
    off_t pos_ = 0;               // raw offset where the current area starts
    std::size_t rawLength_ = 0;   // raw bytes behind the get area
    std::size_t blockSize_ = kBlockSize; // raw bytes the next read asks for
    std::vector<char> rawBuffer_;
    std::vector<char> getBuffer_;
    std::vector<std::size_t> droppedCr_; // get-area indexes of the LFs that lost their CR
    std::vector<char> putBuffer_;
    mutable const char* countedTo_ = nullptr; // put-area newlines are counted up to here
    mutable std::size_t newlinesCounted_ = 0;
    std::string rawOut_;
};

namespace {

template <class Stream>
void openOn(Stream& stream, TextFileBuf& buf, const std::string& path, std::ios::openmode mode, std::string& why)
{
    if (buf.open(path, mode, why))
        stream.clear();
    else
        stream.setstate(std::ios::failbit);
}

template <class Stream>
void openOn(Stream& stream, TextFileBuf& buf, const std::string& path, std::ios::openmode mode)
{
    std::string why;
    openOn(stream, buf, path, mode, why);
}

template <class Stream>
void closeOn(Stream& stream, TextFileBuf& buf)
{
    if (!buf.close())
        stream.setstate(std::ios::failbit);
}

} // namespace

TextIfstream::TextIfstream() : std::istream(nullptr), buf_(std::make_unique<TextFileBuf>()) { init(buf_.get()); }
TextIfstream::TextIfstream(const std::string& path) : TextIfstream() { open(path); }
TextIfstream::~TextIfstream() = default;
void TextIfstream::open(const std::string& path) { openOn(*this, *buf_, path, std::ios::in, refusal_); }
bool TextIfstream::is_open() const { return buf_->isOpen(); }
void TextIfstream::close() { closeOn(*this, *buf_); }

TextOfstream::TextOfstream() : std::ostream(nullptr), buf_(std::make_unique<TextFileBuf>()) { init(buf_.get()); }
TextOfstream::TextOfstream(const std::string& path, std::ios::openmode mode) : TextOfstream() { open(path, mode); }
TextOfstream::~TextOfstream() = default;
void TextOfstream::open(const std::string& path, std::ios::openmode mode)
{
    openOn(*this, *buf_, path, mode | std::ios::out);
}
void TextOfstream::attach(int fd)
{
    if (buf_->attach(fd))
        clear();
    else
        setstate(std::ios::failbit);
}
bool TextOfstream::is_open() const { return buf_->isOpen(); }
void TextOfstream::close() { closeOn(*this, *buf_); }

TextFstream::TextFstream() : std::iostream(nullptr), buf_(std::make_unique<TextFileBuf>()) { init(buf_.get()); }
TextFstream::TextFstream(const std::string& path, std::ios::openmode mode) : TextFstream() { open(path, mode); }
TextFstream::~TextFstream() = default;
void TextFstream::open(const std::string& path, std::ios::openmode mode) { openOn(*this, *buf_, path, mode); }
bool TextFstream::is_open() const { return buf_->isOpen(); }
void TextFstream::close() { closeOn(*this, *buf_); }

bool readLine(std::istream& in, std::string& line)
{
    line.clear();
    // Skips white space as std::ws does in the C locale, without a locale lookup per line.
    if (std::streambuf* buf = in.good() ? in.rdbuf() : nullptr) {
        int c = buf->sgetc();
        while (c != std::char_traits<char>::eof() && std::isspace(c))
            c = buf->snextc();
        if (c == std::char_traits<char>::eof())
            in.setstate(std::ios::eofbit);
    }
    std::getline(in, line);
    return static_cast<bool>(in) && !in.eof();
}

bool readLineOrLast(std::istream& in, std::string& line) { return readLine(in, line) || !line.empty(); }

} // namespace platform
