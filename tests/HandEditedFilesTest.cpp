// The work files of the example wall (examples/wall1) edited by hand, as a
// user edits them in a text editor or a spreadsheet, and read by every
// command of the main menu that reads them.  Each edit gets one answer,
// the same at every command: a field that is no value of its kind is named
// by the file, its line and the field, in one message ("1e10" and "nan" in
// a count among them, never cast to a number first); and a file saved again
// by a spreadsheet, a byte-order mark before it and empty rows behind it,
// is read as written, down to the bytes of the deck it is saved into.
// With TSA_SHOTS set a refusal at "熱伝達境界" is saved as a screenshot.
#include "HandEdits.h"
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "platform/testing/MessageShots.h"
#include "platform/TextIO.h"
#include "project/ProjectFiles.h"
#include "stress/MaterialFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The commands of the main menu that read each file a hand may edit, as
// the program lists them.
std::vector<const char*> ReadersOf(const std::string& extension) {
    std::vector<const char*> readers;
    const EditableFile* file = FindEditableFile(extension);
    EXPECT_TRUE(file) << extension << " is not listed";
    if (file)
        for (std::string_view item : file->Readers) readers.push_back(item.data());
    return readers;
}

class HandEditedFiles : public WallExampleProgram {
protected:
    HandEditedFiles() : WallExampleProgram("handedit") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        KeepFiles();
        platform.AnswerFile(Path(".dat"));
        ChooseMenu(*main, "mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, Path(""));
        platform.Messages.clear();
    }
    // The decks saved and the temperatures of them, which the stress run
    // reads; every file as it then stands is what Restore puts back.
    void SaveDecksAndRunThermal() {
        ASSERT_TRUE(Choose("mnuSaveTempDat").empty());
        ASSERT_EQ(Choose("mnuThermalCalcStart"), std::vector<std::string>{"計算終了"});
        KeepFiles();
    }
    // Every file of the project as it is now is what Restore puts back.
    void KeepFiles() {
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            original_[entry.path().extension().string()] = Bytes(entry.path());
    }
    void TearDown() override {
        CloseWindows();
        main.reset();
        Settle();
    }

    std::string Path(const std::string& extension) const { return (folder_.Path() / "wall1").string() + extension; }
    void Write(const std::string& extension, const std::string& text) const {
        std::ofstream(Path(extension), std::ios::binary) << text;
    }
    // Every file of the project as the example holds it.
    void Restore() const {
        for (const auto& [extension, text] : original_) Write(extension, text);
    }

    // A listed file the example wall has no use for, made and used as a
    // user's project would use it, its files then kept as they stand until
    // StopUsing puts the example's back: ".yg1" by the first concrete
    // element of the stress deck taking its moduli from that table, the
    // files of the CP branch by its road through the windows.  A listed
    // file the test cannot make fails.
    void Use(const std::string& extension) {
        kept_ = original_;
        if (extension == ".yg1") {
            Replace(".sdt", "       1       0       2.666E+01", "       1       1       2.666E+01");
            // A row for each step of the schedule, whose count is its second line.
            const std::string stp = Bytes(Path(".stp"));
            const int steps = std::stoi(stp.substr(stp.find('\n') + 1));
            Array<double> table;
            table.ReDim(steps, 2);
            for (int step = 1; step <= steps; ++step) table(step, 1) = 20000 + 100 * step, table(step, 2) = 1 + 0.01 * step;
            std::ostringstream out;
            WriteManualModulus(out, table, steps);
            Write(".yg1", out.str());
        } else if (extension == ".cm" || extension == ".csp" || extension == ".cpm" || extension == ".rnm") {
            // The section of both lifts cut out, given strengths and
            // restraints and analysed once; the project as it then stood
            // comes back for every later file of the branch.
            if (cpProject_.empty()) {
                CloseWindows();
                platform.Messages.clear();
                wall_section::CutOutSection(*main, -100, 1900, wall_section::kWidth + 100, 5400);
                wall_section::GiveStrengths(*main, platform);
                wall_section::RestrainFromCharts(*main, platform);
                wall_section::RunCP(*main, platform);
                CloseWindows();
                for (const auto& entry : fs::directory_iterator(folder_.Path()))
                    cpProject_[entry.path().extension().string()] = Bytes(entry.path());
            }
            for (const auto& [file, text] : cpProject_) Write(file, text);
        }
        EXPECT_TRUE(fs::exists(Path(extension))) << extension << ": a listed file the test cannot make";
        KeepFiles();
    }
    void StopUsing() {
        CloseWindows();
        original_ = kept_;
        Restore();
    }
    // The first `from` in the file edited into `to`.
    void Replace(const std::string& extension, const std::string& from, const std::string& to) const {
        std::string text = Bytes(Path(extension));
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << extension << " " << from;
        Write(extension, text.replace(at, from.size(), to));
    }
    void CloseWindows() {
        for (const auto& [name, window] : main->Windows().OpenWindows()) window->close();
        Settle();
    }
    // The command chosen afresh, with no window of the program open; what it said.
    std::vector<std::string> Choose(const char* item) {
        CloseWindows();
        platform.Messages.clear();
        ChooseMenu(*main, item);
        return platform.MessageTexts();
    }

