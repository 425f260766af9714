// The run's result files, its records and maxima, and how it ends on bad
// input or a numerical failure.
#include "ThermalTestProject.h"
#include "project/RunRecord.h"
#include "thermal/ThermalAnalysis.h"

#include "numerics/SolverError.h"
#include "platform/NumberScanner.h"
#include "platform/testing/ScriptedPlatform.h"
#include "thermal/ThermalElement.h"

#include <filesystem>
#include <functional>
#include <map>

namespace {

// Writes a project into the fixture's folder and runs it with the fixture's Data. Within one test
// a second Run starts from what the first left in Data, in the result files and in the progress
// counts, so a test that loops over cases has to restore what it needs itself.
class ThermalRunTest : public ThermalProjectFolder {
protected:
    // Rewrites the project's input before each run. A test that damages .dat or .stp must
    // therefore call RunThermalAnalysis directly, or its damage would be overwritten.
    ThermalRunReport Run(const TestProject& p, const ThermalRunOptions& options = {}) {
        WriteProject(p);
        return RunThermalAnalysis(Data, progress_, options);
    }

    ScriptedProgress progress_;
};

std::string Repeat(const std::string& field, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += field;
    return s;
}

// Two lifts of one element each; both generate heat and the temperature
// stays uniform, so every value is known by hand: 20.123 °C at first, then
// the rises of the schedule.  Lift 2 starts at 30.873 °C, the temperature
// lift 1 has then reached, and ends at 35.621 °C, just below lift 1's peak
// of 35.623 °C at day 0.5 and just above the 35.62 °C that ".mtp" carries.
TestProject TwoLiftBlocks() {
    TestProject p = StackedLifts(20.123, 30.873);
    TestElement& second = p.Elements[1];
    // With no temperature difference between the lifts nothing is conducted, so this second
    // material leaves the temperatures alone and shows only in the listing.
    second.Conductivity = 1.5, second.Density = 2300, second.SpecificHeat = 1.05;
    p.LiftStart = {0, 2};
    p.StepHour = {0, 12, 24, 36, 48};
    // One row per step and one column per lift, each value the total rise so far and not the rise
    // of the step. Lift 1 goes 20.123 + 15.5 = 35.623, then 30.873, 33.873 and 35.621; lift 2 goes
    // 30.873 + 3 = 33.873 and 30.873 + 4.748 = 35.621, so both agree from step 2 on.
    p.Rise = {{0, 0}, {15.5, 0}, {10.75, 0}, {13.75, 3}, {15.498, 4.748}};
    return p;
}

TEST_F(ThermalRunTest, TwoLiftGoldenFiles) {
    std::string mtpAfterLift1;
    ThermalRunOptions options;
    // Step 3 is the first step of lift 2, so the staged maxima read here are still those written
    // at the end of lift 1. After the run the file holds lift 2's.
    options.OnStep = [&](int step, const Array<double>&) {
        if (step == 3) mtpAfterLift1 = Read(".mtp.part");  // staged until the run ends well
    };
    Run(TwoLiftBlocks(), options);

    const auto record = [](const std::string& head, const std::string& value, int count) {
        return head + "\r\n" + Repeat(value, count) + "\r\n";
    };
    // The head gives the lift count, the step count and, for each lift, its start step, nodes and
    // elements. Step 2 ends lift 1 and starts lift 2, yet it has one record, with the 6 nodes of
    // lift 2.
    EXPECT_EQ(Read(".tmp"), "    2\r\n"
                            "    4\r\n"
                            "    0    4    1\r\n"
                            "    2    6    2\r\n" +
                                record("    0       0.0", "   2.012E+01", 4) +
                                record("    1       0.5", "   3.562E+01", 4) +
                                record("    2       1.0", "   3.087E+01", 6) +
                                record("    3       1.5", "   3.387E+01", 6) +
                                record("    4       2.0", "   3.562E+01", 6));
    // Each record is the change over its step, so there is none for step 0: 15.5, then 10.75 -
    // 15.5 = -4.75, 13.75 - 10.75 = 3 and 15.498 - 13.75 = 1.748. Step 2 ran on lift 1's mesh and
    // so has 4 values here, against 6 in .tmp.
    EXPECT_EQ(Read(".del"), record("         1       0.5", "   1.550E+01", 4) +
                                record("         2       1.0", "  -4.750E+00", 4) +
                                record("         3       1.5", "   3.000E+00", 6) +
                                record("         4       2.0", "   1.748E+00", 6));
    // The first line holds the node count and the lift, the others node, maximum and day. The peak
    // of 35.623 at step 1, hour 12, is written as 35.62 at day 0.50.
    EXPECT_EQ(mtpAfterLift1, " 4 " + std::string(11, ' ') + " 1 \r\n" +
                                 "    1     35.62      0.50\r\n"
                                 "    2     35.62      0.50\r\n"
                                 "    3     35.62      0.50\r\n"
                                 "    4     35.62      0.50\r\n");
    // Lift 1's nodes continue from 35.62, so 35.621 at day 2 is a new maximum.
    EXPECT_EQ(Read(".mtp"), " 6 " + std::string(11, ' ') + " 2 \r\n"
                            "    1     35.62      2.00\r\n"
                            "    2     35.62      2.00\r\n"
                            "    3     35.62      2.00\r\n"
                            "    4     35.62      2.00\r\n"
                            "    5     35.62      2.00\r\n"
                            "    6     35.62      2.00\r\n");
    EXPECT_TRUE(Exists(".qdt"));
    EXPECT_EQ(Read(".qdt"), "");

    // Builds the listing of one stage from its counts of nodes, elements and heat elements and
    // from its rows. Neither lift has fixed nodes or heat-transfer edges, so those two count lines
    // end without a number and their blocks have headings but no rows. The last empty line closes
    // the stage.
    const auto stageListing = [](const std::vector<std::string>& counts, const std::vector<std::string>& nodes,
                                 const std::vector<std::string>& elements, const std::vector<std::string>& heat) {
        std::vector<std::string> lines = {
            "節点の総数　－－－－－－－－－" + counts[0],
            "要素の総数　－－－－－－－－－" + counts[1],
            "１要素当りの節点数　－－－－－    4",
            "１節点当りの自由度数　－－－－    1",
            "使用するカウス積分点の数　－－    3",
            "ガウス積分点の総数  －－－－－    9",
            "次元の数　－－－－－－－－－－    2",
            "温度が規定されている節点の総数",
            "内部発熱を有する要素の総数－－" + counts[2],
            "熱伝達境界を有する要素の総数－",
            "",
            "***** 節点座標 ***** ",
            "",
            "    Node No           x-directon          y-direction ",
        };
        lines.insert(lines.end(), nodes.begin(), nodes.end());
        for (const char* line : {"", "***** 要素構成節点番号と材料定数 *****", "",
                                 "Element No.  (1)  (2)  (3)  (4)  リフト番号　　熱伝導率　　密度　　比熱　　厚さ"})
            lines.push_back(line);
        lines.insert(lines.end(), elements.begin(), elements.end());
        for (const char* line : {"", "***** 温度規定境界 *****", "", "Node No.      Temperature", "",
                                 "***** 内部発熱要素 *****", "", "Element No."})
            lines.push_back(line);
        lines.insert(lines.end(), heat.begin(), heat.end());
        for (const char* line : {"", "***** 熱伝達境界 *****", "",
                                 "Element No. 節点１　節点２　 Step1  Step2　  熱伝達率１　  熱伝達率２　  熱伝達率３", ""})
            lines.push_back(line);
        return lines;
    };
    const std::string element1 = "         1    1    2    3    4         1   2.700E+00   2.400E+03   1.150E+00   0.000E+00";
    std::vector<std::string> expected = stageListing({"    4", "    1", "    1"},
                                                     {"         1                 0.0                 0.0",
                                                      "         2                 1.0                 0.0",
                                                      "         3                 1.0                 1.0",
                                                      "         4                 0.0                 1.0"},
                                                     {element1}, {"    1"});
    // A stage lists the whole mesh standing at that time, so lift 2 repeats lift 1's nodes and
    // element before its own. Element 2 shares nodes 3 and 4 with element 1.
    const std::vector<std::string> lift2 = stageListing(
        {"    6", "    2", "    2"},
        {"         1                 0.0                 0.0", "         2                 1.0                 0.0",
         "         3                 1.0                 1.0", "         4                 0.0                 1.0",
         "         5                 1.0                 2.0", "         6                 0.0                 2.0"},
        {element1, "         2    4    3    5    6         2   1.500E+00   2.300E+03   1.050E+00   0.000E+00"},
        {"    1", "    2"});
    expected.insert(expected.end(), lift2.begin(), lift2.end());
    EXPECT_EQ(TextLines(Read(".out")), expected);
}

TEST_F(ThermalRunTest, TheDataBlockKeepsTheLastStageTheFinalTemperaturesAndTheMaxima) {
    Data.DofPerNode = 2;  // as a stress mesh command leaves it
    Run(TwoLiftBlocks());
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.StepCount, 4);
    EXPECT_EQ(Data.LiftTable(2, 1), 2);
    // The row after the last lift holds the final step, so a lift runs from the step in its own
    // row to the step in the next one: lift 2 from 2 to 4.
    EXPECT_EQ(Data.LiftTable(3, 1), 4);
    EXPECT_EQ(Data.HeatRise(4, 2), 4.748);
    EXPECT_EQ(Data.StageNodeCount, 6);
    EXPECT_EQ(Data.StageElementCount, 2);
    EXPECT_EQ(Data.DofPerNode, 1);
    EXPECT_EQ(Data.ElementDof, 4);
    EXPECT_EQ(Data.NodeCoord(5, 2), 2.0) << "metres";
    EXPECT_EQ(Data.ElementNode(2, 3), 5);
    EXPECT_EQ(Data.ElementMaterial(2, 1), 1.5) << "as entered, without the factor";
    EXPECT_EQ(Data.DatCount(2), 2);
    // For nodes 1 to 4 the maximum at day 2 depends on the rounding in .mtp: lift 2 continues from
    // 35.62, which 35.621 exceeds, whereas the unrounded 35.623 of day 0.5 would have kept its
    // place. The maximum found in the last lift stays unrounded in Data.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_NEAR(Data.TempNew(n), 35.621, 1e-11);
        EXPECT_EQ(Data.TempOld(n), Data.TempNew(n));
        EXPECT_NEAR(Data.MaxTempNode(n, 1), 35.621, 1e-11);
        EXPECT_EQ(Data.MaxTempNode(n, 2), 2.0);
    }
    EXPECT_EQ(progress_.ShowCount, 1);
    EXPECT_EQ(progress_.CloseCount, 1);
}

