/*
 * Checks how the stress input deck (.sdt) is saved from a project held in memory, down to its
 * exact text, its reading by the analysis side and the refusals that stop a save. Each test starts
 * from a fresh fixture that writes a thermal deck into a temporary folder, reads it back and then
 * lays supports and stress materials over the mesh. Tests alter that data, call SaveStressData and
 * look at the file, the folder listing, the saved signature and the menu item that starts the
 * calculation. The mesh has to come from a real deck read, because a save is refused when the mesh
 * in memory does not match the project's deck.
 */
#include "stress/StressDeck.h"

#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/DeckReaders.h"
#include "project/ProgramData.h"
#include "project/tests/ThermalDeckText.h"
#include "stress/StressModel.h"
#include "platform/NumberScanner.h"
#include "project/DeckFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A two-lift project read back from its thermal deck (stage 1: nodes 1..9,
// elements 1..4; stage 2: nodes 1..15, elements 1..8), with supports at
// nodes 1 (x, y), 3 (y), 8 (x) and 14 (x), element 1 of rock, elements 2..7
// of cement by the formulas and element 8 from direct-input table 1.
class StressDeckTest : public ::testing::Test {
protected:
    // The order matters: ProjectBase must be set before Write, which builds its paths from it, and
    // both files must exist before ReadTempData. Stress materials go in last because the thermal
    // read fills ElementMaterial with its own values.
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "dam").string();
        Write(".dat", deck_text::Deck(2));
        Write(".stp", deck_text::Schedule(2, 8));
        ScriptedPlatform platform;
        ASSERT_TRUE(ReadTempData(Data, platform));
        Data.DofPerNode = 2;
        // Switched off here so that a test can tell a successful save, which enables the item,
        // from a refused one, which leaves it disabled.
        Data.WorkFlow.Disable(WorkFlowItem::mnuFEMCalcStart);

        Data.FixNodeCount = 4;
        const int supports[4][3] = {{1, 1, 1}, {3, 0, 1}, {8, 1, 0}, {14, 1, 0}};
        // Column 0 of a row goes to the node number and columns 1 and 2 to the x and y flags. Row
        // {8, 1, 0} gives FixNode(3) = 8, FixFlag(3, 1) = 1 and FixFlag(3, 2) = 0.
        for (int k = 1; k <= 4; ++k)
            for (int j = 0; j < 3; ++j) (j == 0 ? Data.FixNode(k) : Data.FixFlag(k, j)) = supports[k - 1][j];

        Data.ElementMaterial.ReDim(Data.ElementCount, 4);  // as the stress-material command leaves it
        for (int e = 1; e <= 8; ++e) {
            // The code selects the strength source: -1 is rock, 0 the formulas, and a positive
            // number a direct-input table. Element 8 has a modulus of 0 and still saves, whereas
            // the same 0 on rock element 1 is refused in RefusalsWriteNothing.
            Data.MaterialCode(e) = e == 1 ? -1 : e == 8 ? 1 : 0;
            Data.ElementMaterial(e, 1) = e == 1 ? 12000 : e == 8 ? 0 : 30;
            Data.ElementMaterial(e, 2) = e == 1 ? 0.2 : 0.16;
            Data.ElementMaterial(e, 4) = 1e-5;
            if (Data.MaterialCode(e) == 0) {
                // Element 2 alone gets the tiny fifth coefficient, so the exponent format is tried
                // with a negative power: 0.000123 must print as 1.2300E-04.
                const double coef[6] = {4.5, 0.95, 0.44, 0.5, e == 2 ? 0.000123 : 4700, 0.5};
                for (int k = 1; k <= 6; ++k) Data.StrengthCoef(e, k) = coef[k - 1];
            }
        }
    }

    // Binary mode keeps the bytes as given, with no line-end translation. The temporary stream
    // closes at the end of the statement, so the file is complete when the next call reads it.
    void Write(const std::string& ext, const std::string& text) {
        std::ofstream(Data.ProjectBase + ext, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string rather than an error. Binary mode keeps
    // CR LF visible to Lines.
    std::string Read(const std::string& ext) {
        std::ifstream in(Data.ProjectBase + ext, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists names directly in the folder, not what lies inside subfolders. Comparing two such sets
    // reveals a leftover temporary file as well as a missing one.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    ProgramData Data;
    // Must stay declared before dir_, whose initializer calls temp_.Path(); members are
    // initialized in declaration order.
    TempFolder temp_{"stressdeck"};
    const fs::path dir_ = temp_.Path();
};

// Splits on CR LF and drops the terminators. Text after the last terminator is not returned but
// fails the check: "a\r\nb" yields one line and leaves start at 3 against a size of 4.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST_F(StressDeckTest, GoldenLines) {
    SaveStressData(Data);
    const std::vector<std::string> lines = Lines(Read(".sdt"));
    // lift count; stage 1: 2 control, 9 nodes, 4 elements, 3 supports;
    // stage 2: 2 control, 15 nodes, 8 elements, 4 supports.
    ASSERT_EQ(lines.size(), 1u + 18 + 29);
    EXPECT_EQ(lines[0], "    2");
    EXPECT_EQ(lines[1], "    9    4    3    4    2");
    EXPECT_EQ(lines[2], "    4    3    9    2    3    2");
    EXPECT_EQ(lines[3], "         1       0.0       0.0");
    EXPECT_EQ(lines[7], "         5     500.0     400.0");
    EXPECT_EQ(lines[12],
              "         1     1     2     5     4       1      -1       1.200E+04       2.000E-01       0.000E+00       1.000E-05"
              "    0.00    0.00  0.0000    0.00  0.0000E+00    0.00");
    EXPECT_EQ(lines[13],
              "         2     2     3     6     5       1       0       3.000E+01       1.600E-01       0.000E+00       1.000E-05"
              "    4.50    0.95  0.4400    0.50  1.2300E-04    0.50");
    EXPECT_EQ(lines[16], "    1    1    1");
    EXPECT_EQ(lines[17], "    3    0    1");
    EXPECT_EQ(lines[18], "    8    1    0");
    EXPECT_EQ(lines[19], "   15    8    4    4    2");
    EXPECT_EQ(lines[20], "    4    3    9    2    3    2");
    EXPECT_EQ(lines[43],
              "         8    11    12    15    14       2       1       0.000E+00       1.600E-01       0.000E+00       1.000E-05"
              "    0.00    0.00  0.0000    0.00  0.0000E+00    0.00");
    EXPECT_EQ(lines[47], "   14    1    0");

    // The save also fills LiftTable with running totals of nodes and elements up to each lift.
    // StageFixCount ends with the last stage's value, 4, not stage 1's 3.
    EXPECT_EQ(Data.LiftTable(1, 2), 9);
    EXPECT_EQ(Data.LiftTable(1, 3), 4);
    EXPECT_EQ(Data.LiftTable(2, 2), 15);
    EXPECT_EQ(Data.LiftTable(2, 3), 8);
    EXPECT_EQ(Data.StageFixCount, 4);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMCalcStart));
}

