#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
