/*
 * Reads mesh text from thermal decks, stress decks and CP sections and compares the resulting
 * ResultMesh with values computed by the fixture functions. Valid text goes through Read, and
 * ExpectStrip then checks the numbering, coordinates and outlines of the two deck kinds. Damaged
 * text goes straight to ReadMeshData, so that the error and the state left in the mesh can both be
 * examined. The last test goes through LoadResultMesh instead, where a failure becomes a message
 * on the scripted platform and a false return value.
 */
#include "results/ResultMesh.h"

#include "ResultFixtures.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace result_files;

// An error thrown by ReadMeshData passes straight through, so this helper suits text that is
// expected to load. Tests that need the mesh after a failure must keep their own mesh outside the
// call.
ResultMesh Read(const std::string& text, MeshSource source) {
    NumberScanner in(text, "p");
    ResultMesh mesh;
    ReadMeshData(in, source, Capacities(), mesh);
    return mesh;
}

// Node, element and corner numbers start at 1. The fatal check on Loaded comes first, so an unread
// mesh ends the helper before the loops ask it for coordinates.
void ExpectStrip(const ResultMesh& mesh, int lifts) {
    ASSERT_TRUE(mesh.Loaded);
    EXPECT_EQ(mesh.LiftCount, lifts);
    EXPECT_EQ(mesh.NodeCount, StageNodes(lifts));
    EXPECT_EQ(mesh.ElementCount, StageElements(lifts));
    EXPECT_EQ(mesh.FirstDrawElement, 1);
    EXPECT_EQ(mesh.LastDrawElement, StageElements(lifts));
    for (int n = 1; n <= mesh.NodeCount; ++n) {
        EXPECT_EQ(mesh.NodeCoord(n, 1), deck_text::NodeXOf(n)) << n;
        EXPECT_EQ(mesh.NodeCoord(n, 2), deck_text::NodeYOf(n)) << n;
    }
    for (int e = 1; e <= mesh.ElementCount; ++e) {
        EXPECT_EQ(mesh.ElementLift(e), deck_text::LiftOf(e)) << e;
        for (int k = 1; k <= 4; ++k) {
            const int n = deck_text::CornerOf(e, k);
            EXPECT_EQ(mesh.ElementNode(e, k), n) << e;
            EXPECT_EQ(mesh.ElemCornerX(e, k), deck_text::NodeXOf(n)) << e;
            EXPECT_EQ(mesh.ElemCornerY(e, k), deck_text::NodeYOf(n)) << e;
        }
        // Corner 5 repeats corner 1, which lets an outline be drawn as four segments, 1-2, 2-3,
        // 3-4 and 4-5, without a special case for the last.
        EXPECT_EQ(mesh.ElemCornerX(e, 5), mesh.ElemCornerX(e, 1)) << e;
        EXPECT_EQ(mesh.ElemCornerY(e, 5), mesh.ElemCornerY(e, 1)) << e;
    }
}

TEST(ResultMeshTest, TheDecksGiveTheirLastStageWithClosedOutlinesAndEveryElementInRange) {
    ExpectStrip(Read(deck_text::Deck(3), MeshSource::ThermalDeck), 3);
    ExpectStrip(Read(StressDeckFile(2), MeshSource::StressDeck), 2);
}

// The lifts take 3 and 4 steps, so the mesh must report 3 + 4 = 7. Its 12 elements lie six to a
// lift: element 6 gives 5 / 6 + 1 = 1 and element 7 gives 6 / 6 + 1 = 2 in integer division.
TEST(ResultMeshTest, TheCPSectionStoresNodesByTheirPlaceWithItsStepsPerLift) {
    const std::string text = CPSectionFile({{3, 4}});
    const ResultMesh mesh = Read(text, MeshSource::CPSection);
    ASSERT_TRUE(mesh.Loaded);
    EXPECT_EQ(mesh.LiftCount, 2);
    EXPECT_EQ(mesh.CPMeshStepCount, 7);
    EXPECT_EQ(mesh.CPMLiftValue(1), 3);
    EXPECT_EQ(mesh.CPMLiftValue(2), 4);
    EXPECT_EQ(mesh.NodeCount, 20);
    EXPECT_EQ(mesh.ElementCount, 12);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(mesh.Node(n), std::pair(CPNodeX(n), CPNodeY(n))) << n;
    for (int e = 1; e <= 12; ++e) {
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(mesh.ElementNode(e, k), CPCorner(e, k));
        EXPECT_EQ(mesh.ElementLift(e), (e - 1) / 6 + 1);
    }
    // Numbers just outside 1 to 20 give an empty result and not an error, so callers can test what
    // Node returns.
    EXPECT_FALSE(mesh.Node(0));
    EXPECT_FALSE(mesh.Node(21));
}

