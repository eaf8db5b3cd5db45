// The Linux program's instance lock: per scope, private to the user, never planted, and
// removed by the instance that ends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "ports/linux/SingleInstance.h"
#include "ports/qt/HostWindowRequest.h"
#include "tests/TemporaryFolder.h"

namespace kiv::qt::testing {
namespace {

using desktop::SingleInstance;
using desktop::WaylandDisplayScope;
using desktop::X11DisplayScope;

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR at a fresh folder for each case and puts the previous value back
// afterwards, so every lock file lands where the case can look for it and goes away with the
// folder.
class InstanceLock : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied into `saved_` right away, because the `setenv` below may invalidate
        // the pointer `getenv` returned.
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        if (saved) saved_ = saved;
        runtime_ = kiv::testing::MakeTemporaryFolder("kiv-lock-test-");
        // 0700: only the owner may enter, which is what lets the lock use this folder; the
        // fallback case loosens it again.
        fs::permissions(runtime_, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        // This also removes lock files of instances that were never released.
        fs::remove_all(runtime_);
    }

    fs::path runtime_;
    std::string saved_;
};

// Lock files are named "kiv-" + scope + ".lock". Two ":0" instances therefore share one file,
// while ":1" and ":0-window-0x9" each get a file of their own and find nobody.
TEST_F(InstanceLock, SecondInstanceOfAScopeFindsTheFirst) {
    SingleInstance first(":0"), second(":0"), otherDisplay(":1"), host(":0-window-0x9");
    EXPECT_FALSE(first.anotherRuns());
    // Asking a second time from the instance that already holds the lock must still answer false.
    EXPECT_FALSE(first.anotherRuns());  // asking again does not find itself
    EXPECT_TRUE(second.anotherRuns());
    EXPECT_FALSE(otherDisplay.anotherRuns());
    EXPECT_FALSE(host.anotherRuns());
    EXPECT_TRUE(fs::exists(runtime_ / "kiv-:0.lock"));
}

// With exec bits for group and others the runtime folder is refused, and the lock goes to
// /tmp/kiv-<uid> (for uid 1000, /tmp/kiv-1000).
TEST_F(InstanceLock, ARuntimeDirectoryOthersMayEnterIsNotUsed) {
    const fs::path fallback = "/tmp/kiv-" + std::to_string(getuid());
    const bool hadFallback = fs::exists(fallback);
    fs::permissions(runtime_,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    SingleInstance first(":7");
    EXPECT_FALSE(first.anotherRuns());
    EXPECT_FALSE(fs::exists(runtime_ / "kiv-:7.lock"));
    EXPECT_TRUE(fs::exists(fallback / "kiv-:7.lock"));
    // Only what this case created is removed: a fallback folder that already existed keeps its
    // other contents.
    if (hadFallback)
        fs::remove(fallback / "kiv-:7.lock");
    else
        fs::remove_all(fallback);
}

// `release()` deletes the file and gives up the scope, so the next instance of that scope takes it
// as the first.
TEST_F(InstanceLock, AnInstanceThatEndsLeavesNoLockFileAndFreesItsScope) {
    SingleInstance first(":0");
    EXPECT_FALSE(first.anotherRuns());
    first.release();
    EXPECT_FALSE(fs::exists(runtime_ / "kiv-:0.lock"));
    SingleInstance second(":0"), third(":0");
    EXPECT_FALSE(second.anotherRuns());
    EXPECT_TRUE(third.anotherRuns());
    // `third` never got the lock, so releasing it must not delete the file that `second` still
    // holds.
    third.release();  // holds nothing, so leaves the lock of `second` alone
    EXPECT_TRUE(fs::exists(runtime_ / "kiv-:0.lock"));
}

// The race that removing the file opens: a process that opened the old file before the holder
// removed it must not lock that file, which no path names any more.
TEST_F(InstanceLock, ALockFileRemovedAfterItWasOpenedIsNotTheLock) {
    const fs::path path = runtime_ / "kiv-:0.lock";
    // The case itself opens the file before any instance exists, then takes away its name and
    // locks it.
    const int stale = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(stale, 0);
    fs::remove(path);
    // `flock` belongs to the open file, so this lock stays on the nameless file. Only an instance
    // that creates a new file at the path and locks that file can win here.
    ASSERT_EQ(flock(stale, LOCK_EX | LOCK_NB), 0);  // a stale lock on the removed file
    SingleInstance first(":0"), second(":0");
    EXPECT_FALSE(first.anotherRuns());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(second.anotherRuns());
    close(stale);
}

// One row of the scope table: display name, host window id, and the scope string expected from
// them.
struct ScopeCase {
    const char* display;
    X11WindowId window;
    const char* scope;
};

// A zero window gives the display alone. A nonzero window adds "-window-0x" and the id in hex. An
// empty display becomes "no-display".
TEST(InstanceScope, IsTheDisplayAndTheHostWindow) {
    const ScopeCase cases[] = {
        {":0", 0, ":0"},
        {":1", 0x400008, ":1-window-0x400008"},
        {"wayland:wayland-1", 0, "wayland:wayland-1"},
        {"", 0, "no-display"},
    };
    for (const ScopeCase& c : cases) EXPECT_EQ(InstanceScope(c.display, c.window), c.scope);
}

// The screen after the dot and a "unix" host are dropped, so ":0.1" shares the lock of ":0". A
// named host such as localhost stays part of the scope.
TEST(InstanceScope, OneXDisplayHowEverItIsSpelt) {
    const std::pair<const char*, const char*> cases[] = {
        {":0", ":0"},
        {":0.1", ":0"},
        {"unix:3", ":3"},
        {"unix:3.0", ":3"},
        {"localhost:10.0", "localhost:10"},
    };
    for (const auto& [display, scope] : cases) EXPECT_EQ(X11DisplayScope(display), scope);
}

// The runtime folder prefix is stripped whether or not it ends in '/'. A socket outside that
// folder keeps its whole path after "wayland:".
TEST(InstanceScope, OneWaylandDisplayHowEverItIsSpelt) {
    EXPECT_EQ(WaylandDisplayScope("/run/user/7/wayland-1", "/run/user/7"), "wayland:wayland-1");
    EXPECT_EQ(WaylandDisplayScope("/run/user/7/wayland-1", "/run/user/7/"), "wayland:wayland-1");
    EXPECT_EQ(WaylandDisplayScope("/tmp/compositor", "/run/user/7"), "wayland:/tmp/compositor");
}

}  // namespace
}  // namespace kiv::qt::testing