// Record counts: ".tmp" holds one record per step 0..StepCount when every
// lift has steps; a lift without steps adds its start record under the same
// index; a step of length 0 still writes its records.
TEST_F(ThermalRunTest, RecordCounts) {
    // A record carries its index and day but no node count, so tmpNodes and delNodes serve both to
    // parse the files and to state how many values each record must have.
    struct Case {
        const char* name;
        std::function<TestProject()> project;
        std::vector<int> tmpIndex, tmpNodes;  // index and node count of each record
        std::vector<int> delIndex, delNodes;
    };
    const auto withSteps = [](TestProject p, std::vector<double> hours) {
        p.StepHour = std::move(hours);
        return p;
    };
    // Lift 2 starts and ends at step 2. Three elements in a row give stages of 4, 6 and 8 nodes,
    // so .tmp holds index 2 twice, with 6 and then 8 values, while .del, which has records only
    // for steps run, goes from 4 values at step 2 to 8 at step 3.
    const auto threeLifts = [] {
        TestProject p = Grid(3, 1, 500, 20);
        p.LiftCount = 3;
        p.Elements[1].Lift = 2;
        p.Elements[2].Lift = 3;
        p.LiftStart = {0, 2, 2};
        p.StepHour = {0, 6, 12, 18, 24};
        return p;
    };
    const std::vector<Case> cases = {
        {"one lift from step 0", [&] { return withSteps(Grid(2, 1, 500, 20), {0, 6, 12, 24}); },
         {0, 1, 2, 3}, {6, 6, 6, 6}, {1, 2, 3}, {6, 6, 6}},
        {"step of length 0", [&] { return withSteps(Grid(2, 1, 500, 20), {0, 6, 6, 12}); },
         {0, 1, 2, 3}, {6, 6, 6, 6}, {1, 2, 3}, {6, 6, 6}},
        {"lift without steps", threeLifts, {0, 1, 2, 2, 3, 4}, {4, 4, 6, 8, 8, 8}, {1, 2, 3, 4}, {4, 4, 8, 8}},
        {"20 nodes", [&] { return withSteps(Strip(9, 500, 20), {0, 6}); }, {0, 1}, {20, 20}, {1}, {20}},
        {"21 nodes", [&] { return withSteps(Grid(6, 2, 500, 20), {0, 6}); }, {0, 1}, {21, 21}, {1}, {21}},
    };
    for (const Case& c : cases) {
        const TestProject p = c.project();
        Run(p);
        const std::vector<NodalRecord> tmp = ReadRecords(Read(".tmp"), 2 + p.LiftCount, c.tmpNodes);
        const std::vector<NodalRecord> del = ReadRecords(Read(".del"), 0, c.delNodes);
        std::vector<int> tmpIndex, delIndex;
        std::size_t lines = 2 + p.LiftCount;
        for (const NodalRecord& r : tmp) {
            tmpIndex.push_back(r.Index);
            // Ten values to a line, the last line shorter.
            EXPECT_EQ(r.LineCount, (static_cast<int>(r.Values.size()) + 9) / 10) << c.name;
            lines += 1 + r.LineCount;
        }
        for (const NodalRecord& r : del) delIndex.push_back(r.Index);
        EXPECT_EQ(tmpIndex, c.tmpIndex) << c.name;
        EXPECT_EQ(delIndex, c.delIndex) << c.name;
        EXPECT_EQ(TextLines(Read(".tmp")).size(), lines) << c.name << ": nothing after the last record";
        // Hours 0, 6, 6, 12 make step 2 the one without length. Its record is at position 1
        // because .del begins with step 1.
        if (std::string(c.name) == "step of length 0") {
            for (double v : del[1].Values) EXPECT_EQ(v, 0);
        }
    }
    // 20 nodes: two full lines; 21 nodes: a third line with one value.
    Run(withSteps(Grid(6, 2, 500, 20), {0, 6}));
    const std::vector<std::string> lines = TextLines(Read(".tmp"));
    // Three head lines come first, for lifts, steps and the single lift, then the record's own
    // head at index 3 and values 1 to 10 and 11 to 20 at 4 and 5. Index 6 is the line with the
    // 21st value alone.
    EXPECT_EQ(lines[3 + 3], "   2.000E+01");
}

