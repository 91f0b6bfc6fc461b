#pragma once
// Rewriting a whole text file safely: the new content goes to a temporary
// file beside it, which replaces the file by a rename only when every write,
// the flush and the close succeeded. On failure the old file stays as it was.

#include <functional>
#include <ostream>
#include <string>

namespace platform {

// write fills the text-mode stream (a "\n" becomes CR LF on disk). True when
// path now holds exactly what was written.
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace platform
