#pragma once
// Rewriting a whole text file safely: the new contents go to a temporary file
// beside it, which replaces the old file only once every write, the flush and
// the close succeeded. A failed rewrite leaves the old file as it was.

#include <functional>
#include <ostream>
#include <string>

namespace platform {

// Writes the file through `write` in text mode (a "\n" becomes CR LF) with the
// C locale. False when anything failed; the old file is then untouched.
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace platform