// A save remembers the supports and materials it wrote, so that a command
// that drops them from memory can tell whether they were saved.
TEST_F(StressDeckTest, ASaveRemembersTheInputItWrote) {
    // Taken before the save, so the later equality also shows that saving leaves the supports and
    // materials themselves unaltered.
    const std::uint64_t held = StressInputSignature(Data);
    EXPECT_NE(Data.SavedStressInput, held) << "nothing saved yet";
    SaveStressData(Data);
    EXPECT_EQ(Data.SavedStressInput, held);
    const struct {
        const char* name;
        std::function<void(ProgramData&)> change;
    } changes[] = {
        {"a support's direction", [](ProgramData& d) { d.FixFlag(1, 2) = 0; }},
        {"one support less", [](ProgramData& d) { d.FixNodeCount -= 1; }},
        {"a material code", [](ProgramData& d) { d.MaterialCode(2) = -1; }},
        {"an expansion coefficient", [](ProgramData& d) { d.ElementMaterial(2, 4) = 2e-5; }},
        {"a strength coefficient", [](ProgramData& d) { d.StrengthCoef(2, 6) = 0.6; }},
    };
    for (const auto& c : changes) {
        // Each change is made to a copy, so differences cannot add up or cancel. Lowering
        // FixNodeCount leaves the fourth support in the arrays, so the signature has to depend on
        // the count too.
        ProgramData changed = Data;
        c.change(changed);
        EXPECT_NE(StressInputSignature(changed), Data.SavedStressInput) << c.name;
    }
}

