#include "project/MeshReaders.h"

#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ReadMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.MeshFile = (dir_ / "p.wme").string();
    }
    void WriteMesh(const std::string& text) { std::ofstream(Data.MeshFile, std::ios::binary) << text; }

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder temp_{"readmesh"};
    const fs::path dir_ = temp_.Path();
};

TEST_F(ReadMeshTest, ReadsNodesAndElementsAndClearsLiftsAndMaterials) {
    Data.ElementLift(1) = 3;
    Data.ElementMaterial(1, 2) = 2400;
    Data.LiftData(2, 4) = 999;
    WriteMesh("    4    1\r\n"
              "    1      0.00      0.00\r\n"
              "    2   1000.00      0.00\r\n"
              "    3      0.00    500.50\r\n"
              "    4   1000.00    500.50\r\n"
              "    1         1         2         4         3\r\n");
    EXPECT_TRUE(ReadMesh(Data, platform));
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(Data.NodeCount, 4);
    EXPECT_EQ(Data.ElementCount, 1);
    EXPECT_EQ(Data.NodeX.UBound(), 4);
    EXPECT_EQ(Data.NodeX(2), 1000);
    EXPECT_EQ(Data.NodeY(4), 500.5);
    EXPECT_EQ(Data.ElementNode.UBound(1), 1);
    EXPECT_EQ(Data.ElementNode(1, 3), 4);
    EXPECT_EQ(Data.ElementNode(1, 4), 3);
    EXPECT_EQ(Data.ElementLift.UBound(), 1);
    EXPECT_EQ(Data.ElementLift(1), 0);
    EXPECT_EQ(Data.ElementMaterial(1, 2), 0);
    EXPECT_EQ(Data.LiftData.UBound(1), Data.MaxLift);
    EXPECT_EQ(Data.LiftData(2, 4), 0);
}

TEST_F(ReadMeshTest, TakesNumbersSeparatedByCommasAsASpreadsheetSavesThem) {
    WriteMesh("2,1\r\n1,0,0\r\n2,10,0\r\n1,1,2,2,1\r\n");
    ReadMesh(Data, platform);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(Data.NodeX(2), 10);
    EXPECT_EQ(Data.ElementNode(1, 2), 2);
}

TEST_F(ReadMeshTest, ReportsAnErrorAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* message;
        int nodeCount;
    } cases[] = {
        {"missing file", nullptr, "Error Number =  53\rFile not found\rp.wme", -1},
        {"ends early", "3 1\r\n1 5 6\r\n2 7", "Error Number =  62\rInput past end of file\rp.wme", 3},
        {"count beyond 16 bits", "40000 1\r\n",
         "p.wme の 1 行目「節点数」が「40000」です。0 から 32767 の整数でなければなりません。\r"
         "「メッシュ作成」を入力し直してください。",
         -1},
        {"negative count", "-4 1\r\n",
         "p.wme の 1 行目「節点数」が「-4」です。0 から 32767 の整数でなければなりません。\r"
         "「メッシュ作成」を入力し直してください。",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Data.MeshFile);
        if (c.text) WriteMesh(c.text);
        Data.NodeCount = -1;
        platform.Messages.clear();
        EXPECT_FALSE(ReadMesh(Data, platform));
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, c.message);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.Messages[0].Title, "");
        EXPECT_EQ(Data.NodeCount, c.nodeCount);
    }
    // What came before the end of the short file stays.
    EXPECT_EQ(Data.NodeX(1), 5);
    EXPECT_EQ(Data.NodeY(1), 6);
    EXPECT_EQ(Data.NodeX(2), 7);
}

