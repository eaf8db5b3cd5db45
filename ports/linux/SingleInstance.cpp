#include "ports/linux/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kiv::desktop {
namespace {

// A directory, not a link, of this user's, that nobody else may enter.
bool IsPrivateDirectory(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

std::optional<std::string> LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsPrivateDirectory(runtime)) return std::string(runtime);
    const std::string fallback = "/tmp/kiv-" + std::to_string(getuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateDirectory(fallback)) return std::nullopt;
    return fallback;
}

// Keeps a scope to characters that are safe in a file name.
std::string FileNamePart(const std::string& scope) {
    std::string part = scope;
    for (char& c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '.' || c == '-'))
            c = '_';
    return part;
}

// A lock file is opened for writing where it can be made; in a folder we may not write (a
// read-only /tmp), one that is there already still locks: flock needs no write access.
int OpenLockFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file >= 0 || (errno != EROFS && errno != EACCES)) return file;
    return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

// Whether the path still names the open file: a lock file that the instance before us removed
// after we opened it locks nothing.
bool StillNamedBy(int file, const std::string& path) {
    struct stat opened {
    }, named{};
    return fstat(file, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The cleaner's life: it waits until every writer of the pipe is gone, that is until its parent
// has ended or let the lock go, then removes the lock file if its parent did not.
[[noreturn]] void CleanUpAfterParent(int file, const std::string& path, int pipe) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) std::signal(signal, SIG_IGN);
    // It keeps nothing else of its parent's open: no display connection, no standard stream.
    const auto low = static_cast<unsigned>(std::min(file, pipe));
    const auto high = static_cast<unsigned>(std::max(file, pipe));
    if (low > 0) close_range(0, low - 1, 0);
    close_range(low + 1, high - 1, 0);
    close_range(high + 1, ~0U, 0);
    char byte;
    while (read(pipe, &byte, 1) < 0 && errno == EINTR) {
    }
    if (StillNamedBy(file, path)) unlink(path.c_str());
    _exit(0);
}

}  // namespace

bool SingleInstance::anotherRuns() {
    if (file_ >= 0) return false;
    const std::optional<std::string> directory = LockDirectory();
    if (!directory) {
        std::fprintf(stderr,
                     "kiv: no private directory for the instance lock "
                     "(XDG_RUNTIME_DIR unset or unsafe, /tmp/kiv-UID not ours); "
                     "running without it\n");
        return false;
    }
    const std::string path = *directory + "/kiv-" + FileNamePart(scope_) + ".lock";
    for (;;) {
        const int file = OpenLockFile(path);
        if (file < 0) {
            std::fprintf(stderr, "kiv: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
            return false;
        }
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            const bool taken = errno == EWOULDBLOCK;
            close(file);
            return taken;
        }
        if (StillNamedBy(file, path)) {
            file_ = file;
            path_ = path;
            return false;
        }
        close(file);
    }
}

void SingleInstance::release() {
    if (file_ < 0) return;
    // Removed before it is let go: whoever opens the path from now on makes a new file, and
    // whoever opened the old one sees that the path no longer names it.
    unlink(path_.c_str());
    close(file_);
    file_ = -1;
    stopCleaner();
}

// The cleaner shares the lock, so that nobody takes it before the file is gone.
void SingleInstance::cleanUpAfterAnyEnd() {
    if (file_ < 0 || cleaner_ >= 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[1]);
        CleanUpAfterParent(file_, path_, ends[0]);
    }
    close(ends[0]);
    if (child < 0) {
        close(ends[1]);
        return;
    }
    cleanerPipe_ = ends[1];
    cleaner_ = child;
}

// Waited for, so that a kiv that has ended leaves no process behind.
void SingleInstance::stopCleaner() {
    if (cleaner_ < 0) return;
    close(cleanerPipe_);
    waitpid(cleaner_, nullptr, 0);
    cleanerPipe_ = cleaner_ = -1;
}

std::string X11DisplayScope(const std::string& display) {
    std::string scope = display;
    const std::size_t colon = scope.rfind(':');
    if (colon == std::string::npos) return scope;
    // ":0.1" and ":0" are the same session: drop the screen number after the display number.
    const std::size_t dot = scope.find('.', colon);
    if (dot != std::string::npos) scope.erase(dot);
    if (scope.starts_with("unix:")) scope.erase(0, 4);
    return scope;
}

std::string WaylandDisplayScope(const std::string& socketPath, const std::string& runtimeDir) {
    std::string directory = runtimeDir;
    while (directory.size() > 1 && directory.ends_with('/')) directory.pop_back();
    if (!directory.empty() && socketPath.starts_with(directory + "/"))
        return "wayland:" + socketPath.substr(directory.size() + 1);
    return "wayland:" + socketPath;
}

}  // namespace kiv::desktop
