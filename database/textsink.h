#pragma once
// Text-mode output gathered in memory: every "\n" becomes CR LF, and positions
// (tellp) are the raw offsets the bytes will have in their file, counted from a
// base. An update keeps all it writes here until it commits; a creation
// passes on each full block to its file.

#include "database/dbio.h"

#include <ostream>
#include <streambuf>
#include <string>

class TextSink : public std::streambuf {
public:
    // `base`: the file offset of the first byte gathered. With `file`, blocks
    // are written to it as they fill (check ok()).
    explicit TextSink(FileOffset base = 0, dbio::File* file = nullptr) : base_(base), file_(file) {}

    FileOffset base() const { return base_; }
    FileOffset end() const { return base_ + static_cast<FileOffset>(bytes_.size()); }
    // The raw bytes gathered and not yet passed on; patched in place by an
    // update that rewrites a record it appended itself.
    std::string& bytes() { return bytes_; }
    // Writes what is gathered to the file; false once a write failed.
    bool flush();
    bool ok() const { return ok_; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type ch) override;
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override;
    int sync() override { return flush() ? 0 : -1; }

private:
    static constexpr std::size_t kBlock = 256 * 1024;

    FileOffset base_;
    dbio::File* file_;
    std::string bytes_;
    bool ok_ = true;
};

// An output stream over its own TextSink.
class TextSinkStream : public std::ostream {
public:
    explicit TextSinkStream(FileOffset base = 0, dbio::File* file = nullptr) : std::ostream(nullptr), sink_(base, file)
    {
        init(&sink_);
    }
    TextSink& sink() { return sink_; }
    const TextSink& sink() const { return sink_; }

private:
    TextSink sink_;
};
