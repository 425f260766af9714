#include "platform/FileStamps.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A window's files are "changed" by every way a run or the user replaces
// one, and by nothing else.  The time stamps are set by hand: writes within
// one tick of the file system's clock have the same time.
TEST(FileStamps, ChangedByEveryReplacementAndByNothingElse) {
    TempFolder temp("stamp");
    const fs::path file = temp.Path() / "p.tmp";
    const fs::file_time_type then = fs::file_time_type::clock::now() - std::chrono::hours(1);

    struct Case {
        const char* What;
        std::function<void()> Do;
        bool Changed;
    };
    const Case cases[] = {
        {"nothing done", [] {}, false},
        {"read again", [&] { std::ifstream in(file); std::string s; in >> s; }, false},
        {"the same bytes written anew, later", [&] { Write(file, "12345"); fs::last_write_time(file, then + std::chrono::seconds(1)); }, true},
        {"other bytes of the same size at the same time", [&] { Write(file, "54321"); fs::last_write_time(file, then); }, false},
        {"longer, at the same time", [&] { Write(file, "123456"); fs::last_write_time(file, then); }, true},
        {"removed", [&] { fs::remove(file); }, true},
        {"a folder in its place", [&] { fs::remove(file); fs::create_directory(file); }, true},
        {"replaced by a renamed copy, same bytes and time", [&] {
             const fs::path copy = file.string() + ".new";
             Write(copy, "12345");
             fs::last_write_time(copy, then);
             fs::rename(copy, file);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(file);
        Write(file, "12345");
        fs::last_write_time(file, then);
        FileStamps stamps;
        stamps.Take(file.string());
        EXPECT_TRUE(stamps.Holds(file.string()));
        c.Do();
        EXPECT_EQ(stamps.Changed(), c.Changed);
    }

    // A file missing when it was read changes when it appears.
    fs::remove_all(file);
    FileStamps missing;
    missing.Take(file.string());
    EXPECT_FALSE(missing.Changed());
    Write(file, "1");
    EXPECT_TRUE(missing.Changed());
}

}  // namespace