// A fixed node never rises above its initial temperature: its maximum stays
// at the start of its lift, at exactly its temperature (ties keep the day).
// A node placed below 0 °C has its initial temperature as its first maximum.
TEST_F(ThermalRunTest, MaximaStartAtTheInitialTemperatureAndTiesKeepTheirDay) {
    TestProject p;
    p.LiftCount = 2;
    for (auto [x, y] : {std::pair{0, 0}, {500, 0}, {500, 500}, {0, 500}}) p.AddNode(x, y, 25);
    // Nodes 5 and 6 belong to lift 2 alone. Their -3 lies below 0, so a maximum that began at 0
    // would never be replaced by it.
    for (auto [x, y] : {std::pair{500, 1000}, {0, 1000}}) p.AddNode(x, y, -3);
    TestElement first;
    first.Node = {1, 2, 3, 4};
    first.Heat = false;
    TestElement second;
    second.Node = {4, 3, 5, 6};
    second.Lift = 2;
    second.Heat = false;
    p.Elements = {first, second};
    p.Fixed = {1, 5, 6};
    p.LiftStart = {0, 2};
    p.StepHour = {0, 24, 48, 72, 96};
    Run(p);
    EXPECT_EQ(Data.MaxTempNode(1, 1), 25);
    EXPECT_EQ(Data.MaxTempNode(1, 2), 0);
    EXPECT_EQ(Data.MaxTempNode(5, 1), -3) << "not 0 at day 0";
    EXPECT_EQ(Data.MaxTempNode(5, 2), 2) << "the day lift 2 is placed";
    // Node 3 is free and shares element 2 with the nodes held at -3, so it loses heat once lift 2
    // stands. Being solved for, it is compared with a tolerance, unlike the fixed nodes above.
    EXPECT_NEAR(Data.MaxTempNode(3, 1), 25, 1e-9) << "cooling from 25 °C";
}

