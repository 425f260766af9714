/*
 * Checks that saving the thermal analysis data either writes a complete deck or changes nothing.
 * The tests lay out a small two-lift set of work files, call SaveThermalData() with a scripted
 * platform, and then look at the return value, the messages and the files on disk. Work files and
 * dialog answers have to be in place before the call, because the saving reads both while it runs.
 * The table-driven tests start from the full valid set for each case, spoil part of it, and
 * compare the earlier output files byte for byte afterwards.
 */
#include "app/SaveThermalData.h"

#include "ThermalProjectFixture.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// The inherited part supplies Data and the work-file helpers for one project base; this class adds
// the platform that answers dialogs and records messages.
class SaveThermalDataTest : public ThermalProjectTest {
protected:
    // Fresh for each test, as the test framework builds a new fixture object every time. Tests
    // that loop over cases use a local platform instead, so messages from one case are not counted
    // in the next.
    ScriptedPlatform platform;
};

TEST_F(SaveThermalDataTest, WithANamedProjectWritesAtOnce) {
    WriteAll(TwoLiftWorkFiles());
    // Points somewhere else on purpose: the files must appear under ProjectBase, which shows that
    // this name has no say in where the deck goes.
    Data.ProjectFile = "/elsewhere/q.dat";
    EXPECT_TRUE(SaveThermalData(Data, platform));
    EXPECT_TRUE(platform.FileDialogs.empty());
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(platform.Busy);
    EXPECT_TRUE(Exists(".dat"));
    EXPECT_TRUE(Exists(".stp"));
    EXPECT_EQ(Data.ProjectBase, Base());
}

TEST_F(SaveThermalDataTest, WithoutAProjectNamesItThroughTheSaveDialog) {
    WriteAll(TwoLiftWorkFiles());
    Data.ProjectBase.clear();
    Data.ProjectFile = "/elsewhere/q.dat";
    // The answer carries ".dat", and the base expected afterwards is the same path without those
    // four characters.
    platform.AnswerFile(Base() + ".dat");
    EXPECT_TRUE(SaveThermalData(Data, platform));
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    const ShownFileDialog& dialog = platform.FileDialogs[0];
    EXPECT_EQ(dialog.Request.Kind, FileDialogKind::Save);
    EXPECT_EQ(dialog.Request.Title, "ファイル名を入力してください。");
    EXPECT_FALSE(dialog.Request.Filter.has_value());
    // The request leaves its filter unset, so the dialog shows the platform's starting filter,
    // unlike a request that names its own.
    EXPECT_EQ(dialog.Filter, Platform::StartFilter);
    EXPECT_EQ(Data.ProjectBase, Base());
    EXPECT_EQ(Data.ProjectFile, "/elsewhere/q.dat");  // the save check leaves it
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(Exists(".dat"));
}