    std::map<std::string, std::string> original_, kept_, cpProject_;
};

struct Edit {
    const char* extension;
    std::string from, to;  // a whole line of the file and what it is edited into
    const char* field;
    const char* typed;  // as the message quotes it
    const char* kind;
};

// Every field edited into what is no value of its kind: the same sentence
// at every command that reads the file, in the one message the command
// gives, naming the file, the line and the field.
TEST_F(HandEditedFiles, EachEditIsNamedTheSameAtEveryCommandThatReadsTheFile) {
    const Edit edits[] = {
        {".lf2", " 1 , 2025 , 5 , 12 , 46 , 1.104 , 0 , 1 ", " 1 , 2025 , 5 , 12 , 46 , 1.1O4 , 0 , 1 ", "α", "1.1O4",
         "数値"},
        {".lf2", " 2 , 2025 , 5 , 19 , 37.56 , .7366 , 0 , 1 ", " 2 , 2025 , 5 , 19 , 999x , .7366 , 0 , 1 ", "Ｋ(Ｑ∞)",
         "999x", "数値"},
        {".lf1", " 1 , 0 ", " 1 , 0x ", "リフト番号", "0x", "0 から 20 の整数"},
        {".lf1", " 2 , 0 ", " 2 , nan ", "リフト番号", "nan", "0 から 20 の整数"},
        {".wk4", " 2 ", " 1e10 ", "リフト数", "1e10", "0 から 20 の整数"},
        {".wk4", " 2 ", " nan ", "リフト数", "nan", "0 から 20 の整数"},
        {".wk4", "2025/05/12", "2025/05/1x", "リフト1 の打設日", "2025/05/1x", "日付（年/月/日）"},
        {".wk5", "   94", "  nan", "ステップ数", "nan", "0 から 10000 の整数"},
        {".wk5", "    2", " 1e10", "リフト数", "1e10", "0 から 20 の整数"},
        {".wk5", " 1.00", " 1.0O", "ステップ1 の経過時間", "1.0O", "0 から 1000000 の数値"},
        {".wme", "  204  176", " 1e10  176", "節点数", "1e10", "0 から 32767 の整数"},
        {".wme", "    2    375.00      0.00", "    2    375.0O      0.00", "x 座標", "375.0O",
         "-99999.99 から 999999.99 の数値"},
        {".ini", " 2 , 18 , 1 ", " 2 , abc , 1 ", "初期温度", "abc", "-999999.99 から 9999999.99 の数値"},
        {".wk6", " 0 ", " 2 ", "発熱体", "2", "0 から 1 の整数"},
        {".mat", " 1 , 3.5 , 2600 , .8 , 1 ", " 1 , 3.5 , 2,600 , .8 , 1 ", "密度", "2,600", "桁区切りのコンマのない数値"},
        {".wk7", " 24 ", " nan ", "辺の数", "nan", "0 から 750 の整数"},
        {".wk7", " 24 ", " 1e10 ", "辺の数", "1e10", "0 から 750 の整数"},
        {".wk8", " 94 ", " 1e10 ", "ステップ数", "1e10", "0 から 10000 の整数"},
        {".wk8", " 0                 16.77", " 0                 16.7T", "外気温", "16.7T", "-9999.99 から 99999.99 の数値"},
        {".wk9", "2025/06/11", "2025/13/11", "解析終了日", "2025/13/11", "日付（年/月/日）"},
        {".wk1", " 3 ", " 3x ", "ブロック数", "3x", "0 から 20 の整数"},
        {".wk2", " 3 ", " 1e10 ", "ブロック数", "1e10", "0 から 20 の整数"},
        {".wk2", " 0             0 ", " 0             0O ", "ブロック1 のコーナーA の y 座標", "0O",
         "-99999.99 から 999999.99 の数値"},
        {".wk3", " 16 ", " 16.5 ", "ブロック1 の x 方向の分割数", "16.5", "0 から 49 の整数"},
        // Fields beyond what the box that writes them holds.
        {".wme", "    2    375.00      0.00", "    2    1e10      0.00", "x 座標", "1e10",
         "-99999.99 から 999999.99 の数値"},
        {".lf2", " 2 , 2025 , 5 , 19 , 37.56 , .7366 , 0 , 1 ", " 2 , 1e10 , 5 , 19 , 37.56 , .7366 , 0 , 1 ", "年", "1e10",
         "0 から 9999 の整数"},
        {".lf2", " 2 , 2025 , 5 , 19 , 37.56 , .7366 , 0 , 1 ", " 2 , 2025 , 2 , 30 , 37.56 , .7366 , 0 , 1 ", "打設日",
         "2025/2/30", "1752/09/14 から 9999/12/31 の日付"},
        {".lf2", " 2 , 2025 , 5 , 19 , 37.56 , .7366 , 0 , 1 ", " 2 , 2025 , 5 , 19 , -37.56 , .7366 , 0 , 1 ",
         "Ｋ(Ｑ∞)", "-37.56", "0 から 99999.9999 の数値"},
        {".ini", " 2 , 18 , 1 ", " 2 , 1e10 , 1 ", "初期温度", "1e10", "-999999.99 から 9999999.99 の数値"},
        {".mat", " 1 , 3.5 , 2600 , .8 , 1 ", " 1 , -5 , 2600 , .8 , 1 ", "熱伝導率", "-5", "1.000E-99 から 9.999E+99 の数値"},
        // The step schedule, by one reader at every command: a count with
        // a fraction, an hour that is no number.
        {".stp", "   94", "  16.5", "ステップ数", "16.5", "0 から 10000 の整数"},
        {".stp", "    1      1.00  2025   5  12     01.00   16.78    2.0681    0.0000", "    1      1.0O  2025   5  12     01.00   16.78    2.0681    0.0000",
         "経過時間", "1.0O", "数値"},
        {".stp", "    1      1.00  2025   5  12     01.00   16.78    2.0681    0.0000", "    1      1.00  2025   5  12     01.00   16.78    2.0681    nan",
         "断熱温度上昇量", "nan", "数値"},
    };
    // The results of a thermal run there, which the stress run reads beside
    // the step schedule.
    ASSERT_EQ(Choose("mnuThermalCalcStart"), std::vector<std::string>{"計算終了"});
    KeepFiles();
    bool shot = false;
    for (const Edit& e : edits) {
        Restore();
        std::string text = original_.at(e.extension);
        const std::size_t at = text.find(e.from + "\r\n");
        ASSERT_NE(at, std::string::npos) << e.extension << " " << e.from;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        text.replace(at, e.from.size(), e.to);
        Write(e.extension, text);
        const std::string named = std::string("wall1") + e.extension + " の " + std::to_string(line) + " 行目「" +
                                  e.field + "」が「" + e.typed + "」です。" + e.kind + "でなければなりません。";
        for (const char* item : ReadersOf(e.extension)) {
            SCOPED_TRACE(std::string(e.extension) + " \"" + e.to + "\" at " + item);
            const std::vector<std::string> told = Choose(item);
            EXPECT_EQ(told.size(), 1u) << (told.empty() ? "nothing told" : told.back());
            if (told.empty()) continue;
            EXPECT_NE(told[0].find(named), std::string::npos) << told[0] << "\n" << named;
            if (!shot && std::string(item) == "mnuThermalConductivity" && std::string(e.extension) == ".wk4") {
                const ShownMessage& m = platform.Messages[0];
                ShotWithMessage(main.get(), m.Text, m.Icon, m.Title, "hand-edited-wk4-at-heat-transfer");
                shot = true;
            }
            if (std::string(item) == "mnuThermalConductivity" && std::string(e.extension) == ".wk7") {
                const ShownMessage& m = platform.Messages[0];
                ShotWithMessage(main->Windows().Find("frmConductivity"), m.Text, m.Icon, m.Title,
                                "hand-edited-wk7-at-heat-transfer");
            }
        }
    }
}

