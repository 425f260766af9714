/*
 * Builds a two-element stress deck as text, reads it into a stage and checks what comes back: the
 * control counts, the tables, the equation numbers and the half band width. ReadStage is the
 * common path: it scans the text, reads one stage and converts it to the form that the assertions
 * and the two listing functions take. Faulty decks come from swapping a control record or editing
 * the text in place, and ReadStage then has to raise RunTimeError. The listings are compared byte
 * for byte, line ends included.
 */
#include "stress/StressModel.h"

#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Two elements side by side, nodes 1-2-3 below and 4-5-6 above.  Node 1 is
// fixed both ways, node 3 in y, node 4 in x.
const char* const kControl1 = "    6    2    3    4    2\r\n";
// In order: material values, Gauss points per direction, their total, dimensions, stress
// components, analysis type. The total has to be the square of the count per direction, here 3 * 3
// = 9.
const char* const kControl2 = "    4    3    9    2    3    2\r\n";
// Six node rows, two element rows and three support rows, matching the counts in kControl1; a row
// added here needs its count raised there. An element's strength coefficients continue its own
// line, so no line end stands before them. The tests find the places to edit by exact runs of
// blanks, so the field widths matter as much as the values.
const char* const kStage =
    "         1       0.0       0.0\r\n"
    "         2    1000.0       0.0\r\n"
    "         3    2000.0       0.0\r\n"
    "         4       0.0     800.5\r\n"
    "         5    1000.0     800.5\r\n"
    "         6    2000.0     800.5\r\n"
    "         1     1     2     5     4       0      -1       1.200E+04       2.000E-01       0.000E+00       1.000E-05"
    "    0.00    0.00  0.0000    0.00  0.0000E+00    0.00\r\n"
    "         2     2     3     6     5       1       0       3.000E+01       1.600E-01       0.000E+00       1.000E-05"
    "    4.50    0.95  0.4400    0.50  4.7000E+03    0.50\r\n"
    "    1    1    1\r\n"
    "    3    0    1\r\n"
    "    4    1    0\r\n";

// A stage by the deck's one reader, as the run takes it.
StressStage ReadStage(const std::string& text) {
    // The scanner gets a view, not a copy, so the text has to outlive the read; the parameter
    // does, even when the caller passes a temporary.
    NumberScanner in(std::string_view(text), "p.sdt");
    return StressStageOf(ReadStressDeckStage(in, 3000, 3000, 1));
}

TEST(StressModel, ReadsTheStageAndNumbersTheFreeDirections) {
    const StressStage s = ReadStage(std::string(kControl1) + kControl2 + kStage);
    const StressControl& c = s.Control;
    EXPECT_EQ(c.StageNodeCount, 6);
    EXPECT_EQ(c.StageElementCount, 2);
    EXPECT_EQ(c.StageFixCount, 3);
    EXPECT_EQ(c.NodesPerElement, 4);
    EXPECT_EQ(c.DofPerNode, 2);
    EXPECT_EQ(c.MaterialPropCount, 4);
    EXPECT_EQ(c.GaussPerDirection, 3);
    EXPECT_EQ(c.GaussPerElement, 9);
    EXPECT_EQ(c.DimensionCount, 2);
    EXPECT_EQ(c.StressCompCount, 3);
    EXPECT_EQ(c.AnalysisType, 2);
    EXPECT_EQ(c.ElementDof(), 8);

    EXPECT_EQ(s.NodeCoord(3, 1), 2000);
    EXPECT_EQ(s.NodeCoord(6, 2), 800.5);
    EXPECT_EQ(s.ElementNode(2, 3), 6);
    EXPECT_EQ(s.ElementLift(2), 1);
    EXPECT_EQ(s.MaterialCode(1), -1);
    EXPECT_EQ(s.MaterialCode(2), 0);
    EXPECT_EQ(s.MaxMaterialCode, 0);
    EXPECT_EQ(s.ElementMaterial(1, 1), 12000);
    // Exact comparison: the reader has to turn the printed 1.600E-01 into the same double as the
    // literal 0.16.
    EXPECT_EQ(s.ElementMaterial(2, 2), 0.16);
    EXPECT_EQ(s.ElementMaterial(2, 4), 1e-5);
    EXPECT_EQ(s.StrengthCoef(2, 1), 4.5);
    EXPECT_EQ(s.StrengthCoef(2, 5), 4700);
    EXPECT_EQ(s.StrengthCoef(2, 6), 0.5);
    // The first subscript of the support tables is the support record, not the node: record 2
    // holds node 3, and record 3 below holds node 4, whose x flag is 1.
    EXPECT_EQ(s.FixNode(2), 3);
    EXPECT_EQ(s.FixFlag(3, 1), 1);
    // Two freedoms for each of the 4 + 1 nodes the spread covers, the diagonal included: 2 * (4 +
    // 1) = 10.
    EXPECT_EQ(s.HalfBandWidth, 10);  // corners 1..5 and 2..6: a spread of 4 nodes

    // Node by node, x before y, fixed directions skipped: node 1 gets none,
    // node 3 only x, node 4 only y.
    const int expected[7][3] = {{0, 0, 0}, {0, 0, 0}, {0, 1, 2}, {0, 3, 0}, {0, 0, 4}, {0, 5, 6}, {0, 7, 8}};
    for (int n = 1; n <= 6; ++n)
        for (int d = 1; d <= 2; ++d) EXPECT_EQ(s.EquationNo(n, d), expected[n][d]) << n << "," << d;
    // Twelve directions less the four fixed ones: two at node 1, one each at nodes 3 and 4.
    EXPECT_EQ(s.EquationCount, 8);
}

