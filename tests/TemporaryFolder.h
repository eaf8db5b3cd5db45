#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kiv::testing {

// A new folder only this process can have made, named after the running case so that a
// leftover says where it came from: ctest runs the cases as parallel processes.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One path component: a parameterized case's name holds a '/'.
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '-');
    std::string path =
        (std::filesystem::temp_directory_path() / (prefix + name + "-XXXXXX")).string();
    if (!::mkdtemp(path.data())) ADD_FAILURE() << "cannot make " << path;
    return path;
}

}  // namespace kiv::testing