// ---- Ending a run ------------------------------------------------------------

const std::string kOldResults = "results of an earlier run\r\n";

// A small valid project: two elements, one fixed node, one edge.
TestProject SmallProject() {
    // Two elements in a row have six nodes numbered in columns: 1, 3 and 5 along the bottom, 2, 4
    // and 6 above them. The edge between 5 and 6 is therefore the far end face, opposite fixed
    // node 1. Refusal cases below rest on this numbering.
    TestProject p = Grid(2, 1, 500, 20);
    for (TestElement& e : p.Elements) e.Heat = true;
    p.Fixed = {1};
    TestEdge edge;
    edge.Element = 2, edge.Node1 = 5, edge.Node2 = 6, edge.Coef1 = 10;
    p.Edges = {edge};
    p.StepHour = {0, 12, 24};
    p.Rise = {{0}, {10}, {15}};
    return p;
}

// A disk that fills while the results are written: each result file, the
// listing and the record of the run in turn is staged on /dev/full, which
// takes no byte.  The previous result set, its listing and its record stay
// byte for byte, ".del" (the stress run's input) with them, and no staged
// file is left behind.
TEST_F(ThermalRunTest, AFullDiskLeavesThePreviousResultSetWhole) {
    TestProject before = TwoLiftBlocks();
    // Five degrees lower throughout, so the earlier results differ from those of the runs below
    // and an overwritten temperature file would be noticed.
    for (double& t : before.Initial) t -= 5;
    Run(before);
    std::vector<std::string> results;
    for (const std::string& file : FilesWrittenBy(Analysis::Thermal))
        if (file != RowOf(Analysis::Thermal).KeptList) results.push_back(file);
    std::map<std::string, std::string> previous;
    for (const std::string& ext : results) previous[ext] = Read(ext);

    for (const std::string& full : results) {
        if (full == ".qdt") continue;  // empty: it never meets the full disk
        SCOPED_TRACE(full);
        // Opening the staged name follows the link, so the write itself fails for lack of space.
        // The link counts as a staged file too: the directory check below requires it to be gone
        // after the run.
        std::filesystem::create_symlink("/dev/full", Path(std::string(full) + ".part"));
        try {
            Run(TwoLiftBlocks());
            ADD_FAILURE() << "the run ended well";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::DiskFull);
        }
        for (const std::string& ext : results) EXPECT_EQ(Read(ext), previous[ext]) << ext;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Data.ProjectBase).parent_path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
    // With the links gone the same project runs to its end and replaces the set. This also shows
    // that the comparison of .tmp above was able to fail.
    Run(TwoLiftBlocks());
    EXPECT_NE(Read(".tmp"), previous[".tmp"]);
}