// A mesh edited by hand is read by the one reader of the file: an item that
// is not all one value of its kind is named by its line and field, never
// taken by its leading digits or as zero.
TEST_F(ReadMeshTest, AnItemThatIsNoValueOfItsKindIsNamed) {
    const std::string remake = "\r「メッシュ作成」を入力し直してください。";
    struct Case {
        const char* name;
        const char* text;
        std::string message;
    } cases[] = {
        {"letters for x", "2 1\r\n1 abc 0\r\n2 10 0\r\n1 1 2 2 1\r\n",
         "p.wme の 2 行目「x 座標」が「abc」です。-99999.99 から 999999.99 の数値でなければなりません。" + remake},
        {"a sign alone", "2 1\r\n1 0 0\r\n2 10 -\r\n1 1 2 2 1\r\n",
         "p.wme の 3 行目「y 座標」が「-」です。-99999.99 から 999999.99 の数値でなければなりません。" + remake},
        {"leading digits", "2 1\r\n1 0 0\r\n2 10 0\r\n1 1 2 2 1x\r\n",
         "p.wme の 4 行目「第4節点」が「1x」です。1 から 2 の整数でなければなりません。" + remake},
        {"a count of 1e10", "1e10 1\r\n", "p.wme の 1 行目「節点数」が「1e10」です。0 から 32767 の整数でなければなりません。" + remake},
        {"a count of nan", "2 nan\r\n", "p.wme の 1 行目「要素数」が「nan」です。0 から 32767 の整数でなければなりません。" + remake},
        {"a node numbered for another", "2 1\r\n1 0 0\r\n3 10 0\r\n1 1 2 2 1\r\n",
         "p.wme の 3 行目「節点番号」が「3」です。2でなければなりません。" + remake},
        {"a zero-width space behind x", "2 1\r\n1 0\xE2\x80\x8B 0\r\n2 10 0\r\n1 1 2 2 1\r\n",
         "p.wme の 2 行目「x 座標」が「0<ZWSP>」です。-99999.99 から 999999.99 の数値でなければなりません。" + remake},
        {"an item after the last element", "2 1\r\n1 0 0\r\n2 10 0\r\n1 1 2 2 1\r\n7\r\n",
         "p.wme の 5 行目「最後の要素の後」が「7」です。空欄でなければなりません。" + remake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMesh(c.text);
        platform.Messages.clear();
        EXPECT_FALSE(ReadMesh(Data, platform));
        EXPECT_EQ(platform.OnlyMessage(), c.message);
    }
}

// What a spreadsheet adds when it saves the file is read as if it were not
// there: a byte-order mark before it, empty rows and fields behind it.
TEST_F(ReadMeshTest, ASpreadsheetsMarkAndEmptyRowsReadAsTheFileWithout) {
    const std::string mesh = "    2    1\r\n    1      0.00      0.00\r\n    2     10.00      0.00\r\n"
                             "    1         1         2         2         1\r\n";
    for (const std::string& text : {"\xEF\xBB\xBF" + mesh, mesh + ",,,,\r\n,,,,\r\n\r\n", "\xEF\xBB\xBF" + mesh + ",,\r\n"}) {
        WriteMesh(text);
        platform.Messages.clear();
        EXPECT_TRUE(ReadMesh(Data, platform)) << text;
        EXPECT_TRUE(platform.Messages.empty());
        EXPECT_EQ(Data.NodeX(2), 10);
        EXPECT_EQ(Data.ElementNode(1, 4), 1);
    }
}

// The lift table as the mesh window writes it: a header line of column
// titles, then per lift its number, year, month, day, K, alpha, t0 and s.
const char* const kLiftHeader = "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n";

TEST(ReadLiftTable, ReadsTheLiftCountAndEachLineAsItsLift) {
    ProgramData Data;
    SetDefaults(Data);
    std::istringstream wk4(" 2 \r\n2024/04/01\r\n2024/04/05\r\n2024/05/01\r\n 1 \r\n 2 \r\n");
    std::istringstream lf2(std::string(kLiftHeader) +
                           " 1 , 2024 , 4 , 1 , 40.5 , .95 , 0 , 1 \r\n"
                           " 2 , 2024 , 4 , 5 , 35 , 1.2E-1 , .5 , .8 \r\n"
                           " 3 , 2025 , 1 , 1 , 999 , 999 , 999 , 999 \r\n");
    int flag = 1;
    ReadLiftTable(Data, flag, wk4, lf2);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(flag, 0);  // the third line is beyond the lift count
    ASSERT_EQ(Data.LiftData.UBound(1), 2);
    const double expected[3][8] = {{0}, {0, 2024, 4, 1, 40.5, 0.95, 0, 1}, {0, 2024, 4, 5, 35, 0.12, 0.5, 0.8}};
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 7; ++j) EXPECT_EQ(Data.LiftData(i, j), expected[i][j]) << i << "," << j;
}

