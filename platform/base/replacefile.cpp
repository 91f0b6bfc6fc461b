// Whole-file rewrites through a temporary file beside the file a path leads
// to, and the words that say why one was refused.

#include "platform/base/replacefile.h"

#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <locale>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int maxLinkHops = 40;
// Names tried for the temporary file: "X.tmp", then "X.1.tmp" and on, past
// what other writers or a crash left.
constexpr int temporaryNames = 100;

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string temporaryName(const std::string& target, int attempt)
{
    return target + (attempt == 0 ? std::string() : "." + std::to_string(attempt)) + ".tmp";
}

// The file a write to `path` is meant for: `path` itself, or the file at the
// end of the chain of symbolic links it starts (a relative link read from its
// own folder); or why the chain has no end to write.
struct LinkEnd {
    std::string target;
    std::string refusal;
};

LinkEnd endOfLinks(std::string path)
{
    std::set<std::string> passed; // each link as a whole path, to know a loop from a long chain
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {path, {}};
        if (!passed.insert(fs::absolute(path).lexically_normal().string()).second)
            return {{}, "its symbolic links go round in a loop"};
        if (hop == maxLinkHops)
            return {{}, "it leads through more than " + std::to_string(maxLinkHops) + " symbolic links"};
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return {{}, "the link " + wholePathForUser(path) + " cannot be read (" + error.message() + ")"};
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
}

// "it is" for the file named, or "it leads to <target>, which is" for the end of its links.
std::string subject(const std::string& path, const std::string& target)
{
    return target == path ? std::string("it is") : "it leads to " + wholePathForUser(target) + ", which is";
}

bool isReadOnly(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Why the file that stands at `target` (`st`) is not to be replaced, empty
// when nothing stands in the way. What is not a plain file is not the
// program's to turn into one (a device, a FIFO at the end of a link), nor is
// a file the user made read-only his to lose by a rename over it.
std::string refusalOfExisting(const std::string& path, const std::string& target, const struct stat& st)
{
    if (const auto kind = notPlainFileKind(st.st_mode))
        return subject(path, target) + " " + *kind + ", not a plain file";
    if (isReadOnly(target, st))
        return subject(path, target) + " read-only";
    return {};
}

// Creates a new, empty file beside `target` under a name that nothing stood
// at (whatever stands at a name, a link above all, is never opened): its
// descriptor and its name in `name`; -1 and why in `refusal` when none could
// be made.
int createTemporaryBeside(const std::string& target, std::string& name, std::string& refusal)
{
    for (int attempt = 0; attempt < temporaryNames; ++attempt) {
        name = temporaryName(target, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (const int error = errno; error != EEXIST) {
            refusal = "no file can be made in the folder " + wholePathForUser(folderOf(target)) + " (" +
                      errorText(error) + ")";
            return -1;
        }
    }
    const std::string whole = wholePathForUser(target);
    refusal = "the temporary names " + temporaryName(whole, 0) + " to " + temporaryName(whole, temporaryNames - 1) +
              " are all taken";
    return -1;
}

// Writes the text to the open file `fd` (which stays open); 0 when every write
// and the flush succeeded, else the error number (EIO when none was left).
int writeText(int fd, const std::function<void(std::ostream&)>& write)
{
    errno = 0;
    TextOfstream out;
    out.attach(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (out.is_open()) {
        out.imbue(std::locale::classic());
        write(out);
        out.close();
        if (!out.fail())
            return 0;
    }
    return errno != 0 ? errno : EIO;
}

Rewrite folderNotSynced(const std::string& folder, int error, const char* after)
{
    return Rewrite::refused("the folder " + wholePathForUser(folder) + " cannot be synced (" + errorText(error) + ")" +
                            after);
}

} // namespace

Rewrite replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const LinkEnd end = endOfLinks(path);
    if (!end.refusal.empty())
        return Rewrite::refused(end.refusal);
    const std::string& target = end.target;
    struct stat old {};
    const bool existed = ::lstat(target.c_str(), &old) == 0;
    if (const int error = errno; !existed && error != ENOENT)
        return Rewrite::refused(wholePathForUser(target) + " cannot be reached (" + errorText(error) + ")");
    if (existed)
        if (std::string refusal = refusalOfExisting(path, target, old); !refusal.empty())
            return Rewrite::refused(std::move(refusal));

    std::string temporary;
    std::string refusal;
    const int fd = createTemporaryBeside(target, temporary, refusal);
    if (fd < 0)
        return Rewrite::refused(refusal);
    int error = !existed || ::fchmod(fd, old.st_mode & 07777) == 0 ? writeText(fd, write) : errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Rewrite::refused(wholePathForUser(temporary) + " cannot be written (" + errorText(error) + ")");
    }
    // The new file and its name are on the disk before it replaces the old
    // one, and the replacement is on the disk before the caller goes on.
    const std::string folder = folderOf(target);
    if (const int unsynced = syncFolder(folder); unsynced != 0) {
        ::unlink(temporary.c_str());
        return folderNotSynced(folder, unsynced, "");
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Rewrite::refused(wholePathForUser(temporary) + " cannot take the place of " + wholePathForUser(target) +
                                " (" + errorText(error) + ")");
    }
    if (const int unsynced = syncFolder(folder); unsynced != 0)
        return folderNotSynced(folder, unsynced, "; the new file is in place but may not outlast a crash");
    return Rewrite::done();
}

Rewrite replaceSmallTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    if (std::optional<std::string> why = tooLargeToRead(path))
        return Rewrite::refused(std::move(*why));
    return replaceTextFile(path, write);
}

void warnWhenNotWritten(TWindow* owner, const Rewrite& written, const std::string& name, const std::string& caption)
{
    if (!written)
        MessageBox(owner, written.cannotWrite(name) + ".", caption, MB_OK | MB_ICONWARNING);
}

} // namespace platform