// An initial temperature at the end the window takes runs and its maxima
// read back as the pictures read them; heat on top of it would pass what
// ".mtp" holds ("##0.00" in 10 columns): the run stops at the step, naming
// the node and the temperature, and the previous results stay.
TEST_F(ThermalRunTest, ATemperatureBeyondTheMaximaFieldEndsTheRunNamingNodeAndStep) {
    // Both ends fill the 10 columns of the field: 9999999.99 has 7 digits, the point and 2
    // decimals, while -999999.99 gives up one digit to the sign.
    const struct {
        double initial, rise;
        const char* refusal;  // none: runs
    } cases[] = {
        {9999999.99, 0, nullptr},
        {-999999.99, 0, nullptr},
        {9999999.99, 10, "ステップ 1 で節点 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + " + " + std::to_string(c.rise));
        TestProject p = SmallProject();
        // Without the edge no ambient temperature acts, so with a rise of 0 every node stays at
        // its initial temperature and the value read back can be compared exactly.
        p.Edges.clear();
        for (double& t : p.Initial) t = c.initial;
        p.Rise = {{0}, {c.rise}, {c.rise}};
        for (const char* result : {".tmp", ".mtp", ".del"}) Write(result, kOldResults);
        if (!c.refusal) {
            Run(p);
            NumberScanner mtp(Path(".mtp"));
            // Passes the node count and the lift. Each node then has three values: its number, its
            // maximum and the day.
            mtp.Skip(2);
            for (int n = 1; n <= 6; ++n) {
                mtp.Expect(n);
                EXPECT_EQ(mtp.Value(FieldRangeOf("##0.00", 10)), c.initial) << n;
                mtp.Value(FieldRangeOf("##0.00", 10));
            }
            continue;
        }
        try {
            Run(p);
            ADD_FAILURE() << "not stopped";
        } catch (const UserMessageError& e) {
            EXPECT_EQ(e.Text().rfind(c.refusal, 0), 0u) << e.Text();
            EXPECT_NE(e.Text().find(" ℃ が、最高温度のファイル(.mtp)に書ける範囲（-999999.99～9999999.99 ℃）を越えます。"),
                      std::string::npos)
                << e.Text();
        }
        for (const char* result : {".tmp", ".mtp", ".del"}) EXPECT_EQ(Read(result), kOldResults) << result;
    }
}

TEST_F(ThermalRunTest, BadInputIsRefusedBeforeAnyResultFileIsReplaced) {
    using Blocks = std::vector<TestProject::StageBlock>;
    struct Case {
        const char* name;
        std::function<void(TestProject&, Blocks&)> spoil;
        std::string message;  // part of the message
        // Then, as a hand edits the files: the first `from` of the deck or
        // the schedule becomes `to`.
        std::string file = {}, from = {}, to = {};
    };
    const auto keep = [](TestProject&, Blocks&) {};
    const std::vector<Case> cases = {
        {"corner node outside the stage", [](TestProject&, Blocks& b) { b[0].Elements[1].Node[2] = 7; },
         "リフト 1 の要素 2 の節点番号 (7) が 1～6 の範囲にありません。"},
        {"corner node 0", [](TestProject&, Blocks& b) { b[0].Elements[0].Node[0] = 0; },
         "リフト 1 の要素 1 の節点番号 (0)"},
        {"no conductivity", [](TestProject&, Blocks& b) { b[0].Elements[1].Conductivity = 0; },
         "リフト 1 の要素 2 の材料特性値が正しくありません。"},
        {"negative density", [](TestProject&, Blocks& b) { b[0].Elements[0].Density = -2400; },
         "リフト 1 の要素 1 の材料特性値"},
        {"no specific heat", [](TestProject&, Blocks& b) { b[0].Elements[0].SpecificHeat = 0; },
         "リフト 1 の要素 1 の材料特性値"},
        {"negative thickness", [](TestProject&, Blocks& b) { b[0].Elements[0].Thickness = -1; },
         "リフト 1 の要素 1 の材料特性値"},
        {"edge node outside the stage", [](TestProject&, Blocks& b) { b[0].Edges[0].Node2 = 9; },
         "リフト 1 の熱伝達境界 1 の節点番号 (9)"},
        {"edge element 0", [](TestProject&, Blocks& b) { b[0].Edges[0].Element = 0; },
         "リフト 1 の熱伝達境界 1 の要素番号 (0)"},
        {"edge across the mesh", [](TestProject&, Blocks& b) { b[0].Edges[0].Node1 = 1; },
         "リフト 1 の熱伝達境界 1 の節点 1 と 6 は同じ要素の節点ではありません。"},
        {"fixed node outside the stage", [](TestProject&, Blocks& b) { b[0].Fixed[0].first = 8; },
         "リフト 1 の温度規定節点 (8)"},
        {"heat element outside the stage", [](TestProject&, Blocks& b) { b[0].Heat[1] = 3; },
         "リフト 1 の内部発熱要素 (3)"},
        {"heat element of an unknown lift", [](TestProject&, Blocks& b) { b[0].Elements[1].Lift = 4; },
         "リフト 1 の内部発熱要素 2 のリフト番号 (4) が 0～1"},
        {"two degrees of freedom", [](TestProject&, Blocks& b) { b[0].Control[3] = 2; },
         "リフト 1 の１節点当りの自由度数が 1 ではありません (2)"},
        {"8-node elements", [](TestProject&, Blocks& b) { b[0].Control[2] = 8; },
         "リフト 1 の１要素当りの節点数が 4 ではありません (8)"},
        {"more nodes than the capacity", [this](TestProject&, Blocks&) { Data.MaxNode = 5; },
         "リフト 1 の節点の総数 (6) が 0～5 の範囲にありません。"},
        {"more edges than a lift holds",
         [this](TestProject&, Blocks& b) {
             // The stage has exactly 6 nodes, so this capacity still admits it, and the added
             // edges are copies of a valid one. Only the count of 3 is wrong, against the limit of
             // 2 that the message names.
             Data.MaxNode = 6;
             b[0].Edges.resize(3, b[0].Edges[0]);
         },
         "リフト 1 の熱伝達境界の総数 (3) が 0～2"},
        {"node of no element", [](TestProject&, Blocks& b) { b[0].Elements[0].Node = {1, 3, 4, 4}; },
         "リフト 1 の節点 2 はどの要素にも属さず、温度も規定されていません。"},
        {"lift count unlike the schedule's", [](TestProject&, Blocks& b) { b.push_back(b[0]); },
         "温度解析デ－タのリフト数 (2) がステップのリフト数 (1) と一致しません。"},
        {"stage unlike the schedule's",
         [](TestProject&, Blocks& b) {
             // The seventh node gets its coordinates and initial temperature too, so the deck
             // still reads through without a shift. Its count then disagrees with the 6 nodes of
             // the schedule. Node 7 belongs to no element either, yet the expected message is the
             // one about the counts.
             b[0].Control[0] = 7;
             b[0].Coord.push_back({0, 0});
             b[0].Initial.push_back(0);
         },
         "リフト 1 の節点の総数・要素の総数が温度解析デ－タとステップで一致しません。"},
        {"first lift after step 0", [](TestProject& p, Blocks&) { p.LiftStart = {1}; },
         "リフト 1 の打設ステップ (1) が 0～0 の範囲にありません。"},
        {"hours going back", [](TestProject& p, Blocks&) { p.StepHour = {0, 12, 11}; },
         "ステップ 2 の経過時間が前のステップより小さくなっています。"},
        {"steps beyond the capacity", [this](TestProject&, Blocks&) { Data.MaxStep = 1; },
         "ステップ数 (2) が 0～1 の範囲にありません。"},
        // Typed by hand: letters are named by file, line and item, never read
        // as a number.
        {"lift count typed by hand", keep, ".dat の 1 行目の「1B」が数値ではありません。\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおせます。",
         ".dat", "1\r\n 6", "1B\r\n 6"},
        {"lift count beyond an integer", keep,
         ".dat の 1 行目の「1e10」が整数の範囲を越えています。\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおせます。",
         ".dat", "1\r\n 6", "1e10\r\n 6"},
        {"coordinate of two points", keep, ".dat の 6 行目の「5.0.0」が数値ではありません。", ".dat", "3 500 0\r\n",
         "3 5.0.0 0\r\n"},
        {"hours typed by hand", keep, ".stp の 7 行目の「12abc」が数値ではありません。\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおせます。",
         ".stp", "1 12 2024", "1 12abc 2024"},
    };
    for (const Case& c : cases) {
        // Some cases lower MaxNode or MaxStep in Data, which outlives the case. Without this reset
        // a later case could be refused for its capacity instead of its own fault.
        SetDefaults(Data);
        TestProject p = SmallProject();
        // The stages are taken from the project before it is spoilt. A change to the blocks
        // therefore reaches only .dat and a change to the project only .stp, which is how the two
        // files can be made to disagree.
        Blocks blocks = p.Stages();
        c.spoil(p, blocks);
        std::string dat = TestProject::Dat(blocks), stp = p.Stp();
        if (!c.file.empty()) {
            std::string& text = c.file == ".dat" ? dat : stp;
            // Only the first match is replaced, so the text sought must not occur earlier in the
            // file than the intended spot. If it is not found the test stops, since the file would
            // go in unspoilt.
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.name;
            text.replace(at, c.from.size(), c.to);
        }
        Write(".dat", dat);
        Write(".stp", stp);
        for (const char* extension : {".out", ".tmp", ".del", ".mtp", ".qdt"}) Write(extension, kOldResults);
        try {
            RunThermalAnalysis(Data, progress_);
            ADD_FAILURE() << c.name << ": no refusal";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << c.name << ": " << e.Text();
            EXPECT_NE(e.Text().find("\r温度解析デ－タを確認してください。"), std::string::npos) << c.name;
            EXPECT_EQ(e.Title(), "計算エラ－");
        }
        for (const char* extension : {".out", ".tmp", ".del", ".mtp", ".qdt"})
            EXPECT_EQ(Read(extension), kOldResults) << c.name << " " << extension;
        // Input is refused before the progress display opens. The count runs on over the cases, so
        // it stays 0 only if no case so far has opened one.
        EXPECT_EQ(progress_.ShowCount, 0) << c.name;
    }
}

TEST_F(ThermalRunTest, MissingOrShortInputIsARunTimeErrorBeforeAnyResultFileIsReplaced) {
    // The error number tells a missing file from one that ends too soon. Both arrive as a
    // RunTimeError, not as the UserMessageError that wrong values give.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        int error;
    };
    const TestProject p = SmallProject();
    const std::vector<Case> cases = {
        {"no deck", [&] { std::filesystem::remove(Path(".dat")); }, Err::FileNotFound},
        {"no schedule", [&] { std::filesystem::remove(Path(".stp")); }, Err::FileNotFound},
        {"short deck", [&] { Write(".dat", p.Dat().substr(0, p.Dat().size() - 30)); }, Err::InputPastEnd},
        {"short schedule", [&] { Write(".stp", p.Stp().substr(0, p.Stp().size() - 20)); }, Err::InputPastEnd},
    };
    for (const Case& c : cases) {
        // Restores both input files, since the case before removed or cut one of them.
        WriteProject(p);
        c.spoil();
        Write(".tmp", kOldResults);
        try {
            RunThermalAnalysis(Data, progress_);
            ADD_FAILURE() << c.name;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.name;
        }
        EXPECT_EQ(Read(".tmp"), kOldResults) << c.name;
        EXPECT_FALSE(Exists(".out")) << c.name;
    }
}

