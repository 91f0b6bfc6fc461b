#pragma once
// Reading the chunk lines of X.idx by offset without a stream, for chain walks:
// the bytes come from blocks read with pread, a small one for a line far from
// the last read and a large one reaching back where a walk runs down the file
// (a symbol's lines written one after another, or the chains of a ranking
// walked together, read once in large blocks), and each line is handed out as
// a view into them.

#include "database/indexreaders.h"

#include <string>
#include <string_view>
#include <vector>

class ChunkLineReader : public ChunkLines {
public:
    explicit ChunkLineReader(const std::string& indexPath);
    ~ChunkLineReader() override;
    ChunkLineReader(const ChunkLineReader&) = delete;
    ChunkLineReader& operator=(const ChunkLineReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The size the file had when it was opened (0 when it is not open).
    FileOffset size() override { return size_; }
    // The line at `offset` as a text stream's getline reads it there: the
    // characters up to the line end, without the CR of a CR LF; the text up to
    // the end of the file for a last line without one. Empty outside the file.
    // Valid until the next call.
    std::string_view lineAt(FileOffset offset) override;

private:
    // Reads `length` bytes from `start` into the block; false when fewer came.
    bool load(FileOffset start, std::size_t length);

    int fd_ = -1;
    FileOffset size_ = 0;
    std::vector<char> block_;
    FileOffset blockStart_ = 0;
    std::size_t blockLength_ = 0;
};
