#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    TempFolder temp_{"files"};
    const fs::path dir_ = temp_.Path();
};

TEST_F(FilesTest, MissingFilesAndFoldersRaiseTheirErrors) {
    EXPECT_EQ(ErrorOf([&] { OpenInput(Path("missing.dat")); }), Err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { OpenInput(""); }), Err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { OpenOutput(Path("no/such/folder.dat")); }), Err::PathNotFound);
}

// The run-time error a reading raises, run apart so that one that waits
// for good fails the test: after five seconds a writer opens every FIFO of
// the folder, which lets an opening that waits for one go on.
int ErrorWithin(const std::function<void()>& read, const fs::path& folder) {
    auto done = std::async(std::launch::async, [&] { return ErrorOf(read); });
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return done.get();
    ADD_FAILURE() << "the reading waits";
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_fifo()) {
            const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    done.wait();
    return -1;
}

// Only regular files are read: a FIFO, a device and a folder standing where
// a project file should are refused at once with error 75 naming them, by
// every way the program opens a file; none waits for a writer.
TEST_F(FilesTest, OnlyRegularFilesAreReadAndNothingWaitsToOpen) {
    ASSERT_EQ(::mkfifo(Path("wall1.tmp").c_str(), 0600), 0);
    fs::create_directories(Path("wall1.dat"));
    std::ofstream(Path("wall1.fem"), std::ios::binary) << "1 2 3";
    for (const std::string& path : {Path("wall1.tmp"), Path("wall1.dat"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorWithin([&] { OpenInput(path); }, dir_), Err::PathFileAccess);
        EXPECT_EQ(ErrorWithin([&] { NumberScanner in(path); }, dir_), Err::PathFileAccess);
        EXPECT_EQ(ErrorWithin([&] { ReadWholeFile(path); }, dir_), Err::PathFileAccess);
        EXPECT_FALSE(FileExists(path));
        int error = 0;
        EXPECT_EQ(TryOpenRegularFile(path, &error), -1);
        EXPECT_EQ(error, Err::PathFileAccess);
    }
    try {
        OpenInput(Path("wall1.tmp"));
    } catch (const RunTimeError& e) {
        EXPECT_EQ(RunTimeErrorText(e), "Error Number =  75\rPath/File access error\rwall1.tmp");
    }
    // A file stamped and then replaced by a FIFO is not read back.
    FileStamp stamp;
    {
        NumberScanner in(Path("wall1.fem"));
        stamp = in.Stamp();
    }
    fs::remove(Path("wall1.fem"));
    ASSERT_EQ(::mkfifo(Path("wall1.fem").c_str(), 0600), 0);
    std::string bytes;
    auto range = std::async(std::launch::async, [&] { return ReadFileRange(Path("wall1.fem"), stamp, 0, 1, bytes); });
    ASSERT_EQ(range.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the reading back waits";
    EXPECT_FALSE(range.get());

    // A regular file, and a link to one, read as before.
    std::ofstream(Path("wall1.sre"), std::ios::binary) << "4 5";
    fs::create_symlink(Path("wall1.sre"), Path("wall1.dis"));
    EXPECT_EQ(ReadWholeFile(Path("wall1.dis")), "4 5");
    NumberScanner linked(Path("wall1.dis"));
    EXPECT_EQ(linked.Number(), 4);
    EXPECT_EQ(ErrorOf([&] { OpenInput(Path("wall1.none")); }), Err::FileNotFound);
}

// Messages name the file of an error, so every error here carries it; a
// staged file is known to the user by its target's name, not the temporary one.
TEST_F(FilesTest, ErrorsCarryTheirFile) {
    auto pathOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const RunTimeError& e) {
            return e.Path();
        }
        return std::string("no error");
    };
    EXPECT_EQ(pathOf([&] { OpenInput(Path("wall1.wk5")); }), Path("wall1.wk5"));
    EXPECT_EQ(pathOf([&] { OpenOutput(Path("no/wall1.dat")); }), Path("no/wall1.dat"));
    fs::create_directories(Path("wall1.tmp"));
    EXPECT_EQ(pathOf([&] { OpenInput(Path("wall1.tmp")); }), Path("wall1.tmp"));
    EXPECT_EQ(pathOf([&] { StagedFiles().Open(Path("no/wall1.stp")); }), Path("no/wall1.stp"));
    fs::create_directories(Path("wall1.dat.prev/x"));
    OpenOutput(Path("wall1.dat")) << "old";
    EXPECT_EQ(pathOf([&] {
        StagedFiles staged;
        staged.Open(Path("wall1.dat")) << "new";
        staged.Commit();
    }), Path("wall1.dat"));
}