// The table of hand edits (HandEdits.h) fed to every file a hand may edit
// and to every command the program lists as reading it, each edit made to
// the first field of the file's first row of values (a count, a number of a
// node, an element or a lift, or a date): typed again in full width, it is
// read as written; with a unit behind it ("2kg"), as "1e10" or "nan", and
// as a fraction ("16.5") where a whole number stands, every reader refuses
// it in the same sentence, naming the file, the line and the field, as the
// one message of the command.
TEST_F(HandEditedFiles, OneTableOfHandEditsGetsOneAnswerFromEveryReaderOfEveryFile) {
    ASSERT_EQ(Choose("mnuThermalCalcStart"), std::vector<std::string>{"計算終了"});
    ASSERT_EQ(Choose("mnuFEMCalcStart"), std::vector<std::string>{"計算終了"});
    KeepFiles();
    int refusals = 0;
    for (const EditableFile& file : EditableFiles()) {
        const std::string extension(file.Extension);
        if (hand_edits::CompositeModelFiles().count(extension)) continue;
        Use(extension);
        refusals += hand_edits::CheckHandEdits({"wall1" + extension, original_.at(extension), ReadersOf(extension),
                                                [&](const std::string& text) {
                                                    // A window left open by the last reader
                                                    // writes its file again as it closes.
                                                    CloseWindows();
                                                    Restore();
                                                    Write(extension, text);
                                                },
                                                [&](const char* item) { return Choose(item); }});
        StopUsing();
    }
    EXPECT_GT(refusals, 100);
}

