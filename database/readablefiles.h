#pragma once
// Whether a command can read the record file and the chunk index at all,
// asked once before it starts: what stands in the place of either (a FIFO,
// a device, a link loop, a file that cannot be opened) is told in the words
// every reader of the user's files uses, naming the file and why, rather than
// as a missing index, an entry outside the record file or no records.

#include <string>

// False, after telling the user "Cannot read <file>: <why>." once (the first
// of the two files refused), when X.nxt or X.idx of the database at `nxtPath`
// is refused by the plain-file rule. A file that is missing is left to the
// command, which has its own words for that.
bool databaseFilesReadable(const std::string& nxtPath, const std::string& caption);