TEST_F(StressDeckTest, TheAnalysisReadsBackWhatWasSaved) {
    SaveStressData(Data);
    // The scanner moves forward through one stream, so the lift count must be taken first and then
    // the stages in order.
    NumberScanner sdt(Data.ProjectBase + ".sdt");
    ASSERT_EQ(sdt.Whole(1, 20), 2);
    for (int s = 1; s <= 2; ++s) {
        const StressStage stage = StressStageOf(ReadStressDeckStage(sdt, Data.MaxNode, Data.MaxElement, 2));
        EXPECT_EQ(stage.Control.StageNodeCount, deck_text::StageNodes(s));
        EXPECT_EQ(stage.Control.StageElementCount, deck_text::StageElements(s));
        EXPECT_EQ(stage.Control.StageFixCount, s == 1 ? 3 : 4);
        for (int n = 1; n <= stage.Control.StageNodeCount; ++n) {
            // Exact equality holds only because the fixture's values fit the printed digits. A
            // first strength coefficient of 4.567 would be written with two decimals and come back
            // different.
            EXPECT_EQ(stage.NodeCoord(n, 1), Data.NodeX(n));
            EXPECT_EQ(stage.NodeCoord(n, 2), Data.NodeY(n));
        }
        for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(stage.ElementNode(e, k), Data.ElementNode(e, k));
            EXPECT_EQ(stage.ElementLift(e), Data.ElementLift(e));
            EXPECT_EQ(stage.MaterialCode(e), Data.MaterialCode(e));
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(stage.ElementMaterial(e, k), Data.ElementMaterial(e, k)) << e << "," << k;
            for (int k = 1; k <= 6; ++k) EXPECT_EQ(stage.StrengthCoef(e, k), Data.StrengthCoef(e, k)) << e << "," << k;
        }
        for (int k = 1; k <= stage.Control.StageFixCount; ++k) {
            EXPECT_EQ(stage.FixNode(k), Data.FixNode(k));
            EXPECT_EQ(stage.FixFlag(k, 1), Data.FixFlag(k, 1));
            EXPECT_EQ(stage.FixFlag(k, 2), Data.FixFlag(k, 2));
        }
        // Largest code within the stage: elements 1..4 carry -1 and 0, giving 0, while element 8
        // in stage 2 brings it to 1.
        EXPECT_EQ(stage.MaxMaterialCode, s == 1 ? 0 : 1);
    }
    EXPECT_TRUE(sdt.AtEnd());
}

TEST_F(StressDeckTest, SupportsAreTakenByNodeNumberEvenOutOfOrder) {
    // Node and flags are swapped together so each support keeps its directions. Stage 1 has nodes
    // 1..9, so it must skip 14 in second place and still reach 3 in fourth; taking the first three
    // entries would be wrong. The kept supports stay in stored order.
    std::swap(Data.FixNode(2), Data.FixNode(4));  // 1, 14, 8, 3
    std::swap(Data.FixFlag(2, 1), Data.FixFlag(4, 1));
    std::swap(Data.FixFlag(2, 2), Data.FixFlag(4, 2));
    SaveStressData(Data);
    const std::vector<std::string> lines = Lines(Read(".sdt"));
    EXPECT_EQ(lines[1], "    9    4    3    4    2");
    EXPECT_EQ(lines[16], "    1    1    1");
    EXPECT_EQ(lines[17], "    8    1    0");
    EXPECT_EQ(lines[18], "    3    0    1");
}