// Each work file saved again by a spreadsheet ("CSV UTF-8"): a byte-order
// mark before it and empty rows behind it.  Every command that reads it
// says nothing, and the deck saved from it is the deck of the file as the
// program wrote it, byte for byte.
TEST_F(HandEditedFiles, AFileSavedAgainByASpreadsheetIsReadAsWritten) {
    ASSERT_NO_FATAL_FAILURE(SaveDecksAndRunThermal());
    const std::string dat = Bytes(Path(".dat")), stp = Bytes(Path(".stp"));
    for (const EditableFile& file : EditableFiles()) {
        const std::string extension(file.Extension);
        if (hand_edits::CompositeModelFiles().count(extension)) continue;
        const std::vector<const char*> readers = ReadersOf(extension);
        Use(extension);
        // A spreadsheet writes an empty row with a comma between every two
        // fields of the widest row.
        Write(extension, "\xEF\xBB\xBF" + original_.at(extension) + ",,,,,,,\r\n,,,,,,,\r\n\r\n");
        for (const char* item : readers) {
            SCOPED_TRACE(extension + " at " + item);
            const std::vector<std::string> told = Choose(item);
            if (std::string_view(item).ends_with("CalcStart"))
                EXPECT_EQ(told, std::vector<std::string>{"計算終了"});
            else EXPECT_TRUE(told.empty()) << told.front();
            if (std::string(item) == "mnuSaveTempDat") {
                EXPECT_TRUE(Bytes(Path(".dat")) == dat) << "the deck";
                EXPECT_TRUE(Bytes(Path(".stp")) == stp) << "the step schedule";
            }
        }
        StopUsing();
    }
}

