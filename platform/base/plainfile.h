#pragma once
// The one rule for opening and reading the files the program finds in the
// user's folders and in its configuration folder: only a plain file is used,
// named or at the end of its links. A folder, a FIFO, a device or a socket is
// never opened for what it holds (a FIFO would hold the open until a writer
// came, a device may never end), and a file small by nature (settings,
// portfolios, registrations, a custom indicator's output) is read only up to
// a bound, so a file that grows while it is read cannot take the memory.
// Anything that is refused comes back with why, in words for the user; the
// caller tells it and goes on as for a missing file.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>

class TWindow; // defined by platform_ui

namespace platform {

// The most the program reads of a file small by nature: far beyond what any
// of them holds (a portfolio of every symbol of a large database takes some
// hundred kilobytes).
inline constexpr std::size_t smallFileBound = 16 * 1024 * 1024;

// What a file of `mode` is when it is no plain file ("a folder", "a FIFO",
// ...); nothing for a plain file.
std::optional<std::string> notPlainFileKind(mode_t mode);

// Opens `path` with `flags` (O_RDONLY, O_RDWR, ...; O_CLOEXEC is added) when
// it is a plain file or a link to one, without waiting on whatever stands
// there. The descriptor, or -1 with errno set; when `why` is given it then
// says why in words for the user ("it is a FIFO, not a plain file"), or stays
// empty when nothing stands at the path.
int openPlainFile(const std::string& path, int flags, std::string* why = nullptr);

// Whether nothing stands at `path`, nor at the end of its links (a link that
// leads nowhere): what openPlainFile takes for a missing file, looked up at
// less cost than an opening. A link loop is something there, which the
// opening refuses.
bool nothingAt(const std::string& path);

// A whole small file as read: its bytes, nothing there, or why it was not read.
class FileRead {
public:
    enum class Outcome { read, missing, refused };

    static FileRead read(std::string bytes) { return FileRead(Outcome::read, std::move(bytes)); }
    static FileRead missing() { return FileRead(Outcome::missing, {}); }
    static FileRead refused(std::string why) { return FileRead(Outcome::refused, std::move(why)); }

    Outcome outcome() const { return outcome_; }
    // True when the file was read (bytes() holds it).
    explicit operator bool() const { return outcome_ == Outcome::read; }
    bool wasRefused() const { return outcome_ == Outcome::refused; }
    // The file's bytes as they are on disk, nothing translated.
    const std::string& bytes() const { return outcome_ == Outcome::read ? text_ : empty(); }
    // The bytes with every CR LF read as a line end ("\n"), as a text stream reads them.
    std::string text() const;
    // Why it was refused, e.g. "it is a folder, not a plain file".
    const std::string& why() const { return outcome_ == Outcome::refused ? text_ : empty(); }
    // "Cannot read <name>: <why>", the start of the message that tells it.
    std::string cannotRead(const std::string& name) const { return "Cannot read " + name + ": " + why(); }

private:
    FileRead(Outcome outcome, std::string text) : outcome_(outcome), text_(std::move(text)) {}
    static const std::string& empty();

    Outcome outcome_;
    std::string text_;
};

// Reads the whole file at `path` under the rule: missing when nothing is
// there (a link that leads nowhere included), refused when it is no plain
// file, cannot be read, or holds more than `bound` bytes.
FileRead readPlainFile(const std::string& path, std::size_t bound = smallFileBound);

// Why the plain file at `path` (or at the end of its links) is refused for
// its size ("it is larger than 16 MB"); nothing when it is not.
std::optional<std::string> tooLargeToRead(const std::string& path, std::size_t bound = smallFileBound);

// When `read` was refused, a warning box that says so: "Cannot read <name>:
// <why>." (`name` as the user knows the file).
void warnWhenNotRead(TWindow* owner, const FileRead& read, const std::string& name, const std::string& caption);

// Tells in a warning box that the file at `path` was refused at reading,
// "Cannot read <name>: <why>." (`name` as the user knows the file), unless
// that refusal was told since the file was last read: the readers that keep
// no register of their own share this one, which knows a file by its whole
// path. An empty `why` (the file was read, or is missing) tells nothing and
// lets the next refusal of the file be told.
void tellReadRefusal(TWindow* owner, const std::string& path, const std::string& name, const std::string& why,
                     const std::string& caption);

// Which refusals of files were told: a file refused again for the same
// reason is not told again until it has been used without a refusal, so a
// window that reads or writes a file often says what stands in the way once.
class RefusalsTold {
public:
    // True when refusal `why` of the file `name` is to be told now (and
    // counts as told from here on); an empty `why` (the file was used) is
    // never told and forgets what was told of that file.
    bool tellNow(const std::string& name, const std::string& why);

private:
    std::map<std::string, std::string> told_; // file -> the refusal last told
};

} // namespace platform