TEST_F(FilesTest, StagedFilesReplaceTheirTargetsOnlyTogether) {
    {
        auto out = OpenOutput(Path("a.dat"));
        out << "old a";
    }
    {
        StagedFiles staged;
        staged.Open(Path("a.dat")) << "new a";
        staged.Open(Path("b.dat")) << "new b";
        // abandoned: no Commit
    }
    EXPECT_EQ(ReadWholeFile(Path("a.dat")), "old a");
    EXPECT_FALSE(FileExists(Path("b.dat")));
    EXPECT_FALSE(FileExists(Path("a.dat.part")));
    {
        StagedFiles staged;
        staged.Open(Path("a.dat")) << "new a";
        staged.Open(Path("b.dat")) << "new b";
        staged.Commit();
    }
    EXPECT_EQ(ReadWholeFile(Path("a.dat")), "new a");
    EXPECT_EQ(ReadWholeFile(Path("b.dat")), "new b");
}

TEST_F(FilesTest, StagedFilesPutTheOldTargetsBackWhenARenameFails) {
    OpenOutput(Path("a.dat")) << "old a";
    OpenOutput(Path("b.dat")) << "old b";
    // b.dat cannot step aside: a folder with something in it holds its place.
    fs::create_directories(Path("b.dat.prev"));
    OpenOutput(Path("b.dat.prev/x")) << "x";
    {
        StagedFiles staged;
        staged.Open(Path("a.dat")) << "new a";
        staged.Open(Path("b.dat")) << "new b";
        EXPECT_EQ(ErrorOf([&] { staged.Commit(); }), Err::PathFileAccess);
    }
    EXPECT_EQ(ReadWholeFile(Path("a.dat")), "old a");
    EXPECT_EQ(ReadWholeFile(Path("b.dat")), "old b");
    EXPECT_FALSE(FileExists(Path("a.dat.prev")));
    EXPECT_FALSE(FileExists(Path("a.dat.part")));
    EXPECT_FALSE(FileExists(Path("b.dat.part")));
}

// A target removed with the set goes only when the set is put in place: an
// abandoned set or a commit that fails leaves it, a commit removes it.
TEST_F(FilesTest, StagedFilesRemoveATargetOnlyWithTheCommit) {
    OpenOutput(Path("a.dat")) << "old a";
    OpenOutput(Path("a.old")) << "old copy";
    {
        StagedFiles staged;
        staged.Open(Path("a.dat")) << "new a";
        staged.Remove(Path("a.old"));
        staged.Remove(Path("never.old"));
    }
    EXPECT_EQ(ReadWholeFile(Path("a.old")), "old copy");
    fs::create_directories(Path("b.dat"));  // a folder is not replaced: the commit fails after a.old stepped aside
    {
        StagedFiles staged;
        staged.Remove(Path("a.old"));
        staged.Open(Path("a.dat")) << "new a";
        staged.Open(Path("b.dat")) << "new b";
        EXPECT_EQ(ErrorOf([&] { staged.Commit(); }), Err::PathFileAccess);
    }
    EXPECT_EQ(ReadWholeFile(Path("a.old")), "old copy");
    EXPECT_EQ(ReadWholeFile(Path("a.dat")), "old a");
    fs::remove(Path("b.dat"));
    {
        StagedFiles staged;
        staged.Open(Path("a.dat")) << "new a";
        staged.Remove(Path("a.old"));
        staged.Remove(Path("never.old"));
        staged.Commit();
    }
    EXPECT_EQ(ReadWholeFile(Path("a.dat")), "new a");
    for (const char* gone : {"a.old", "a.old.prev", "never.old", "a.dat.prev"}) EXPECT_FALSE(fs::exists(Path(gone))) << gone;
}

// The file system's moves, but for those a case makes fail (a folder that
// turned read-only half-way, a file another program holds).
StagedFiles::Moves FailingMoves(std::function<bool(const std::string& from, const std::string& to)> renameFails,
                                std::function<bool(const std::string& path)> removeFails) {
    StagedFiles::Moves moves = StagedFiles::FileSystemMoves();
    return {[renameFails, rename = moves.Rename](const std::string& from, const std::string& to) {
                return renameFails(from, to) ? std::make_error_code(std::errc::permission_denied) : rename(from, to);
            },
            [removeFails, remove = moves.Remove](const std::string& path) {
                return removeFails(path) ? std::make_error_code(std::errc::permission_denied) : remove(path);
            }};
}

