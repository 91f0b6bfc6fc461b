#pragma once
// Text-mode file streams. The program's files are DOS text files: a "\n"
// written becomes "\r\n" on disk, and a "\r\n" read becomes "\n". Positions
// (tellg, seekg, tellp, seekp) are raw byte offsets in the file, so a record
// written as 54 characters and a line end is 56 bytes, and an offset taken
// while reading is the offset to seek to for rewriting.

#include <iostream>
#include <memory>
#include <string>

namespace platform {

class TextFileBuf; // the translating stream buffer

// Reading, like std::ifstream.
class TextIfstream : public std::istream {
public:
    TextIfstream();
    explicit TextIfstream(const std::string& path);
    ~TextIfstream() override;
    void open(const std::string& path);
    bool is_open() const;
    void close();
    // Why the last open refused what stood at the path, in words for the user
    // ("it is a FIFO, not a plain file"); empty when it opened, or when
    // nothing was there.
    const std::string& refusal() const { return refusal_; }

private:
    std::unique_ptr<TextFileBuf> buf_;
    std::string refusal_;
};

// Writing, like std::ofstream (mode: std::ios::out, optionally | std::ios::app
// or | std::ios::trunc).
class TextOfstream : public std::ostream {
public:
    TextOfstream();
    explicit TextOfstream(const std::string& path, std::ios::openmode mode = std::ios::out | std::ios::trunc);
    ~TextOfstream() override;
    void open(const std::string& path, std::ios::openmode mode = std::ios::out | std::ios::trunc);
    // Writes from the start of `fd`, a descriptor open for writing, which the
    // stream then owns and closes (for a file created without following a link).
    void attach(int fd);
    bool is_open() const;
    void close();

private:
    std::unique_ptr<TextFileBuf> buf_;
};

// Reading and writing the same file in place, like std::fstream opened with
// std::ios::in | std::ios::out.
class TextFstream : public std::iostream {
public:
    TextFstream();
    explicit TextFstream(const std::string& path, std::ios::openmode mode = std::ios::in | std::ios::out);
    ~TextFstream() override;
    void open(const std::string& path, std::ios::openmode mode = std::ios::in | std::ios::out);
    bool is_open() const;
    void close();

private:
    std::unique_ptr<TextFileBuf> buf_;
};

// Reads the next line into `line`, first skipping white space (empty lines
// included); the line end is not part of the line. Returns false when the read
// met the end of the file: line-reading loops stop there, so a last line
// without a line end is not used (it is still left in `line`).
bool readLine(std::istream& in, std::string& line);

// Like readLine, but also true for a last line that has no line end, so a loop
// on it takes that line too.
bool readLineOrLast(std::istream& in, std::string& line);

} // namespace platform