// The lift table is read by its one reader, as the lift window and the
// temperature rise read it: a field is taken only when all of it is one
// number ("999x" is no 999, whatever the leading digits), and anything
// else is named by its line and field.
TEST(ReadLiftTable, TakesWholeNumbersAndNamesAnythingElse) {
    struct Case {
        const char* name;
        const char* line;
        double values[8];
        int flag;
        const char* fault;  // nullptr: read
    } cases[] = {
        {"composite marker", "1,2024,4,1,999,999,999,999", {0, 2024, 4, 1, 999, 999, 999, 999}, 1, nullptr},
        {"K written 999.0", "1,2024,4,1,999.0,1,0,1", {0, 2024, 4, 1, 999, 1, 0, 1}, 1, nullptr},
        // The mark of the composite model is all four; otherwise each value
        // is one its box of the lift dialog holds.
        {"K of 998.99", "1,2024,4,1,998.99,999,999,999", {}, 0, "2 行目「α」が「999」です。0 から 100 の数値でなければなりません。"},
        {"a negative K", "1,2024,4,1,-20,1,0,1", {}, 0, "2 行目「Ｋ(Ｑ∞)」が「-20」です。0 から 99999.9999 の数値でなければなりません。"},
        {"a date that does not exist", "1,2024,2,30,40,1,0,1", {}, 0, "2 行目「打設日」が「2024/2/30」です。1752/09/14 から 9999/12/31 の日付でなければなりません。"},
        {"a year beyond the date box", "1,1e10,4,1,40,1,0,1", {}, 0, "2 行目「年」が「1e10」です。0 から 9999 の整数でなければなりません。"},
        {"no date yet", "1,0,0,0,0,0,0,0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, nullptr},
        {"blanks around the fields", " 1 , 2024 ,\t4 , 1 , 40.5 , .95 , 0 , 1 ", {0, 2024, 4, 1, 40.5, 0.95, 0, 1}, 0, nullptr},
        {"K of 999x", "1,2024,4,1,999x,999,999,999", {}, 0, "2 行目「Ｋ(Ｑ∞)」が「999x」です。数値でなければなりません。"},
        {"blanks inside a number", "1,2 0 2 4,4,1,40,1,0,1", {}, 0, "2 行目「年」が「2 0 2 4」です。0 から 9999 の整数でなければなりません。"},
        {"four fields", " 1 , 2024 , 4 , 1 ", {}, 0, "2 行目「Ｋ(Ｑ∞)」が「」です。数値でなければなりません。"},
        {"text", "1,2024年,4,1,40,1,0,1", {}, 0, "2 行目「年」が「2024年」です。0 から 9999 の整数でなければなりません。"},
        {"fields after the eighth", "1,2024,4,1,40,1,0,1,77,88", {}, 0, "2 行目「列の数」が「10」です。8でなければなりません。"},
        {"an overflowing field", "1,2024,4,1,1e999,1,0,1", {}, 0, "2 行目「Ｋ(Ｑ∞)」が「1e999」です。数値でなければなりません。"},
        {"another lift number", "7,2024,4,1,40,1,0,1", {}, 0, "2 行目「リフト番号」が「7」です。1でなければなりません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramData Data;
        SetDefaults(Data);
        std::istringstream wk4("1\r\n2024/04/01\r\n2024/05/01\r\n"), lf2(std::string(kLiftHeader) + c.line + "\r\n");
        int flag = -1;
        if (!c.fault) {
            ReadLiftTable(Data, flag, wk4, lf2);
            EXPECT_EQ(flag, c.flag);
            for (int j = 0; j <= 7; ++j) EXPECT_EQ(Data.LiftData(1, j), c.values[j]) << "column " << j;
            continue;
        }
        try {
            ReadLiftTable(Data, flag, wk4, lf2);
            ADD_FAILURE() << "read";
        } catch (const WorkFileError& e) {
            EXPECT_EQ(e.Text(), c.fault);
        }
    }
}

TEST(ReadLiftTable, GoesOnQuietlyPastMissingFilesAndNamesAShortTable) {
    ProgramData Data;
    SetDefaults(Data);
    TempFolder temp("liftfiles");
    Data.ProjectBase = (temp.Path() / "p").string();
    Data.LiftCount = 3;
    int flag = 1;
    // From the project's files: neither exists.
    ReadLiftTable(Data, flag);
    EXPECT_EQ(Data.LiftCount, 3);  // kept
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Data.LiftData(1, 4), 0);

    // A table of fewer rows than lifts ends early, and says which file.
    std::ofstream(Data.ProjectBase + ".lf2", std::ios::binary) << kLiftHeader << "1,2024,4,1,999,999,999,999\r\n";
    try {
        ReadLiftTable(Data, flag);
        ADD_FAILURE() << "read";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::InputPastEnd);
        EXPECT_EQ(fs::path(e.Path()).filename(), "p.lf2");
    }
}

}  // namespace