// Every file a hand may edit, its digits typed again in full width as an
// input method gives them ("２０２５／０６／１１", "１．１０４"), and a few
// fields with an input method's minus: every command that reads it takes
// it as a box takes the same typing, says nothing, and the decks saved
// from it are those of the file as the program wrote it.
TEST_F(HandEditedFiles, AFileTypedInFullWidthReadsAsTheSameTypingInABox) {
    ASSERT_NO_FATAL_FAILURE(SaveDecksAndRunThermal());
    const std::string dat = Bytes(Path(".dat")), stp = Bytes(Path(".stp"));
    for (const EditableFile& file : EditableFiles()) {
        const std::string extension(file.Extension);
        if (hand_edits::CompositeModelFiles().count(extension)) continue;
        Use(extension);
        std::string text = hand_edits::FullWidth(original_.at(extension));
        // A hour of 0 written with the minus of an input method is 0 still.
        if (const std::string zero = "   ０.００  "; extension == ".stp") {
            ASSERT_NE(text.find(zero), std::string::npos);
            text.replace(text.find(zero), zero.size(), "  －０.００  ");
        }
        Write(extension, text);
        for (const char* item : ReadersOf(extension)) {
            SCOPED_TRACE(extension + " in full width at " + item);
            const std::vector<std::string> told = Choose(item);
            if (std::string_view(item).ends_with("CalcStart"))
                EXPECT_EQ(told, std::vector<std::string>{"計算終了"});
            else
                EXPECT_TRUE(told.empty()) << told.front();
            if (std::string(item) == "mnuSaveTempDat") {
                EXPECT_TRUE(Bytes(Path(".dat")) == dat) << "the deck";
                EXPECT_TRUE(Bytes(Path(".stp")) == stp) << "the step schedule";
            }
        }
        StopUsing();
    }
}

// The decks saved by "温度解析デ－タの保存" and the stress deck, saved again
// by a spreadsheet: the analyses run on them as on the decks the program
// wrote, to the same bytes of every result file.
TEST_F(HandEditedFiles, ADeckSavedAgainByASpreadsheetRunsAsWritten) {
    const std::vector<std::string> done = {"計算終了"};
    const std::vector<std::string> results = {".out", ".tmp", ".del", ".mtp", ".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"};
    const auto run = [&] {
        EXPECT_EQ(Choose("mnuThermalCalcStart"), done);
        EXPECT_EQ(Choose("mnuFEMCalcStart"), done);
        std::map<std::string, std::string> written;
        for (const std::string& extension : results) written[extension] = Bytes(Path(extension));
        return written;
    };
    const auto asWritten = run();
    for (const std::string& extension : results) EXPECT_FALSE(asWritten.at(extension).empty()) << extension;
    for (const char* deck : {".dat", ".stp", ".sdt"}) {
        SCOPED_TRACE(deck);
        Write(deck, "\xEF\xBB\xBF" + original_.at(deck) + ",,,,,,,\r\n,,,,,,,\r\n\r\n");
        const auto resaved = run();
        for (const std::string& extension : results)
            EXPECT_TRUE(resaved.at(extension) == asWritten.at(extension)) << extension;
        Write(deck, original_.at(deck));
    }
}

}  // namespace
