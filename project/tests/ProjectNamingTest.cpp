/*
 * Checks how a project gets its name from a file dialog. The chosen path loses its last four
 * characters and becomes ProjectBase, while ProjectFile keeps the full path in the cases that
 * store it. EnsureProject asks only when ProjectBase is empty; NameNewProject and NameOpenProject
 * ask regardless. A scripted platform supplies the answers, which must be queued before the call,
 * and records each dialog for inspection.
 */
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

#include <gtest/gtest.h>

namespace {

// The cut is by count and does not look for a dot. "/work/d.a" has nine characters and keeps the
// first five, "/work"; "/a.b" has exactly four and leaves an empty base, which is no error.
TEST(DeriveProjectBase, DropsTheLastFourCharacters) {
    struct Case {
        const char* path;
        const char* base;
    } cases[] = {
        {"/work/dam1.dat", "/work/dam1"},
        {"/work/dam1.cst", "/work/dam1"},
        {"/work/dam1", "/work/"},          // no extension: the folder with its closing slash
        {"/work/d.a", "/work"},            // a shorter extension takes a character of the name
        {"/作業/ダム１.dat", "/作業/ダム１"},
        {"/作業/ダム堤体", "/作業/"},      // Japanese characters count one each, not three bytes
        {"/a.b", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DeriveProjectBase(c.path), c.base) << c.path;
    // Fewer than four characters is an error. "ダム" is two characters but six bytes in UTF-8, so a
    // check on the byte length would let it through.
    for (const char* tooShort : {"", "a", "/ab", "ダム"}) {
        try {
            DeriveProjectBase(tooShort);
            ADD_FAILURE() << "no error for " << tooShort;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::InvalidCall) << tooShort;
        }
    }
}

TEST(EnsureProject, AsksOnlyWhileNoProjectIsNamed) {
    ProgramData Data;
    ScriptedPlatform platform;
    platform.AnswerFile("/work/dam1.tmp");
    EnsureProject(Data, platform, "デ－タ(*.tmp)|*.tmp", FileDialogKind::Open);
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.tmp)|*.tmp");
    EXPECT_EQ(Data.ProjectBase, "/work/dam1");
    EXPECT_EQ(Data.ProjectFile, "/work/dam1.tmp");

    // No answer is queued for this call, because it must return before any dialog opens.
    EnsureProject(Data, platform, "デ－タ(*.dat)|*.dat", FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs.size(), 1u) << "a named project is not asked for again";
    EXPECT_EQ(platform.CurrentFilter(), "デ－タ(*.tmp)|*.tmp") << "nor is the filter given";
}

TEST(EnsureProject, SaveDialogLeavesProjectFileAndKeepsTheFilter) {
    ProgramData Data;
    // An old path is set so that the test can tell "left alone" from "cleared". A save through
    // EnsureProject changes only ProjectBase.
    Data.ProjectFile = "/old/x.dat";
    ScriptedPlatform platform;
    platform.AnswerFile("/work/dam2.sdt");
    // Without a filter argument the platform keeps the one it already had, here its start filter.
    EnsureProject(Data, platform, std::nullopt, FileDialogKind::Save);
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Save);
    EXPECT_EQ(platform.FileDialogs[0].Filter, Platform::StartFilter);
    EXPECT_EQ(Data.ProjectBase, "/work/dam2");
    EXPECT_EQ(Data.ProjectFile, "/old/x.dat");
}

TEST(EnsureProject, CancelNamesNothing) {
    ProgramData Data;
    ScriptedPlatform platform;
    // Cancelling raises an error instead of returning, so the caller's remaining steps are skipped
    // and both names stay empty.
    platform.CancelFile();
    try {
        EnsureProject(Data, platform, std::nullopt, FileDialogKind::Open);
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::Cancelled);
    }
    EXPECT_TRUE(Data.ProjectBase.empty());
    EXPECT_TRUE(Data.ProjectFile.empty());
}

TEST(NameProject, NewAndOpenAskEvenWithAProjectNamed) {
    ProgramData Data;
    Data.ProjectBase = "/work/old";
    ScriptedPlatform platform;
    platform.AnswerFile("/work/new.dat");
    // Although this is a save dialog too, ProjectFile is set here, unlike in EnsureProject.
    NameNewProject(Data, platform);
    EXPECT_EQ(platform.FileDialogs.back().Request.Title, "新規ファイルのファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs.back().Request.Kind, FileDialogKind::Save);
    EXPECT_EQ(Data.ProjectFile, "/work/new.dat");
    EXPECT_EQ(Data.ProjectBase, "/work/new");

    platform.AnswerFile("/wx");  // too short to leave a base
    EXPECT_THROW(NameOpenProject(Data, platform), RunTimeError);
    EXPECT_EQ(platform.FileDialogs.back().Request.Kind, FileDialogKind::Open);
    // The path is stored before the base is derived, so after this error the two fields belong to
    // different projects: ProjectFile is new and ProjectBase is still the old one.
    EXPECT_EQ(Data.ProjectFile, "/wx");
    EXPECT_EQ(Data.ProjectBase, "/work/new") << "the base keeps its value";
}

}  // namespace
