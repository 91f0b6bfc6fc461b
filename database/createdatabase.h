#pragma once
// Creating a quote database from a quote text file.

#include <string>

class TWaitWin;

// Writes X.nxt, X.idx and X.fdx beside the quote text file X.<ext> from its
// lines, into new files that replace the old ones once all three are complete.
// False (after a message) when the text file is not a quote text file or is
// itself one of those three files, or when the new files cannot be written;
// any old database is then untouched. True otherwise, also when F4 or the
// closing of `wait` stopped the run early: the files then form a complete
// database of the lines stored so far.
bool createDatabase(const std::string& quoteFile, TWaitWin* wait);