// A set of three (a and b with earlier files, c new) whose last file cannot
// be put in place: the earlier files go back, and what cannot go back is
// named with where its earlier content is, in place of the line that says
// the earlier files are kept, which is shown only when it is true.
TEST_F(FilesTest, StagedFilesSayWhichEarlierFilesTheyCouldNotPutBack) {
    const auto named = [&](const std::string& path, const char* name) { return path == Path(name); };
    const struct Case {
        const char* Name;
        std::function<bool(const std::string&, const std::string&)> RenameFails;
        std::function<bool(const std::string&)> RemoveFails;
        std::map<std::string, std::string> Files;  // what is left, by name; "" for none
        const char* Left;                          // the report's lines on the files
    } cases[] = {
        {"everything put back",
         [&](const std::string& from, const std::string&) { return named(from, "b.dat.part"); },
         [](const std::string&) { return false; },
         {{"a.dat", "old a"}, {"b.dat", "old b"}, {"c.dat", ""}, {"a.dat.prev", ""}, {"b.dat.prev", ""}},
         "前のファイルはそのまま残っています。"},
        {"nothing put back",
         [&](const std::string& from, const std::string&) {
             return named(from, "b.dat.part") || from.ends_with(".prev");
         },
         [&](const std::string& path) { return named(path, "c.dat"); },
         {{"a.dat", "new a"}, {"a.dat.prev", "old a"}, {"b.dat", ""}, {"b.dat.prev", "old b"}, {"c.dat", "new c"}},
         "次のファイルは前のとおりに戻せませんでした。"
         "\rc.dat は前にはなかったファイルで、新しい内容のまま残っています。"
         "\ra.dat は新しい内容のままです。前のファイルは a.dat.prev として残っています。"
         "\rb.dat はありません。前のファイルは b.dat.prev として残っています。"},
        {"one earlier file not put back",
         [&](const std::string& from, const std::string&) { return named(from, "b.dat.part") || named(from, "a.dat.prev"); },
         [](const std::string&) { return false; },
         {{"a.dat", "new a"}, {"a.dat.prev", "old a"}, {"b.dat", "old b"}, {"c.dat", ""}},
         "次のファイルは前のとおりに戻せませんでした。"
         "\ra.dat は新しい内容のままです。前のファイルは a.dat.prev として残っています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* name : {"a.dat", "b.dat", "c.dat", "a.dat.prev", "b.dat.prev"}) fs::remove(Path(name));
        OpenOutput(Path("a.dat")) << "old a";
        OpenOutput(Path("b.dat")) << "old b";
        ScriptedPlatform platform;
        RunWithRunTimeErrorTrap(platform, [&] {
            StagedFiles staged(FailingMoves(c.RenameFails, c.RemoveFails));
            staged.Open(Path("a.dat")) << "new a";
            staged.Open(Path("c.dat")) << "new c";
            staged.Open(Path("b.dat")) << "new b";
            staged.Commit();
        });
        EXPECT_EQ(platform.OnlyMessage(), std::string("Error Number =  75\rPath/File access error\rb.dat\r"
                                                      "このフォルダにはファイルを書き込めませんでした。\r") +
                                              c.Left + "\r書き込めるフォルダを選ぶか、フォルダの書き込み許可を確かめてください。");
        for (const auto& [name, content] : c.Files) {
            if (content.empty())
                EXPECT_FALSE(fs::exists(Path(name))) << name;
            else
                EXPECT_EQ(ReadWholeFile(Path(name)), content) << name;
        }
        for (const char* name : {"a.dat.part", "b.dat.part", "c.dat.part"}) EXPECT_FALSE(fs::exists(Path(name))) << name;
    }
}

TEST_F(FilesTest, ExecutableFolderHoldsThisTest) {
    EXPECT_TRUE(fs::is_directory(ExecutableFolder()));
    EXPECT_EQ(JoinPath("/a/b", "c.dat"), "/a/b/c.dat");
    EXPECT_EQ(JoinPath("/a/b/", "c.dat"), "/a/b/c.dat");
}

}  // namespace