TEST_F(SaveThermalDataTest, ADialogThatNamesNothingWritesNothing) {
    // Each case scripts its own dialog answer through a function, since cancelling and naming a
    // file are different calls on the platform.
    struct Case {
        const char* name;
        std::function<void(ScriptedPlatform&)> answer;
        std::string message, title;
    } cases[] = {
        {"cancelled", [](ScriptedPlatform& p) { p.CancelFile(); }, "ファイルを選んでください。", "ファイルエラ－"},
        // Four characters cannot be dropped from a shorter path.
        {"path too short", [](ScriptedPlatform& p) { p.AnswerFile("a.d"); }, "Error Number =  5\rInvalid procedure call or argument",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform dialogs;
        // An empty base forces the dialog in each pass. It must still be empty after the failure,
        // so that a rejected path does not become the project.
        Data.ProjectBase.clear();
        c.answer(dialogs);
        EXPECT_FALSE(SaveThermalData(Data, dialogs));
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Text, c.message);
        EXPECT_EQ(dialogs.Messages[0].Title, c.title);
        EXPECT_EQ(dialogs.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(Data.ProjectBase, "");
    }
}

TEST_F(SaveThermalDataTest, AProjectPathLosesFourCharactersNotBytes) {
    // The multi-byte name and the full-width extension in the answer make characters and bytes
    // differ. In UTF-8, ".ｄａｔ" is four characters but 1 + 3 × 3 = 10 bytes; dropping four bytes
    // would remove the last letter and cut into the one before it.
    const std::string base = (dir_ / "ダム１").string();
    auto files = TwoLiftWorkFiles();
    // Written directly because this base is not the fixture's own, which the usual helpers write
    // to.
    for (const auto& [extension, text] : files) std::ofstream(base + extension, std::ios::binary) << text;
    Data.ProjectBase.clear();
    platform.AnswerFile(base + ".ｄａｔ");
    EXPECT_TRUE(SaveThermalData(Data, platform));
    EXPECT_EQ(Data.ProjectBase, base);
    // The deck gets the plain ".dat" extension; the full-width one from the answer is used up in
    // finding the base.
    EXPECT_TRUE(FileExists(base + ".dat"));
}

// Every refusal and failure shows one message, leaves the previous deck
// byte-identical and does not enable the analysis.
TEST_F(SaveThermalDataTest, RefusalsAndFailuresLeaveThePreviousDeckAsItWas) {
    // Shared opening of the messages about lift counts that disagree; the cases append the three
    // counts. With element lifts 0, 2, 1 and 3, the element file counts as 3 lifts against 2 in
    // the other two files.
    const std::string kLiftsDiffer = "打設リフトの数が一致しません。\r";
    const std::string kStale = "温度解析デ－タを保存できません。\r（メッシュ：節点 10、要素 4）\r";
    // A case may have to change several files to reach its own message. "No lift" sets four files
    // to zero together, since otherwise the counts would disagree first. "Step table without
    // steps" likewise gives the ambient file 0 steps; leaving it at 5 would bring the step-count
    // mismatch into play. The short ambient table does the reverse: its header still says 5, so
    // the counts agree and the reading runs past the end after two rows.
    struct Case {
        const char* name;
        std::map<std::string, std::string> changes;  // empty text: the file is missing
        std::string message;                          // the whole text, or its start
    } cases[] = {
        {"no lift",
         {{".lf1", Lines({"要素番号,リフト番号", " 1 , 0 ", " 2 , 0 ", " 3 , 0 ", " 4 , 0 "})},
          {".wk4", Lines({" 0 ", "2024/04/03", " 0 ", " 0 ", " 0 ", " 0 "})},
          {".wk5", Lines({"    0", "    0", " 0.00"})},
          {".wk8", Lines({" 0 ", " 0   20"})}},
         "打設リフトが設定されていません。\r要素に打設リフトを設定してから、温度解析デ－タを保存してください。"},
        {"element lifts name three lifts",
         {{".lf1", Lines({"要素番号,リフト番号", " 1 , 0 ", " 2 , 2 ", " 3 , 1 ", " 4 , 3 "})}},
         kLiftsDiffer + "打設リフト(.lf1): 3、打設日(.wk4): 2、解析ステップ(.wk5): 2\r"
                        "解析ステップの設定からやりなおしてください。"},
        {"step table of one lift",
         {{".wk5", Lines({"    1", "    5", "    0    0    0", " 0.00", " 6.00", " 12.00", " 24.00", " 36.00",
                          " 48.00"})}},
         kLiftsDiffer + "打設リフト(.lf1): 2、打設日(.wk4): 2、解析ステップ(.wk5): 1\r"
                        "解析ステップの設定からやりなおしてください。"},
        {"ambient temperatures of an older step table",
         {{".wk8", Lines({" 4 ", " 0 20", " 1 20", " 2 20", " 3 20", " 4 20"})}},
         "解析ステップの数と外気温のステップ数が一致しません。\r解析ステップ(.wk5): 5、外気温(.wk8): 4\r"
         "外気温の設定からやりなおしてください。"},
        {"step table without steps",
         {{".wk5", Lines({"    2", "    0", "    0    0    0", "    0    0    0", " 0.00"})},
          {".wk8", Lines({" 0 ", " 0 20"})}},
         "タイムステップが正常に設定されていません。\rもう一度設定をやりなおしてください。"},
        {"heat-transfer boundary missing", {{".wk7", ""}}, kStale + "p.wk7 がありません。「熱伝達境界」を入力し直してください。"},
        {"step table missing", {{".wk5", ""}}, "ファイルが見つかりません。\rp.wk5"},
        {"lift table shorter than the lifts",
         {{".lf2", Lines({"リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s", " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 "})}},
         kStale + "p.lf2 の行数か内容が今のメッシュと合いません。「打設リフト」を入力し直してください。"},
        {"lift line of nine fields",
         {{".lf2", Lines({"リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s", " 1 , 2024 , 4 , 1 , 40 , 1.2 , 0 , 1 , 9 ",
                          " 2 , 2024 , 4 , 2 , 35 , .8 , .5 , 1 "})}},
         "温度解析デ－タを保存できません。\rp.lf2 の 2 行目「列の数」が「9」です。8でなければなりません。"
         "「打設リフト」を入力し直してください。"},
        {"ambient table short",
         {{".wk8", Lines({" 5 ", " 0 20", " 1 20"})}},
         "Error Number =  62\rInput past end of file\rp.wk8"},
    };
    // Recognisable texts that no real saving would produce, so an output file that was rewritten,
    // even with a valid deck, shows up in the comparison.
    const std::map<std::string, std::string> previous = {
        {".dat", "previous deck\r\n"}, {".stp", "previous schedule\r\n"}, {".kis", "previous full schedule\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform shown;
        // Writing the complete set first repairs whatever the previous case altered or removed.
        // The changes come last, or this call would overwrite them.
        WriteAll(TwoLiftWorkFiles());
        WriteAll(previous);
        for (const auto& [extension, text] : c.changes) {
            // Empty text stands for a missing file, so the file is deleted; an existing file of
            // zero length would be a different failure.
            if (text.empty()) std::filesystem::remove(Path(extension));
            else Write(extension, text);
        }
        EXPECT_FALSE(SaveThermalData(Data, shown));
        ASSERT_EQ(shown.Messages.size(), 1u);
        EXPECT_EQ(shown.Messages[0].Text, c.message);
        EXPECT_EQ(shown.Messages[0].Icon, MsgIcon::Exclamation);
        // The busy state must be ended on the refusal paths too, not just after a successful
        // saving.
        EXPECT_FALSE(shown.Busy);
        for (const auto& [extension, text] : previous) EXPECT_EQ(Read(extension), text) << extension;
    }
}

TEST_F(SaveThermalDataTest, AFailureWhileWritingLeavesThePreviousDeckAsItWas) {
    WriteAll(TwoLiftWorkFiles());
    Write(".dat", "previous deck\r\n");
    Write(".stp", "previous schedule\r\n");
    // The schedule cannot be written beside its target: the deck, written
    // first, must not replace the old one either.
    std::filesystem::create_directory(Path(".stp.part"));
    // A directory now occupies the name of the schedule's temporary file, so that file cannot be
    // opened for writing, while the deck's own temporary file can still be written.
    EXPECT_FALSE(SaveThermalData(Data, platform));
    // The message names the target "p.stp", not the temporary name where the writing failed.
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  75\rPath/File access error\rp.stp" "\r" + WriteFailureText(Err::PathFileAccess));
    EXPECT_EQ(Read(".dat"), "previous deck\r\n");
    EXPECT_EQ(Read(".stp"), "previous schedule\r\n");
    // The deck's temporary file was written before the schedule failed, and it has to be removed
    // again.
    EXPECT_FALSE(Exists(".dat.part"));
}

}  // namespace

// A work file that passed through a spreadsheet or a hand: every field is one
// number of its kind, or the saving stops at it, naming the file, its line and
// field and the input that writes the file again; the previous deck stays.
TEST_F(SaveThermalDataTest, AHandEditedFieldThatIsNoNumberOfItsKindStopsTheSaving) {
    // Many of the replacements begin like a number, such as "1B", "2x", "19.2S" or "6.0O" with a
    // letter O. A conversion that stops at the first unusable character would accept them as 1, 2,
    // 19.2 and 6.0, so the whole field has to be checked. The density "2,400" appears twice:
    // unquoted, its comma splits the line into six fields instead of five, while in quotes it
    // stays one field that is not a number.
    struct Case {
        const char* ext;
        int line;  // 1: the header
        // The whole line without its line end, before and after the edit; the test checks the
        // first against the file before replacing it.
        std::string from, to;
        const char* named;  // "<line> 行目「field」が「text」です。<kind>"
        const char* input;
    } cases[] = {
        {".ini", 3, " 2 , 15.25 , 1 ", " 2 , abc , 1 ", "3 行目「初期温度」が「abc」です。-999999.99 から 9999999.99 の数値", "初期温度・温度固定境界"},
        {".ini", 3, " 2 , 15.25 , 1 ", " 2 , 1B , 1 ", "3 行目「初期温度」が「1B」です。-999999.99 から 9999999.99 の数値", "初期温度・温度固定境界"},
        {".ini", 4, " 3 , 20 , 0 ", " 3 , 20 , 2 ", "4 行目「温度固定」が「2」です。0 から 1 の整数", "初期温度・温度固定境界"},
        {".ini", 4, " 3 , 20 , 0 ", " 3 , 20 , .5 ", "4 行目「温度固定」が「.5」です。0 から 1 の整数",
         "初期温度・温度固定境界"},
        {".ini", 4, " 3 , 20 , 0 ", " 5 , 20 , 0 ", "4 行目「節点番号」が「5」です。3でなければ", "初期温度・温度固定境界"},
        {".lf1", 3, " 2 , 2 ", " 2 , 2x ", "3 行目「リフト番号」が「2x」です。0 から", "打設リフト"},
        {".lf2", 3, " 2 , 2024 , 4 , 2 , 35 , .8 , .5 , 1 ", " 2 , 2024 , 4 , 2 , 35 , 1e2x , .5 , 1 ",
         "3 行目「α」が「1e2x」です。数値", "打設リフト"},
        {".wk6", 2, " 1 ", " 1x ", "2 行目「発熱体」が「1x」です。0 から 1 の整数", "打設リフト"},
        // A density typed with a thousands separator is named as the density, as typed.
        {".mat", 3, " 2 , 2.7 , 2400 , 1.15 , 1 ", " 2 , 2.7 , 2,400 , 1.15 , 1 ",
         "3 行目「密度」が「2,400」です。桁区切りのコンマのない数値", "材料特性値"},
        {".mat", 3, " 2 , 2.7 , 2400 , 1.15 , 1 ", " 2 , 2.7 , \"2,400\" , 1.15 , 1 ",
         "3 行目「密度」が「2,400」です。数値", "材料特性値"},
        {".mat", 2, " 1 , 3.5 , 2600 , .8 , 1 ", " 1 ,  , 2600 , .8 , 1 ", "2 行目「熱伝導率」が「」です。数値",
         "材料特性値"},
        {".wk7", 4, "     4    10     9     3  9999        14.0000         8.5000         0.0000",
         "     4    10     9     3  9999        14.0000         8.5abc         0.0000",
         "4 行目「期間２の熱伝達率」が「8.5abc」です。0 から 9999999999.9999 の数値", "熱伝達境界"},
        {".wk7", 3, " 2 ", " 2B ", "3 行目「辺の数」が「2B」です。0 から", "熱伝達境界"},
        {".wme", 3, "    2   1234.56      0.00", "    2   1234.5x      0.00", "3 行目「x 座標」が「1234.5x」です。-99999.99 から 999999.99 の数値",
         "メッシュ作成"},
        {".wme", 14, "    3         5         6         8         7", "    3         5         6         8        7.5",
         "14 行目「第4節点」が「7.5」です。1 から 10 の整数", "メッシュ作成"},
        {".wk4", 5, " 0 ", " O ", "5 行目「要素1 のリフト」が「O」です。0 から 2 の整数", "解析ステップ"},
        {".wk4", 3, "2024/04/02", "2024/04/0x", "3 行目「リフト2 の打設日」が「2024/04/0x」です。日付", "解析ステップ"},
        {".wk5", 6, " 6.00", " 6.0O", "6 行目「ステップ1 の経過時間」が「6.0O」です。0 から 1000000 の数値", "解析ステップ"},
        {".wk8", 3, " 1            19.25", " 1            19.2S", "3 行目「外気温」が「19.2S」です。-9999.99 から 99999.99 の数値", "外気温"},
    };
    const std::map<std::string, std::string> previous = {{".dat", "previous deck\r\n"}, {".stp", "previous schedule\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " line " + std::to_string(c.line) + ": " + c.to);
        auto files = TwoLiftWorkFiles();
        // A reference into the map, so the edit below changes the set that is then written to
        // disk.
        std::string& text = files[c.ext];
        std::size_t at = 0;
        for (int l = 1; l < c.line; ++l) at = text.find("\r\n", at) + 2;
        // The two extra characters are the line end, so the text must fill the line completely. If
        // the shared work files change, the case stops here instead of spoiling the wrong line.
        ASSERT_EQ(text.compare(at, c.from.size() + 2, c.from + "\r\n"), 0) << "the case names its line";
        // Replaces the text but leaves its line end in place, so the line count stays the same and
        // the expected line number still holds.
        text.replace(at, c.from.size(), c.to);
        WriteAll(files);
        WriteAll(previous);
        ScriptedPlatform shown;
        EXPECT_FALSE(SaveThermalData(Data, shown));
        ASSERT_EQ(shown.Messages.size(), 1u);
        const std::string& message = shown.Messages[0].Text;
        // A match at position 0 pins the start of the message: file, line, field, the text found
        // and the beginning of the allowed kind. For the first case it runs from "p.ini の 3 行目" to
        // the permitted range.
        EXPECT_EQ(message.rfind("温度解析デ－タを保存できません。\rp" + std::string(c.ext) + " の " + c.named, 0), 0u)
            << message;
        // Searched for anywhere, because the rest of the sentence about the allowed kind may stand
        // between the pinned start and this request.
        EXPECT_NE(message.find("「" + std::string(c.input) + "」を入力し直してください。"), std::string::npos) << message;
        // The single carriage return is the one after the opening sentence. A second would mean
        // another line in the message, such as one for a further file.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\r'), 1) << "one file named: " << message;
        for (const auto& [extension, kept] : previous) EXPECT_EQ(Read(extension), kept) << extension;
    }
}