TEST(StressModel, TheLargestMaterialCodeNamesTheTablesToRead) {
    std::string text = std::string(kControl1) + kControl2 + kStage;
    // Puts code 3 in place of element 1's -1. Both strings are eight characters, so the later
    // columns stay where they were. Element 2 keeps code 0, so the largest is now the first
    // element's, not the last one's.
    text.replace(text.find("      -1"), 8, "       3");
    EXPECT_EQ(ReadStage(text).MaxMaterialCode, 3);
}

TEST(StressModel, ControlRecordsOfAnotherElementAreRefused) {
    struct Case {
        const char* name;
        const char* control1;
        const char* control2;
        const char* fragment;
    } cases[] = {
        {"analysis type 3", kControl1, "    4    3    9    2    3    3\r\n", "「解析タイプ」が「3」です。1 から 2 の整数"},
        {"four Gauss points", kControl1, "    4    4   16    2    3    2\r\n",
         "「使用するカウス積分点の数」が「4」です。2 から 3 の整数"},
        {"point total not the square", kControl1, "    4    3    4    2    3    2\r\n", "「カウス積分点の総数」が「4」です。9でなければ"},
        {"one freedom per node", "    6    2    3    4    1\r\n", kControl2, "「１節点当りの自由度数」が「1」です。2でなければ"},
        {"eight-node element", "    6    2    3    8    2\r\n", kControl2, "「１要素当りの節点数」が「8」です。4でなければ"},
        {"three material values", kControl1, "    3    3    9    2    3    2\r\n", "「材料特性パラメ－タの数」が「3」です。4でなければ"},
    };
    // Each case changes one control record and leaves the rest of the deck as it was, so the
    // message has to name that one value and the range or number it must have.
    for (const Case& c : cases) {
        try {
            ReadStage(std::string(c.control1) + c.control2 + kStage);
            ADD_FAILURE() << c.name;
        } catch (const RunTimeError& e) {
            // The refusal has to name the deck item it concerns. A missing item ends the whole
            // test here, so the cases after it are not run.
            ASSERT_NE(e.Item(), nullptr) << c.name;
            EXPECT_NE(RunTimeErrorText(e).find(c.fragment), std::string::npos) << c.name << ": " << RunTimeErrorText(e);
        }
    }
}

