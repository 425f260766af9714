#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

TEST_F(FilesTest, ExecutableFolderHoldsThisTest) {
    EXPECT_TRUE(fs::is_directory(ExecutableFolder()));
    EXPECT_EQ(JoinPath("/a/b", "c.dat"), "/a/b/c.dat");
    EXPECT_EQ(JoinPath("/a/b/", "c.dat"), "/a/b/c.dat");
}

}  // namespace