TEST_F(StressDeckTest, RefusalsWriteNothing) {
    using Change = std::function<void(ProgramData&)>;
    const std::string cannot = "応力解析デ－タを保存できません。\r";
    struct Case {
        const char* name;
        Change change;
        std::string message;
    } cases[] = {
        {"no mesh read from the deck", [](ProgramData& d) { d.ModelDeck.clear(); },
         cannot + "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r「メッシュ読み込み」からやりなおしてください。"},
        {"the mesh of another project", [](ProgramData& d) { d.ModelDeck = d.ProjectBase + "_old.dat"; },
         cannot + "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r「メッシュ読み込み」からやりなおしてください。"},
        {"the mesh changed since it was read", [](ProgramData& d) { d.NodeY(7) += 10; },
         cannot + "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r「メッシュ読み込み」からやりなおしてください。"},
        {"no lifts", [](ProgramData& d) { d.LiftCount = 0; }, cannot + "打設リフトがありません。"},
        {"no supports at all", [](ProgramData& d) { d.FixNodeCount = 0; },
         cannot + "第 1 リフトの段階に固定された節点がありません。\r「拘束条件」で節点を固定してください。"},
        {"supported nodes without a fixed direction",
         [](ProgramData& d) {
             for (int k = 1; k <= 4; ++k) d.FixFlag(k, 1) = d.FixFlag(k, 2) = 0;
         },
         cannot + "第 1 リフトの段階に固定された節点がありません。\r「拘束条件」で節点を固定してください。"},
        {"nothing fixed in x",
         [](ProgramData& d) {
             for (int k = 1; k <= 4; ++k) d.FixFlag(k, 1) = 0;
         },
         cannot + "第 1 リフトの段階には Ｘ方向に固定された節点がなく、段階全体が動いてしまいます。\r「拘束条件」で節点を固定してください。"},
        {"one pin only", [](ProgramData& d) { d.FixNodeCount = 1; },
         cannot + "第 1 リフトの段階の固定条件では、段階全体が回転してしまいます。\r「拘束条件」で、固定する節点を離れた２か所以上にしてください。"},
        {"x held on one level, y at one node",
         [](ProgramData& d) {
             // Leaves node 1 held in x and y and node 3 in x only. A small turn about node 1 moves
             // node 3, on the same level, just vertically, which nothing resists.
             d.FixNodeCount = 2;
             d.FixNode(2) = 3;
             d.FixFlag(2, 1) = 1;
             d.FixFlag(2, 2) = 0;
         },
         cannot + "第 1 リフトの段階の固定条件では、段階全体が回転してしまいます。\r「拘束条件」で、固定する節点を離れた２か所以上にしてください。"},
        {"an element without stress material",
         [](ProgramData& d) {
             // Code 0 with six zero coefficients counts as no strength data. Element 1 also has
             // zero coefficients but passes, since its code is -1.
             d.MaterialCode(5) = 0;
             for (int k = 1; k <= 6; ++k) d.StrengthCoef(5, k) = 0;
         },
         cannot + "要素 5 に「材料の強度特性」（材料の種類と強度係数）が設定されていません。"},
        {"a Poisson's ratio of one half", [](ProgramData& d) { d.ElementMaterial(6, 2) = 0.5; },
         cannot + "要素 6 の材料特性では応力解析ができません。\rポアソン比 0.5 は 0 以上 0.5 未満でなければなりません。"},
        {"a rock without modulus", [](ProgramData& d) { d.ElementMaterial(1, 1) = 0; },
         cannot + "要素 1 の材料特性では応力解析ができません。\rヤング係数 0 が正の値ではありません。"},
    };
    // An earlier deck is put in place so that a refusal which truncated or replaced it would show.
    Write(".sdt", "OLD");
    const std::set<std::string> before = Files();
    for (const Case& c : cases) {
        ProgramData data = Data;
        c.change(data);
        try {
            SaveStressData(data);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const UserMessageError& e) {
            EXPECT_EQ(e.Text(), c.message) << c.name;
        }
        EXPECT_EQ(Read(".sdt"), "OLD") << c.name;
        EXPECT_EQ(Files(), before) << c.name;
        EXPECT_FALSE(data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMCalcStart)) << c.name;
    }
}

TEST_F(StressDeckTest, ThermalMaterialsLeftInPlaceAreNoStressMaterial) {
    ScriptedPlatform platform;
    ArrayIni(Data);
    ASSERT_TRUE(ReadTempData(Data, platform));  // ElementMaterial holds conductivity, density, ...
    // Nodes 1 (x, y) and 3 (y) hold stage 1 against sliding and turning, so the refusal comes from
    // the materials and not from the supports.
    Data.FixNodeCount = 2;
    Data.FixNode(1) = 1;
    Data.FixFlag(1, 1) = Data.FixFlag(1, 2) = 1;
    Data.FixNode(2) = 3;
    Data.FixFlag(2, 2) = 1;
    try {
        SaveStressData(Data);
        ADD_FAILURE() << "not refused";
    } catch (const UserMessageError& e) {
        EXPECT_NE(e.Text().find("要素 1 に「材料の強度特性」"), std::string::npos) << e.Text();
    }
    EXPECT_FALSE(fs::exists(Data.ProjectBase + ".sdt"));
}

TEST_F(StressDeckTest, ADeckThatCannotBeWrittenLeavesNothingBehind) {
    // A non-empty directory under the deck's own name makes the write fail. This is a run-time
    // error, unlike the user messages above, and the listing must show no partial file.
    fs::create_directories(Data.ProjectBase + ".sdt/in-the-way");
    const std::set<std::string> before = Files();
    EXPECT_THROW(SaveStressData(Data), RunTimeError);
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuFEMCalcStart));
}

}  // namespace
