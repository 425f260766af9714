/*
 * Checks how ReadMesh() turns a mesh text file into the node and element arrays of Data, and how
 * it reports input it cannot read. Each test writes its own small file at Data.MeshFile, calls the
 * reader and inspects both Data and the recorded messages. Values planted in Data beforehand show
 * what a read clears and what a failed read leaves alone.
 */
#include "app/MeshReaders.h"

#include "app/ProgramData.h"
#include "platform/testing/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ReadMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory, which TearDown() deletes whole.
        dir_ = fs::temp_directory_path() / ("tsa_readmesh_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SetDefaults(Data);
        ArrayIni(Data);
        Data.MeshFile = (dir_ / "p.wme").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode keeps "\r\n" exactly as written, and the temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    void WriteMesh(const std::string& text) { std::ofstream(Data.MeshFile, std::ios::binary) << text; }

    ProgramData Data;
    ScriptedPlatform platform;
    fs::path dir_;
};

TEST_F(ReadMeshTest, ReadsNodesAndElementsAndClearsLiftsAndMaterials) {
    // Non-zero leftovers from an earlier model; without them, the zero checks below would pass
    // even if nothing were cleared.
    Data.ElementLift(1) = 3;
    Data.ElementMaterial(1, 2) = 2400;
    Data.LiftData(2, 4) = 999;
    WriteMesh("    4    1\r\n"
              "    1      0.00      0.00\r\n"
              "    2   1000.00      0.00\r\n"
              "    3      0.00    500.50\r\n"
              "    4   1000.00    500.50\r\n"
              "    1         1         2         4         3\r\n");
    ReadMesh(Data, platform);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(Data.NodeCount, 4);
    EXPECT_EQ(Data.ElementCount, 1);
    EXPECT_EQ(Data.NodeX.UBound(), 4);
    EXPECT_EQ(Data.NodeX(2), 1000);
    EXPECT_EQ(Data.NodeY(4), 500.5);
    EXPECT_EQ(Data.ElementNode.UBound(1), 1);
    // The element row is its number followed by the nodes 1, 2, 4, 3, so the third corner is node
    // 4.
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
        // -1 means the count was never stored; the short file gives 3 because its first line was
        // read before the data ran out.
        int nodeCount;
    } cases[] = {
        {"missing file", nullptr, "Error Number =  53\rFile not found", -1},
        {"ends early", "3 1\r\n1 5 6\r\n2 7", "Error Number =  62\rInput past end of file", 3},
        {"count beyond 16 bits", "40000 1\r\n", "Error Number =  6\rOverflow", -1},
        {"negative count", "-4 1\r\n", "Error Number =  9\rSubscript out of range", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Data.MeshFile);
        if (c.text) WriteMesh(c.text);
        // An impossible count, reset for each case so that a value stored by an earlier one cannot
        // pass as this one's.
        Data.NodeCount = -1;
        platform.Messages.clear();
        ReadMesh(Data, platform);
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, c.message);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.Messages[0].Title, "");
        EXPECT_EQ(Data.NodeCount, c.nodeCount);
    }
    // What came before the end of the short file stays.
    EXPECT_EQ(Data.NodeX(1), 5);
    EXPECT_EQ(Data.NodeY(1), 6);
    // The text stops after "2 7", so node 2 received its x but no y. The two cases run afterwards
    // fail on the node count and leave these coordinates in place.
    EXPECT_EQ(Data.NodeX(2), 7);
}

}  // namespace
