#include "project/MeshReaders.h"

#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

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
        {"count beyond 16 bits", "40000 1\r\n", "Error Number =  6\rOverflow\rp.wme", -1},
        {"negative count", "-4 1\r\n", "Error Number =  9\rSubscript out of range\rp.wme", -1},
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

TEST_F(ReadMeshTest, TakesAnItemWithoutANumberAsZero) {
    WriteMesh("2 1\r\n1 abc 0\r\n2 10 -\r\n1 1 2 2 1\r\n");
    ReadMesh(Data, platform);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(Data.NodeX(1), 0);
    EXPECT_EQ(Data.NodeY(2), 0);
    EXPECT_EQ(Data.ElementNode(1, 4), 1);
}

// The lift table as the mesh window writes it: a header line of column
// titles, then per lift its number, year, month, day, K, alpha, t0 and s.
const char* const kLiftHeader = "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n";

TEST(ReadLiftTable, ReadsTheLiftCountAndEachLineAsItsLift) {
    ProgramData Data;
    SetDefaults(Data);
    std::istringstream wk4(" 2 \r\n2024/04/01\r\n2024/04/05\r\n2024/05/01\r\n 1 \r\n 2 \r\n");
    std::istringstream lf2(std::string(kLiftHeader) +
                           " 7 , 2024 , 4 , 1 , 40.5 , .95 , 0 , 1 \r\n"
                           " 3 , 2024 , 4 , 5 , 35 , 1.2E-1 , .5 , -.8 \r\n"
                           " 3 , 2025 , 1 , 1 , 999 , 999 , 999 , 999 \r\n");
    int flag = 1;
    ReadLiftTable(Data, flag, wk4, lf2);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(flag, 0);  // the third line is beyond the lift count
    ASSERT_EQ(Data.LiftData.UBound(1), 2);
    const double expected[3][8] = {{0}, {0, 2024, 4, 1, 40.5, 0.95, 0, 1}, {0, 2024, 4, 5, 35, 0.12, 0.5, -0.8}};
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 7; ++j) EXPECT_EQ(Data.LiftData(i, j), expected[i][j]) << i << "," << j;
}

TEST(ReadLiftTable, ConvertsAwkwardFieldsByTheirLeadingNumber) {
    struct Case {
        const char* name;
        const char* line;
        double values[8];
        int flag;
    } cases[] = {
        {"blanks and tabs inside numbers", " 1 ,2 0 2 4,\t4 ,1, 4 0 . 5 ,.9 5,0,1", {0, 2024, 4, 1, 40.5, 0.95, 0, 1}, 0},
        {"four fields", " 1 , 2024 , 4 , 1 ", {0, 2024, 4, 1, 0, 0, 0, 0}, 0},
        {"text and numbers followed by text", "1,2024年,abc,,12abc,-,+.5e1x,1", {0, 2024, 0, 0, 12, 0, 5, 1}, 0},
        {"fields after the eighth dropped", "1,2024,4,1,40,1,0,1,77,88", {0, 2024, 4, 1, 40, 1, 0, 1}, 0},
        {"composite marker", "1,2024,4,1,999,999,999,999", {0, 2024, 4, 1, 999, 999, 999, 999}, 1},
        {"K written 999.0", "1,2024,4,1,999.0,1,0,1", {0, 2024, 4, 1, 999, 1, 0, 1}, 1},
        {"K of 998.99", "1,2024,4,1,998.99,999,999,999", {0, 2024, 4, 1, 998.99, 999, 999, 999}, 0},
        {"an overflowing field stays zero", "1,2024,4,1,1e999,1,0,1", {0, 2024, 4, 1, 0, 1, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramData Data;
        SetDefaults(Data);
        std::istringstream wk4("1\r\n"), lf2(std::string(kLiftHeader) + c.line + "\r\n");
        int flag = -1;
        ReadLiftTable(Data, flag, wk4, lf2);
        EXPECT_EQ(flag, c.flag);
        for (int j = 0; j <= 7; ++j) EXPECT_EQ(Data.LiftData(1, j), c.values[j]) << "column " << j;
    }
}

TEST(ReadLiftTable, GoesOnQuietlyPastMissingFilesAndLines) {
    ProgramData Data;
    SetDefaults(Data);
    Data.LiftCount = 3;
    std::istringstream noDates(""), shortTable(std::string(kLiftHeader) + "1,2024,4,1,999,999,999,999\r\n");
    int flag = 0;
    ReadLiftTable(Data, flag, noDates, shortTable);
    EXPECT_EQ(Data.LiftCount, 3);  // kept
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Data.LiftData(1, 4), 999);
    for (int i = 2; i <= 3; ++i)  // missing lines: zero rows, not the last line again
        for (int j = 0; j <= 7; ++j) EXPECT_EQ(Data.LiftData(i, j), 0);

    // From the project's files: neither exists.
    Data.ProjectBase = (fs::temp_directory_path() / "tsa_no_such_project").string();
    ReadLiftTable(Data, flag);
    EXPECT_EQ(Data.LiftCount, 3);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Data.LiftData(1, 4), 0);
}

}  // namespace