// Text edits that make a mesh file unusable, each an error 9 that leaves the
// mesh unread and nothing to draw.
TEST(ResultMeshTest, CountsAndCornersOutsideTheTablesAreRefusedAndLeaveNothingToDraw) {
    const std::string cm = CPSectionFile({{3, 4}});
    const std::string dat = deck_text::Deck(1);
    // The first element line: element 1 with corners 1, 2, 6, 5.
    const std::string corner1 = FieldLine().Field(1, "####", 10).Field(1, "####", 10).Str();
    // After the loop this is the offset just past the 23rd line end: three header lines and 20
    // node lines lie before the first element. The assertion below confirms the spot, so a change
    // in the fixture's layout stops the test and the replacement never edits some other record.
    std::size_t elementLines = 0;
    for (int line = 0; line < 3 + 20; ++line) elementLines = cm.find('\n', elementLines) + 1;
    ASSERT_EQ(cm.compare(elementLines, corner1.size(), corner1), 0);
    // The texts that end early fail on a count before the missing records matter. In the section
    // with two lifts, 3 + 3 = 6 disagrees with the 7 steps announced. The two replacements keep
    // the field widths, so just one corner changes: to 0, below the first node, or to 10, one past
    // the nine nodes of a single lift.
    struct Case {
        const char* name;
        std::string text;
        MeshSource source;
    } cases[] = {
        {"a node count of -5", "1\r\n -5 4 4 1 3 9 2\r\n", MeshSource::ThermalDeck},
        {"2 000 000 000 elements", "1\r\n 9 2000000000 4 1 3 9 2\r\n", MeshSource::ThermalDeck},
        {"21 lifts", "21\r\n", MeshSource::StressDeck},
        {"eight corners", "1\r\n 9 4 8 1 3 9 2\r\n", MeshSource::ThermalDeck},
        {"steps per lift that do not add up", "2 7\r\n 3 3\r\n", MeshSource::CPSection},
        {"an element naming node 0",
         std::string(cm).replace(elementLines, corner1.size(), "         1         0"),
         MeshSource::CPSection},
        {"an element naming a node beyond the stage",
         std::string(dat).replace(dat.find("     4     5"), 12, "     4    10"), MeshSource::ThermalDeck},
    };
    for (const Case& c : cases) {
        NumberScanner in(c.text, "p");
        ResultMesh mesh;
        EXPECT_EQ(ErrorOf([&] { ReadMeshData(in, c.source, Capacities(), mesh); }), Err::SubscriptOutOfRange) << c.name;
        EXPECT_FALSE(mesh.Loaded) << c.name;
        // First beyond last is the empty range, so a loop over the elements to draw does nothing
        // even if its caller never looks at Loaded.
        EXPECT_GT(mesh.FirstDrawElement, mesh.LastDrawElement) << c.name;
    }
}

// The same mesh and platform serve both loads. The second one must succeed after the failure and
// leave the message count at 1, which shows that a good load reports nothing.
TEST(ResultMeshTest, AMissingSectionShowsTheRunTimeErrorReport) {
    TempFolder temp("resultmesh");
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = (temp.Path() / "p").string();
    ScriptedPlatform platform;
    ResultMesh mesh;
    EXPECT_FALSE(LoadResultMesh(mesh, MeshSource::CPSection, Data, platform));
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "Error Number =  53\rFile not found\rp.cm");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_FALSE(platform.Busy);

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load opens it.
    std::ofstream(Data.ProjectBase + ".dat", std::ios::binary) << deck_text::Deck(2);
    EXPECT_TRUE(LoadResultMesh(mesh, MeshSource::ThermalDeck, Data, platform));
    EXPECT_EQ(mesh.Path, Data.ProjectBase + ".dat");
    EXPECT_EQ(platform.Messages.size(), 1u);
}

}  // namespace
