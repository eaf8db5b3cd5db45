// The Linux program's instance lock: per scope, private to the user, and never planted.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/SingleInstance.h"
#include "tests/TemporaryFolder.h"

namespace kiv::testing {
namespace {

namespace fs = std::filesystem;

class InstanceLock : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        if (saved) saved_ = saved;
        runtime_ = MakeTemporaryFolder("kiv-lock-test-");
        fs::permissions(runtime_, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        fs::remove_all(runtime_);
    }

    fs::path runtime_;
    std::string saved_;
};

TEST_F(InstanceLock, SecondInstanceOfAScopeFindsTheFirst) {
    SingleInstance first(":0"), second(":0"), otherDisplay(":1"), host(":0-window-0x9");
    EXPECT_FALSE(first.anotherRuns());
    EXPECT_FALSE(first.anotherRuns());  // asking again does not find itself
    EXPECT_TRUE(second.anotherRuns());
    EXPECT_FALSE(otherDisplay.anotherRuns());
    EXPECT_FALSE(host.anotherRuns());
    EXPECT_TRUE(fs::exists(runtime_ / "kiv-:0.lock"));
}

TEST_F(InstanceLock, ARuntimeDirectoryOthersMayEnterIsNotUsed) {
    const fs::path fallback = "/tmp/kiv-" + std::to_string(getuid());
    const bool hadFallback = fs::exists(fallback);
    fs::permissions(runtime_,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    SingleInstance first(":7");
    EXPECT_FALSE(first.anotherRuns());
    EXPECT_FALSE(fs::exists(runtime_ / "kiv-:7.lock"));
    EXPECT_TRUE(fs::exists(fallback / "kiv-:7.lock"));
    if (hadFallback)
        fs::remove(fallback / "kiv-:7.lock");
    else
        fs::remove_all(fallback);
}

struct ScopeCase {
    const char* display;
    unsigned long window;
    const char* scope;
};

TEST(InstanceScope, IsTheDisplayWithoutScreenAndTheHostWindow) {
    const ScopeCase cases[] = {
        {":0", 0, ":0"},
        {":0.1", 0, ":0"},
        {"localhost:10.0", 0, "localhost:10"},
        {":1", 0x400008, ":1-window-0x400008"},
        {nullptr, 0, "no-display"},
        {"", 0, "no-display"},
    };
    for (const ScopeCase& c : cases)
        EXPECT_EQ(InstanceScope(c.display, c.window), c.scope) << (c.display ? c.display : "null");
}

}  // namespace
}  // namespace kiv::testing
