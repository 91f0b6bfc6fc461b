#pragma once
// Rewriting a whole text file safely: the new contents go to a temporary file
// beside it, which replaces the old file only once every write, the flush and
// the close succeeded, and which is flushed to the disk with its folder before
// and after the rename. A failed rewrite leaves the old file as it was; so does
// a refused one: a file the user made read-only, and anything that is not a
// plain file (a folder, a device, a FIFO, a socket), is never replaced. The
// new file keeps the old one's permissions.
//
// The temporary file is made anew under a name nothing stands at, so a link
// or a file left at one is never written through. A file that is a symbolic
// link stays one: the file at the end of its links is the one rewritten, its
// temporary file beside it, in the folder that holds it.

#include <functional>
#include <ostream>
#include <string>

class TWindow; // defined by platform_ui

namespace platform {

// How a rewrite went: done, or why not, in words for the user.
class Rewrite {
public:
    static Rewrite done() { return Rewrite({}); }
    // `why` says what stood in the way, e.g. "it is read-only".
    static Rewrite refused(std::string why) { return Rewrite(std::move(why)); }

    explicit operator bool() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // "Cannot write <name>: <why>", the start of the message that tells it.
    std::string cannotWrite(const std::string& name) const { return "Cannot write " + name + ": " + why_; }

private:
    explicit Rewrite(std::string why) : why_(std::move(why)) {}
    std::string why_;
};

// Writes the file through `write` in text mode (a "\n" becomes CR LF) with the
// C locale. Refused when the file is read-only or not a plain file, when its
// links do not end, or when anything failed; the old file is then untouched.
// (Failed after the rename only when the folder could not be flushed: the new
// file is then in place but may not survive a crash.)
Rewrite replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);

// The same for a file small by nature: also refused when the file at the
// path is larger than the plain-file rule reads of such a file, so that what
// the program could not read is never replaced.
Rewrite replaceSmallTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);

// When `written` was refused, a warning box that says so: "Cannot write
// <name>: <why>." (`name` as the user knows the file).
void warnWhenNotWritten(TWindow* owner, const Rewrite& written, const std::string& name, const std::string& caption);

} // namespace platform