TEST_F(ThermalRunTest, ADegenerateElementEndsTheRunWithItsMessageAndLeavesThePreviousSet) {
    // Element 3 of lift 2 has its corners on one line.
    TestProject p = Grid(2, 1, 500, 20);
    p.LiftCount = 2;
    TestElement flat;
    // Nodes 1, 3 and 5 lie on the bottom at y = 0, and 3 is used twice. All the numbers are within
    // range, so the input checks pass and the zero area is met only once the run is under way.
    flat.Node = {1, 3, 5, 3};
    flat.Lift = 2;
    p.Elements.push_back(flat);
    p.LiftStart = {0, 1};
    p.StepHour = {0, 12, 24};
    for (const char* extension : {".out", ".tmp", ".del", ".mtp"}) Write(extension, kOldResults);
    try {
        Run(p);
        ADD_FAILURE() << "the run went on";
    } catch (const JacobianError& e) {
        EXPECT_NE(e.Text().find("リフト 2 の要素 3 の面積がゼロです。"), std::string::npos) << e.Text();
    }
    // The message names the element; the results of the earlier run and
    // the listing that goes with them stay as they were.
    for (const char* extension : {".out", ".tmp", ".del", ".mtp"}) EXPECT_EQ(Read(extension), kOldResults) << extension;
    EXPECT_FALSE(Exists(".qdt"));
    EXPECT_FALSE(progress_.Visible);
    EXPECT_EQ(progress_.CloseCount, 1);
}

