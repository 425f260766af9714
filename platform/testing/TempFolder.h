// A folder of the running test's own under the system's temporary folder,
// empty when made and removed with everything in it when done.  Its name
// holds the process and the test, so tests run side by side never share one.
#pragma once

#include "ScopedFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : folder_(NameOf(prefix)) {}

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    static std::string NameOf(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests
        return "tsa_" + prefix + "_" + std::to_string(::getpid()) + "_" + test;
    }

    ScopedFolder folder_;
};
