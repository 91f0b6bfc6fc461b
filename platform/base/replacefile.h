#pragma once
// Rewriting a whole text file safely: the new contents go to a temporary file
// beside it, which replaces the old file only once every write, the flush and
// the close succeeded, and which is flushed to the disk with its folder before
// and after the rename. A failed rewrite leaves the old file as it was; so does
// a refused one: a file the user made read-only is never replaced. The new
// file keeps the old one's permissions.
//
// The temporary file is made anew under a name nothing stands at, so a link
// or a file left at one is never written through. A file that is a symbolic
// link stays one: the file at the end of its links is the one rewritten, its
// temporary file beside it, in the folder that holds it.

#include <functional>
#include <ostream>
#include <string>

namespace platform {

// Writes the file through `write` in text mode (a "\n" becomes CR LF) with the
// C locale. False when the file is read-only or anything failed; the old file
// is then untouched. (False after the rename only when the folder could not be
// flushed: the new file is then in place but may not survive a crash.)
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace platform