TEST(StressModel, ADeckNamingNodesOutsideTheStageOrCutShortRaises) {
    std::string badCorner = std::string(kControl1) + kControl2 + kStage;
    // Third corner of element 2: node 7 in a stage of six nodes. The search string runs on into
    // the lift field so that it matches the element row only.
    badCorner.replace(badCorner.find("     6     5       1"), 6, "     7");
    std::string badSupport = std::string(kControl1) + kControl2 + kStage;
    badSupport.replace(badSupport.find("    4    1    0"), 5, "    9");
    std::string shortDeck = std::string(kControl1) + kControl2 + kStage;
    // The last support row takes 17 characters with its line end, so cutting 20 also removes the y
    // flag of node 3 and that row's line end: the reader runs out in the middle of a record.
    shortDeck.resize(shortDeck.size() - 20);
    const struct {
        const char* name;
        std::string text;
        int error;
    } cases[] = {{"corner node 7", badCorner, Err::SubscriptOutOfRange},
                 {"support at node 9", badSupport, Err::SubscriptOutOfRange},
                 {"deck cut short", shortDeck, Err::InputPastEnd}};
    for (const auto& c : cases) {
        try {
            ReadStage(c.text);
            ADD_FAILURE() << c.name;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.name;
        }
    }
}

TEST(StressModel, ControlListing) {
    std::ostringstream sot;
    // The listing needs the control counts alone and prints them in the order of the two control
    // records. The temporary stage lives until the call returns.
    PrintStressControl(sot, ReadStage(std::string(kControl1) + kControl2 + kStage).Control);
    EXPECT_EQ(sot.str(),
              "節点の総数　－－－－－－－－－    6\r\n"
              "要素の総数　－－－－－－－－－    2\r\n"
              "固定点の総数　－－－－－－－－    3\r\n"
              "１要素当りの節点数　－－－－－    4\r\n"
              "１節点当りの自由度数　－－－－    2\r\n"
              "材料特性パラメ－タの数　－－－    4\r\n"
              "使用するカウス積分点の数　－－    3\r\n"
              "カウス積分点の総数－－－－－－    9\r\n"
              "次元の数　－－－－－－－－－－    2\r\n"
              "応力成分の数　－－－－－－－－    3\r\n"
              "解析タイプ　－－－－－－－－－    2\r\n"
              "（平面応力：１　平面ひずみ：２）\r\n"
              "\r\n");
}

TEST(StressModel, ModelListing) {
    std::ostringstream sot;
    // The support and equation tables mirror each other: a flag of 1 gives equation number 0. Node
    // 3 has flags 0 and 1 and so equations 3 and 0. Nodes without a support appear in the equation
    // table only.
    PrintStressInputData(sot, ReadStage(std::string(kControl1) + kControl2 + kStage));
    EXPECT_EQ(sot.str(),
              "\r\n"
              "***** 節点座標 ***** \r\n"
              "\r\n"
              "    Node No           x-directon          y-direction \r\n"
              "         1                 0.0                 0.0\r\n"
              "         2              1000.0                 0.0\r\n"
              "         3              2000.0                 0.0\r\n"
              "         4                 0.0               800.5\r\n"
              "         5              1000.0               800.5\r\n"
              "         6              2000.0               800.5\r\n"
              "\r\n"
              "***** 要素構成節点番号と材料定数 *****\r\n"
              "\r\n"
              "Element No.  (1)  (2)  (3)  (4)  リフト番号　　ヤング率　　ポアソン比　　厚さ　　密度　　線膨張係数\r\n"
              "         1    1    2    5    4         0   1.200E+04   2.000E-01   0.000E+00   1.000E-05\r\n"
              "         2    2    3    6    5         1   3.000E+01   1.600E-01   0.000E+00   1.000E-05\r\n"
              "\r\n"
              "***** 拘束条件 *****\r\n"
              "\r\n"
              "Node No.           x-direction        y-direction\r\n"
              "    1                   1                   1\r\n"
              "    3                   0                   1\r\n"
              "    4                   1                   0\r\n"
              "\r\n"
              "***** 方程式番号 *****\r\n"
              "\r\n"
              "Node No.           x-direction        y-direction\r\n"
              "    1                   0                   0\r\n"
              "    2                   1                   2\r\n"
              "    3                   3                   0\r\n"
              "    4                   0                   4\r\n"
              "    5                   5                   6\r\n"
              "    6                   7                   8\r\n"
              "\r\n");
}

}  // namespace
