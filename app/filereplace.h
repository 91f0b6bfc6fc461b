#pragma once
// Rewrites a whole text file (DOS line ends) through a temporary file beside
// it and a rename, so a failed write leaves the old file as it was.

#include <functional>
#include <ostream>
#include <string>

// Calls write with a stream on the temporary file; true when every byte
// reached the disk and the file replaced path.
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);
