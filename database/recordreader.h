#pragma once
// Reading stored records by offset without a stream: the bytes come from
// blocks read with pread, a small one for a record far from the last read and
// a large one where the reads run through a stretch of the file, and a
// record's line is handed out as a view into them. (Reads that know their
// records beforehand read their stretches ahead, recordslots.h.)

#include "database/dbfiles.h"

#include <string>
#include <string_view>
#include <vector>

class RecordReader {
public:
    explicit RecordReader(const std::string& path);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The file's size in bytes when it was opened (0 when it is not open):
    // no read goes past it, however the file grows meanwhile.
    FileOffset size() const { return size_; }

    // The line at `offset` as a text stream reads it there: white space
    // skipped, then the characters up to the line end, without the CR of a
    // CR LF; the text up to the end of the file for a last line without one.
    // Valid until the next call.
    std::string_view lineAt(FileOffset offset);

private:
    // Makes the block hold `offset` (false at or past the end of the file).
    bool load(FileOffset offset);
    std::string_view cached(FileOffset from) const;

    int fd_ = -1;
    FileOffset size_ = 0;
    std::vector<char> block_; // the last small or large read
    FileOffset blockStart_ = 0;
    std::size_t blockLength_ = 0;
    FileOffset lastMiss_ = -1;
    std::string longLine_; // a line running past the end of its block
};
