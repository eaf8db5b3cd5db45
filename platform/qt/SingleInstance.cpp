/*
 * Lets only one kiv run per scope. The first instance takes an exclusive flock on a lock file in a
 * private directory and keeps the file open for as long as it runs; a later instance then finds
 * the lock taken. The directory is XDG_RUNTIME_DIR when it is private, else /tmp/kiv-UID, created
 * with mode 0700. Whenever the lock cannot be set up, the problem is reported and anotherRuns()
 * answers false. InstanceScope builds the scope from the display name and any host window.
 */
#include "platform/qt/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kiv {
namespace {

// A directory, not a link, of this user's, that nobody else may enter.
bool IsPrivateDirectory(const std::string& path) {
    // lstat, so that a link is judged itself and not the directory it points to.
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

std::optional<std::string> LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsPrivateDirectory(runtime)) return std::string(runtime);
    const std::string fallback = "/tmp/kiv-" + std::to_string(getuid());
    // A directory that already exists is accepted here; the check below makes sure it is ours and
    // private.
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateDirectory(fallback)) return std::nullopt;
    return fallback;
}

// Keeps a scope to characters that are safe in a file name.
std::string FileNamePart(const std::string& scope) {
    std::string part = scope;
    // Every other character becomes '_': "host/x" becomes "host_x".
    for (char& c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '.' || c == '-'))
            c = '_';
    return part;
}

}  // namespace

bool SingleInstance::anotherRuns() {
    // Once this process holds the lock, it is not another instance.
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
    // O_NOFOLLOW refuses a link in place of the file; O_CLOEXEC keeps the descriptor out of
    // programs we start.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        std::fprintf(stderr, "kiv: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // Non-blocking, so a held lock answers at once instead of waiting.
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another process holds the lock; any other failure runs without
        // it.
        const bool taken = errno == EWOULDBLOCK;
        close(file);
        return taken;
    }
    // The lock lasts as long as this descriptor stays open.
    file_ = file;
    return false;
}

std::string InstanceScope(const char* display, unsigned long hostWindow) {
    // A null or empty display counts as "no-display".
    std::string scope = display && *display ? display : "no-display";
    // ":0.1" and ":0" are the same session: drop the screen number after the display number.
    const std::size_t colon = scope.rfind(':');
    if (colon != std::string::npos) {
        // The dot is searched for only after the last colon, so "a.b:0.1" becomes "a.b:0" and the
        // host name keeps its dots.
        const std::size_t dot = scope.find('.', colon);
        if (dot != std::string::npos) scope.erase(dot);
    }
    if (hostWindow != 0) {
        char window[32];
        // A host window 0x3a00007 on ":0" gives ":0-window-0x3a00007".
        std::snprintf(window, sizeof window, "-window-0x%lx", hostWindow);
        scope += window;
    }
    return scope;
}

}  // namespace kiv
