/*
 * Checks how run-time errors reach the user. A trap runs a piece of work, turns an error thrown
 * from it into one message box on the platform, and returns whether the work went through.
 * ReadingFile sits further in: it lets the error pass on but adds the file being read, which the
 * traps can then name in their text. The scripted platform takes its dialog answers beforehand and
 * records each box and dialog shown, so the tests read the outcome from those records.
 */
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/TextIO.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <sstream>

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
        {"missing file named", [] { throw RunTimeError::OfFile(Err::FileNotFound, "/home/u/work/wall1.wk5"); },
         "ファイルが見つかりません。\rwall1.wk5", "ファイルエラ－"},
        {"other error", [] { throw RunTimeError(Err::InputPastEnd); },
         "Error Number =  62\rInput past end of file", ""},
        {"other error of a file", [] { throw RunTimeError::OfFile(Err::InputPastEnd, "wall1.wk8"); },
         "Error Number =  62\rInput past end of file\rwall1.wk8", ""},
        {"other error at a line of a file", [] { throw RunTimeError::OfFile(Err::BadRecordNumber, "/p/wall1.tmp", 19); },
         "Error Number =  63\rBad record number\rwall1.tmp の 19 行目", ""},
        {"missing file at no line", [] { throw RunTimeError::OfFile(Err::FileNotFound, "/p/wall1.tmp", 0); },
         "ファイルが見つかりません。\rwall1.tmp", "ファイルエラ－"},
        {"refusal", [] { throw UserMessageError("リフトがありません。", "計算エラ－"); }, "リフトがありません。",
         "計算エラ－"},
    };
    for (const auto& c : cases) {
        ScriptedPlatform platform;
        // Set busy first, or the check at the end of the loop would hold even if the trap never
        // touched the pointer.
        platform.SetBusy(true);
        EXPECT_FALSE(RunWithFileDialogTrap(platform, c.failure)) << c.name;
        // Stops the test here if no box was shown, since the lines below read the first one.
        ASSERT_EQ(platform.Messages.size(), 1u) << c.name;
        EXPECT_EQ(platform.Messages[0].Text, c.text) << c.name;
        EXPECT_EQ(platform.Messages[0].Title, c.title) << c.name;
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation) << c.name;
        EXPECT_FALSE(platform.Busy) << c.name << ": the pointer is restored";
    }
}

TEST(RunTimeErrorTrap, ShowsNumberAndDescription) {
    ScriptedPlatform platform;
    // This trap has no special text for a missing file: the error that the file dialog trap words
    // for the user shows here as number 53 with its description.
    EXPECT_FALSE(RunWithRunTimeErrorTrap(platform, [] { throw RunTimeError(Err::FileNotFound); }));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found");
    ScriptedPlatform named;
    EXPECT_FALSE(RunWithRunTimeErrorTrap(named, [] { throw RunTimeError::OfFile(Err::FileNotFound, "/p/wall1.dat"); }));
    EXPECT_EQ(named.OnlyMessage(), "Error Number =  53\rFile not found\rwall1.dat");
    ScriptedPlatform quiet;
    // Work that throws nothing gives true and shows no box.
    EXPECT_TRUE(RunWithRunTimeErrorTrap(quiet, [] {}));
    EXPECT_TRUE(quiet.Messages.empty());
}

// A reader's error about no file of its own is about the file being read;
// one that names its file keeps it.
TEST(ReadingFile, NamesTheFileAnErrorCameFrom) {
    // Gives the path carried by the error that leaves ReadingFile, or a telling text if its number
    // changed or nothing was thrown, so one comparison covers all three outcomes.
    auto pathOf = [](const std::function<void()>& f) {
        try {
            ReadingFile("/p/wall1.wk8", f);
        } catch (const RunTimeError& e) {
            return e.Number() == Err::InputPastEnd ? e.Path() : "wrong number";
        }
        return std::string("no error");
    };
    EXPECT_EQ(pathOf([] { throw RunTimeError(Err::InputPastEnd); }), "/p/wall1.wk8");
    EXPECT_EQ(pathOf([] { throw RunTimeError::OfFile(Err::InputPastEnd, "/p/wall1.wk5"); }), "/p/wall1.wk5");
    // The result of the work is handed through when nothing is thrown.
    EXPECT_EQ(ReadingFile("/p/wall1.wk8", [] { return 7; }), 7);
}

