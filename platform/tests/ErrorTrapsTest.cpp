#include "platform/ErrorTraps.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogTrap, ShowsTheMessageOfEachKindOfFailure) {
    struct Case {
        const char* name;
        std::function<void()> failure;
        const char* text;
        const char* title;
    } cases[] = {
        {"cancel", [] { throw RunTimeError(Err::Cancelled); }, "ファイルを選んでください。", "ファイルエラ－"},
        {"missing file", [] { throw RunTimeError(Err::FileNotFound); }, "ファイルが見つかりません。",
         "ファイルエラ－"},
        {"other error", [] { throw RunTimeError(Err::InputPastEnd); },
         "Error Number =  62\rInput past end of file", ""},
        {"refusal", [] { throw UserMessageError("リフトがありません。", "計算エラ－"); }, "リフトがありません。",
         "計算エラ－"},
    };
    for (const auto& c : cases) {
        ScriptedPlatform platform;
        platform.SetBusy(true);
        EXPECT_FALSE(RunWithFileDialogTrap(platform, c.failure)) << c.name;
        ASSERT_EQ(platform.Messages.size(), 1u) << c.name;
        EXPECT_EQ(platform.Messages[0].Text, c.text) << c.name;
        EXPECT_EQ(platform.Messages[0].Title, c.title) << c.name;
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation) << c.name;
        EXPECT_FALSE(platform.Busy) << c.name << ": the pointer is restored";
    }
}

TEST(RunTimeErrorTrap, ShowsNumberAndDescription) {
    ScriptedPlatform platform;
    EXPECT_FALSE(RunWithRunTimeErrorTrap(platform, [] { throw RunTimeError(Err::FileNotFound); }));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found");
    ScriptedPlatform quiet;
    EXPECT_TRUE(RunWithRunTimeErrorTrap(quiet, [] {}));
    EXPECT_TRUE(quiet.Messages.empty());
}

TEST(FileDialog, RemembersTheLastFilterAndRaisesCancel) {
    ScriptedPlatform platform;
    platform.AnswerFile("/tmp/a.dat");
    platform.AnswerFile("/tmp/b.txt");
    platform.CancelFile();
    EXPECT_EQ(platform.FileDialog({FileDialogKind::Save, "t", std::nullopt, "", ""}), "/tmp/a.dat");
    EXPECT_EQ(platform.FileDialog({FileDialogKind::Open, "t", "テキスト(*.txt)|*.txt", "", ""}), "/tmp/b.txt");
    try {
        platform.FileDialog({FileDialogKind::Open, "t", std::nullopt, "", ""});
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::Cancelled);
    }
    ASSERT_EQ(platform.FileDialogs.size(), 3u);
    EXPECT_EQ(platform.FileDialogs[0].Filter, Platform::StartFilter);
    EXPECT_EQ(platform.FileDialogs[1].Filter, "テキスト(*.txt)|*.txt");
    EXPECT_EQ(platform.FileDialogs[2].Filter, "テキスト(*.txt)|*.txt");
}

}  // namespace