TEST_F(ThermalRunTest, AZeroLengthEdgeEndsTheRunWithItsMessage) {
    TestProject p = SmallProject();
    // Node 6 is a corner of element 2, so the check that both ends belong to one element passes,
    // and it is the length of zero that ends the run.
    p.Edges[0].Node1 = 6;  // both ends at node 6
    Write(".out", kOldResults);
    try {
        Run(p);
        ADD_FAILURE() << "the run went on";
    } catch (const JacobianError& e) {
        EXPECT_NE(e.Text().find("リフト 1 の熱伝達境界 1（要素 2）の長さがゼロです。"), std::string::npos) << e.Text();
    }
    EXPECT_EQ(Read(".out"), kOldResults);
}

TEST_F(ThermalRunTest, ASolverFailureEndsTheRunWithItsMessage) {
    // A negative heat-transfer coefficient that outweighs the capacity makes
    // the step matrix indefinite.
    TestProject p = SmallProject();
    p.Edges[0].Coef1 = -1e7;
    // Each solver has to report the indefinite matrix itself. The folder starts without results
    // and no pass succeeds, so .tmp must be missing after every one.
    for (int solver = 0; solver <= 2; ++solver) {
        Data.ThermalSolver = solver;
        try {
            Run(p);
            ADD_FAILURE() << "solver " << solver;
        } catch (const SolverError& e) {
            EXPECT_EQ(e.Title(), "計算エラ－");
        }
        EXPECT_FALSE(progress_.Visible);
        EXPECT_FALSE(Exists(".tmp")) << "no result set replaced";
    }
}

}  // namespace
