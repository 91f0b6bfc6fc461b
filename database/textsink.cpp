/*
 * Gathers text-stream output in memory, turning each newline into CR LF. With a file, it writes
 * the gathered bytes at their offset once they reach a block, and the base moves past them. So
 * end(), which tellp reports, is the file offset the next byte will have.
 */
#include "database/textsink.h"

#include <cstring>

bool TextSink::flush()
{
    if (!file_ || !ok_ || bytes_.empty())
        return ok_;
    ok_ = file_->writeAt(base_, bytes_.data(), bytes_.size());
    base_ += static_cast<FileOffset>(bytes_.size());
    bytes_.clear();
    return ok_;
}

std::streamsize TextSink::xsputn(const char* data, std::streamsize size)
{
    const char* end = data + size;
    for (const char* p = data; p < end;) {
        // For "ab\ncd" this appends "ab", then CR LF, then "cd".
        const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = newline ? newline : end;
        bytes_.append(p, stop);
        if (!newline)
            break;
        bytes_ += "\r\n";
        p = newline + 1;
    }
    // Returning 0 makes the ostream set badbit after a failed block write.
    if (file_ && bytes_.size() >= kBlock && !flush())
        return 0;
    return size;
}

TextSink::int_type TextSink::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

TextSink::pos_type TextSink::seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which)
{
    if (off != 0 || dir != std::ios::cur || (which & std::ios::out) == 0)
        return pos_type(off_type(-1)); // only telling is supported: the output only grows
    return pos_type(end());
}
