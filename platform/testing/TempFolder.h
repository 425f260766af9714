// A folder of the running test's own under the system's temporary folder,
// empty when made and removed with everything in it when done.  Its name
// holds the process and the test, so tests run side by side never share one.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests
        path_ = std::filesystem::temp_directory_path() /
                ("tsa_" + prefix + "_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
