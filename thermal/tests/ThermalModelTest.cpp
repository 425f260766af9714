/*
 * Checks how one stage of the thermal deck is read and how it is listed. A sample stage held as
 * text goes through ReadStage, which yields a ThermalStageInput. One test compares single values
 * and then lines of the printed listing by index. The other reads the same numbers under different
 * line breaks and separators and requires equal arrays. The tests share no state but the constant
 * text.
 */
#include "thermal/ThermalModel.h"

#include "ThermalTestProject.h"
#include "platform/NumberScanner.h"
#include "project/DeckFields.h"

#include <regex>

namespace {

// One stage with every block present: a node at x = 750 mm, a fixed node,
// a heat-generating element and an edge whose period 2 is not used.
const char* kStage =
    "    4    1    4    1    3    9    2\r\n"
    "    1    1    1\r\n"
    "         1       0.0       0.0\r\n"
    "         2     750.0       0.0\r\n"
    "         3     750.0     500.0\r\n"
    "         4       0.0     500.0\r\n"
    "         1     1     2     3     4       1       2.700E+00       2.400E+03       1.150E+00       0.000E+00\r\n"
    "    1          15.25\r\n"
    "         1\r\n"
    "     1     2     3  9999     5        12.5000         0.0000         1.1250\r\n"
    "     15.25\r\n"
    "     15.25\r\n"
    "      20.0\r\n"
    "      20.0\r\n";

// A stage by the deck's one reader, as the run takes it.
ThermalStageInput ReadStage(const std::string& text) {
    ProgramData Data;
    // The reader takes its node and element capacities from the defaults. The scanner below works
    // on a view of the text, so the string must outlive it, which the caller's string does.
    SetDefaults(Data);
    NumberScanner deck(std::string_view(text), "p.dat");
    return ThermalStageOf(ReadThermalDeckStage(deck, Data.MaxNode, Data.MaxElement, 1));
}

TEST(ThermalModelTest, AStageIsReadInMetresAndListedWithEveryBlock) {
    const ThermalStageInput stage = ReadStage(kStage);
    EXPECT_EQ(stage.NodeCoord(2, 1), 0.75);
    EXPECT_EQ(stage.ConvEdge(1, 4), 9999);
    EXPECT_EQ(stage.ConvCoef(1, 3), 1.125);
    EXPECT_EQ(stage.InitialTemp(4), 20.0);
    std::ostringstream out;
    PrintThermalControl(out, stage);
    PrintThermalInputData(out, stage);
    const std::vector<std::string> lines = TextLines(out.str());
    // Ten control lines, then five blocks of four heading lines and their rows (4 nodes, 1
    // element, 1 fixed node, 1 heat element, 1 edge), then a closing blank line: 39 lines, so the
    // last index is 38.
    ASSERT_EQ(lines.size(), 10u + 4 + 4 + 4 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 1);
    EXPECT_EQ(lines[7], "温度が規定されている節点の総数    1");
    EXPECT_EQ(lines[9], "熱伝達境界を有する要素の総数－    1");
    EXPECT_EQ(lines[15], "         2                0.75                 0.0");
    EXPECT_EQ(lines[16], "         3                0.75                 0.5");
    EXPECT_EQ(lines[22], "         1    1    2    3    4         1   2.700E+00   2.400E+03   1.150E+00   0.000E+00");
    EXPECT_EQ(lines[26], "Node No.      Temperature");
    EXPECT_EQ(lines[27], "    1          15.25");
    EXPECT_EQ(lines[32], "    1");
    EXPECT_EQ(lines[36], "Element No. 節点１　節点２　 Step1  Step2　  熱伝達率１　  熱伝達率２　  熱伝達率３");
    EXPECT_EQ(lines[37], "      1       2       3    9999       5           12.5            0.0          1.125");
    EXPECT_EQ(lines[38], "");
}

TEST(ThermalModelTest, TheLineStructureOfTheDeckDoesNotMatter) {
    const ThermalStageInput perLine = ReadStage(kStage);
    const ThermalStageInput oneLine = ReadStage(std::regex_replace(std::string(kStage), std::regex("\r\n"), " "));
    // Each line now ends in a comma and a line break. Together they must count as one separator,
    // since an extra empty value would shift the numbers after it.
    const ThermalStageInput commas = ReadStage(std::regex_replace(std::string(kStage), std::regex("\r\n"), ",\r\n"));
    for (const ThermalStageInput* other : {&oneLine, &commas}) {
        EXPECT_EQ(other->NodeCoord, perLine.NodeCoord);
        EXPECT_EQ(other->ElementNode, perLine.ElementNode);
        EXPECT_EQ(other->ElementMaterial, perLine.ElementMaterial);
        EXPECT_EQ(other->FixTempValue, perLine.FixTempValue);
        EXPECT_EQ(other->ConvEdge, perLine.ConvEdge);
        EXPECT_EQ(other->ConvCoef, perLine.ConvCoef);
        EXPECT_EQ(other->InitialTemp, perLine.InitialTemp);
    }
}

}  // namespace