// An item that is no number, met by a strict reader, stays one when its
// file is named, so that a command can tell the user which item of which
// file to mend; a mismatch of any other kind is not one.
TEST(ReadingFile, KeepsAnItemThatIsNoNumberTold) {
    // Returns a copy of the error, so that several of its properties can be checked after the
    // catch; number 0 stands for nothing thrown.
    const auto caught = [](const std::function<void()>& f) {
        try {
            ReadingFile("/p/wall1.dat", f);
        } catch (const RunTimeError& e) {
            return e;
        }
        return RunTimeError(0);
    };
    const RunTimeError item = caught([] {
        std::istringstream in(" 3\r\n 3B\r\n");
        FreeFormatReader reader(in);
        reader.SetStrict(true);
        reader.Number();
        reader.Number();
    });
    EXPECT_TRUE(item.IsNotANumber());
    EXPECT_EQ(item.Number(), Err::TypeMismatch);
    EXPECT_EQ(item.Description(), "2 行目の「3B」が数値ではありません");
    EXPECT_EQ(item.Path(), "/p/wall1.dat");
    // The number is the same as for the item above, so the number alone cannot tell the two apart;
    // nor does a description of its own make a mismatch count as such an item.
    const RunTimeError other = caught([] { throw RunTimeError(Err::TypeMismatch); });
    EXPECT_EQ(other.Number(), Err::TypeMismatch);
    EXPECT_FALSE(other.IsNotANumber());
    EXPECT_FALSE(caught([] { throw RunTimeError(Err::TypeMismatch, "a text of its own"); }).IsNotANumber());
}

TEST(FileDialog, RemembersTheLastFilterAndRaisesCancel) {
    ScriptedPlatform platform;
    // Answers are used in the order they are queued, one for each dialog, so all three stand ready
    // before the first call.
    platform.AnswerFile("/tmp/a.dat");
    platform.AnswerFile("/tmp/b.txt");
    platform.CancelFile();
    EXPECT_EQ(platform.FileDialog({FileDialogKind::Save, "t", std::nullopt, "", ""}), "/tmp/a.dat");
    EXPECT_EQ(platform.FileDialog({FileDialogKind::Open, "t", "テキスト(*.txt)|*.txt", "", ""}), "/tmp/b.txt");
    try {
        // With no filter given, this dialog takes over the one from the dialog before it; the
        // first, having none before it, gets StartFilter.
        platform.FileDialog({FileDialogKind::Open, "t", std::nullopt, "", ""});
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::Cancelled);
    }
    // The cancelled dialog is recorded too, with the filter it was opened with.
    ASSERT_EQ(platform.FileDialogs.size(), 3u);
    EXPECT_EQ(platform.FileDialogs[0].Filter, Platform::StartFilter);
    EXPECT_EQ(platform.FileDialogs[1].Filter, "テキスト(*.txt)|*.txt");
    EXPECT_EQ(platform.FileDialogs[2].Filter, "テキスト(*.txt)|*.txt");
}

// While a SayEachOnce lives, a box shown once (the same text, icon and
// title) is not shown again; any other box is; an inner one leaves the
// outer in force; after it every box shows again.
TEST(SayEachOnce, ShowsEachBoxOnceWhileItLives) {
    ScriptedPlatform platform;
    {
        // The guard works for the length of this block, so its end matters: the box after the
        // block must show again.
        const SayEachOnce once(platform);
        platform.MsgBox("結果ファイルは別のモデルのものです。", MsgIcon::Exclamation);
        platform.MsgBox("結果ファイルは別のモデルのものです。", MsgIcon::Exclamation);
        // A different icon makes this another box, as a different title does for the next one,
        // though the text is the same.
        platform.MsgBox("結果ファイルは別のモデルのものです。", MsgIcon::Critical);
        platform.MsgBox("結果ファイルは別のモデルのものです。", MsgIcon::Exclamation, "ファイルエラ－");
        {
            const SayEachOnce inner(platform);
            platform.MsgBox("別の文");
        }
        // Already shown while the inner guard lived, and still held back now: the outer one knows
        // of that box and outlasts the inner one's end.
        platform.MsgBox("別の文");
        EXPECT_FALSE(RunWithFileDialogTrap(platform, [] { throw RunTimeError(Err::FileNotFound); }));
        // The second failure shows no box, yet the trap still returns false, so a caller learns of
        // it all the same.
        EXPECT_FALSE(RunWithFileDialogTrap(platform, [] { throw RunTimeError(Err::FileNotFound); }));
    }
    platform.MsgBox("別の文");
    // Nine boxes were asked for and six shown: the repeated first text, the repeat after the inner
    // block and the second missing file are held back.
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{
                                           "結果ファイルは別のモデルのものです。",
                                           "結果ファイルは別のモデルのものです。",
                                           "結果ファイルは別のモデルのものです。",
                                           "別の文",
                                           "ファイルが見つかりません。",
                                           "別の文",
                                       }));
    ASSERT_EQ(platform.Messages.size(), 6u);
    // Boxes held back are not recorded, so the one with the Critical icon, third to be asked for,
    // stands at index 1.
    EXPECT_EQ(platform.Messages[1].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[2].Title, "ファイルエラ－");
}

}  // namespace
