// A folder of the running test's own under the system's temporary folder,
// empty when made and removed with everything in it when done.  Its name
// holds the process and the test, so tests run side by side never share one.
// With TSA_KEEP_FOLDERS set, a copy of it is left in that folder when done,
// named after the test without the process, so that the files two builds
// write in the same test can be compared byte for byte.
#pragma once

#include "ScopedFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : keptName_(KeptNameOf(prefix)), folder_(NameOf(prefix)) {}
    ~TempFolder() {
        const char* keep = std::getenv("TSA_KEEP_FOLDERS");
        if (!keep || !*keep) return;
        // A test with two folders of one prefix keeps both, in the order made.
        std::filesystem::path target = std::filesystem::path(keep) / keptName_;
        for (int n = 2; std::filesystem::exists(target); ++n)
            target = std::filesystem::path(keep) / (keptName_ + "_" + std::to_string(n));
        std::error_code ignored;
        std::filesystem::create_directories(target, ignored);
        std::filesystem::copy(folder_.Path(), target, std::filesystem::copy_options::recursive, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests
        return test;
    }
    static std::string NameOf(const std::string& prefix) {
        return "tsa_" + prefix + "_" + std::to_string(::getpid()) + "_" + TestName();
    }
    static std::string KeptNameOf(const std::string& prefix) { return prefix + "_" + TestName(); }

    std::string keptName_;
    ScopedFolder folder_;
};
