/*
 * Starts programs as detached children through posix_spawn and keeps the ids of those not yet
 * reaped in one set guarded by one mutex. startDetachedProcess locates the program, spawns and
 * records the child, then gives it to a detached thread that waits for its end and reaps it.
 * endProcess and isProcessRunning only consult that set.
 */
#include "platform/base/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// The children started here that have not been reaped yet. A child's id
// stays valid (it cannot be reused) until it is reaped, and it is reaped only
// under the mutex, so endProcess never signals a stranger.
struct Children {
    std::mutex mutex;
    std::set<ProcessId> unreaped;
};

Children& children()
{
    // Never destroyed: reaper threads may still use it while the program exits.
    static Children* all = new Children;
    return *all;
}

// Waits (on a thread of its own) until the child ends, then reaps it.
void reapWhenEnded(ProcessId id)
{
    siginfo_t info{};
    // WNOWAIT waits for the end without reaping, so the lock is not held during the wait and the
    // id stays unusable by any new process.
    while (waitid(P_PID, static_cast<id_t>(id), &info, WEXITED | WNOWAIT) == -1 && errno == EINTR) {
    }
    Children& all = children();
    std::lock_guard lock(all.mutex);
    // The reap and the erase happen under one hold of the lock, so no caller finds the id in the
    // set once it could have been reused.
    while (waitpid(id, nullptr, 0) == -1 && errno == EINTR) {
    }
    all.unreaped.erase(id);
}

bool isExecutableFile(const fs::path& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<fs::path> searchDirectories()
{
    std::vector<fs::path> dirs;
    std::error_code error;
    // The Linux link to the running executable gives the first folder searched; an error only
    // drops that entry.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        dirs.push_back(self.parent_path());
    const fs::path current = fs::current_path(error);
    if (!error)
        dirs.push_back(current);
    if (const char* path = std::getenv("PATH")) {
        const std::string list = path;
        std::size_t start = 0;
        // Splits at ':' and skips empty entries, so /bin::/usr/bin: yields /bin and /usr/bin; the
        // <= lets the entry after the last colon be read.
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start)
                dirs.emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return dirs;
}

// The spawn settings of a detached child: own session, default signal
// handling, nothing blocked, standard streams on /dev/null.
class SpawnSettings {
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        // An empty mask and default handling for these signals, so the child inherits neither
        // blocked signals nor ignored dispositions from this process.
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

} // namespace

std::optional<std::string> locateProgram(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // A name with a slash is checked as given, relative to the current directory when not
    // absolute, and never searched for.
    if (name.find('/') != std::string::npos) {
        if (isExecutableFile(name))
            return name;
        return std::nullopt;
    }
    for (const fs::path& dir : searchDirectories()) {
        const fs::path candidate = dir / name;
        if (isExecutableFile(candidate))
            return candidate.string();
    }
    return std::nullopt;
}

std::optional<ProcessId> startDetachedProcess(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const std::optional<std::string> program = locateProgram(arguments[0]);
    if (!program)
        return std::nullopt;

    // posix_spawn takes non-const char pointers; the strings of arguments outlive the call.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const SpawnSettings settings;
    pid_t id = 0;
    Children& all = children();
    {
        // Spawn and insert under one hold of the mutex, so the set holds the id before any other
        // caller can take the lock.
        std::lock_guard lock(all.mutex);
        if (posix_spawn(&id, program->c_str(), settings.actions(), settings.attributes(), argv.data(), environ) != 0)
            return std::nullopt;
        all.unreaped.insert(id);
    }
    try {
        std::thread(reapWhenEnded, id).detach();
    } catch (const std::system_error&) {
        // A child nobody would reap is not worth having.
        std::lock_guard lock(all.mutex);
        // No reaper thread could be started: the child is killed and reaped here at once, so none
        // is left running unrecorded.
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
        all.unreaped.erase(id);
        return std::nullopt;
    }
    return id;
}

bool endProcess(ProcessId id)
{
    Children& all = children();
    std::lock_guard lock(all.mutex);
    // The check and the kill share the lock the reaper takes, so the id cannot be reaped and
    // reused in between.
    if (all.unreaped.count(id) == 0)
        return false;
    kill(id, SIGKILL);
    return true;
}

bool isProcessRunning(ProcessId id)
{
    Children& all = children();
    std::lock_guard lock(all.mutex);
    return all.unreaped.count(id) != 0;
}

} // namespace platform
