/*
 * Cuts a lift-by-lift section out of a small thermal project and checks the files that come of it.
 * The fixture puts a mesh into the data block, writes the schedule ".stp" and the increments
 * ".del" to a temporary folder, flags elements as selected and calls CreateCPMMesh. The results
 * ".cm", ".csp" and ".cdt" are compared as text or read back with the readers for those formats.
 * Loading must come before selecting, because loading sizes the flag arrays. The last test runs
 * through refused inputs and checks that earlier output files keep their contents.
 */
#include "cpmethod/CPSection.h"

#include "cpmethod/NodalRecords.h"
#include "platform/Files.h"
#include "platform/testing/TempFolder.h"
#include "project/DeckReaders.h"
#include "stress/tests/StressProjectFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace stress_files;

// Increment of mesh node n at step k: k + n / 100, so that every value
// tells where it came from.
double Increment(int k, int n) { return k + n / 100.0; }

// Builds one record per step from 1 on, since step 0 has no increment before it. A record is as
// long as the node count of the lift in place at that step: for the column, 4 values at steps 1 to
// 3, 6 at steps 4 and 5, and 8 at steps 6 to 9.
std::vector<std::vector<double>> Increments(const Model& m, const Schedule& s) {
    std::vector<std::vector<double>> records;
    for (int k = 1; k <= s.StepCount(); ++k) {
        std::vector<double> record(static_cast<std::size_t>(m.StageNodes(s.LiftOfStep(k))));
        // The index counts from 0 and node numbers from 1, so record[2] of step 4 is node 3 and
        // holds 4.03.
        for (std::size_t n = 0; n < record.size(); ++n) record[n] = Increment(k, static_cast<int>(n) + 1);
        records.push_back(std::move(record));
    }
    return records;
}

// A column of three 1000 x 500 mm elements, one per lift, nodes numbered
// lift by lift; lifts placed at steps 0, 3 and 5 of 9.
Model Column() {
    Model m;
    m.LiftCount = 3;
    // Three lifts need four rows of nodes; row r holds node 2r + 1 at the left and 2r + 2 at the
    // right.
    for (int r = 0; r <= 3; ++r) {
        m.Node.push_back({0, 500.0 * r});
        m.Node.push_back({1000, 500.0 * r});
    }
    for (int l = 1; l <= 3; ++l) {
        Element e;
        // The lower left node of lift l. Lift 2 starts at node 3 and gets the corners 3, 4, 6, 5,
        // counter-clockwise, so it shares nodes 3 and 4 with the lift below.
        const int base = 2 * (l - 1) + 1;
        e.Node = {base, base + 1, base + 3, base + 2};
        e.Lift = l;
        m.Elements.push_back(e);
    }
    return m;
}

// Placing holds step numbers and Hour is indexed by step from 0, so ten hours make nine steps.
// Lift 2 is placed at step 3, which is hour 24.
Schedule ColumnSchedule() {
    Schedule s;
    s.Placing = {0, 3, 5};
    s.Hour = {0, 6, 12, 24, 48, 72, 96, 120, 168, 240};
    return s;
}

class CPSectionTest : public ::testing::Test {
public:
    // The members are public because the lambdas of the refusal cases reach them through a
    // CPSectionTest reference, which protected access would not allow from the class derived for a
    // test.
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (temp_.Path() / "dam").string();
    }

    // The model in memory as the CP region command reads it, nothing selected.
    void Load(const Model& m) {
        // Load does not set the lift count; a test that needs it before a schedule has been read
        // has to set it itself.
        Data.NodeCount = static_cast<int>(m.Node.size());
        Data.ElementCount = static_cast<int>(m.Elements.size());
        for (int n = 1; n <= Data.NodeCount; ++n) {
            Data.NodeX(n) = m.Node[n - 1][0];
            Data.NodeY(n) = m.Node[n - 1][1];
        }
        for (int e = 1; e <= Data.ElementCount; ++e) {
            for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = m.Elements[e - 1].Node[k - 1];
            Data.ElementLift(e) = m.Elements[e - 1].Lift;
        }
        // The flags are sized anew at each load. The refusal cases load the same data block again
        // and again and count on the selection of the case before being gone.
        Data.NodeInBand.ReDim(Data.NodeCount);
        Data.ElementInBand.ReDim(Data.ElementCount);
    }
    // Adds to the elements flagged so far and leaves the node flags alone.
    void Select(std::initializer_list<int> elements) {
        for (int e : elements) Data.ElementInBand(e) = 1;
    }
    // Both files come from the same schedule, so they agree; a case that needs a mismatch writes
    // them one by one.
    void WriteThermal(const Model& m, const Schedule& s) {
        Write(".stp", Stp(m, s));
        Write(".del", Del(s, Increments(m, s)));
    }
    void Write(const std::string& ext, const std::string& text) {
        // Binary mode keeps the "\r\n" of the text as it is on every platform. The stream is a
        // temporary, so the file is closed by the end of the statement and can be read right
        // after.
        std::ofstream(Data.ProjectBase + ext, std::ios::binary) << text;
    }
    std::string Read(const std::string& ext) const { return ReadWholeFile(Data.ProjectBase + ext); }

    ProgramData Data;
    TempFolder temp_{"cpsection"};
};

TEST_F(CPSectionTest, ColumnCutAtItsUpperTwoLifts) {
    const Model m = Column();
    const Schedule s = ColumnSchedule();
    Load(m);
    WriteThermal(m, s);
    Select({2, 3});
    // The band also holds the top nodes of lift 1's element, which are
    // corners of element 2, and nothing else.
    for (int n = 3; n <= 8; ++n) Data.NodeInBand(n) = 1;

    const CPMMeshStatus status = CreateCPMMesh(Data);
    ASSERT_TRUE(status.Written) << status.Message;
    // Lifts 2 and 3 become lifts 1 and 2 with 5 - 3 = 2 and 9 - 5 = 4 steps, 6 in total. Nodes 3
    // to 8 are renumbered 1 to 6, and y is lowered by 500 so that the section stands on 0.
    EXPECT_EQ(Read(".cm"),
              "    2    6\r\n"
              "    2    4\r\n"
              "    6    2\r\n"
              "         1       0.0       0.0\r\n"
              "         2    1000.0       0.0\r\n"
              "         3       0.0     500.0\r\n"
              "         4    1000.0     500.0\r\n"
              "         5       0.0    1000.0\r\n"
              "         6    1000.0    1000.0\r\n"
              "         1         1         2         4         3         1\r\n"
              "         2         3         4         6         5         2\r\n");

    // Steps 3..9 re-based on the placing of lift 2 (24 h).
    std::istringstream csp(Read(".csp"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(csp, line)) lines.push_back(line);
    // One line for the count and one for each of the steps 0 to 6.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "    6\r");
    EXPECT_EQ(lines[1], "    0       0.0  2024   4   2   0\r");
    // The last step is 240 - 24 = 216 h, nine days after the section's start on the 2nd, hence the
    // 11th. The dates stay those of the calendar.
    EXPECT_EQ(lines[7], "    6     216.0  2024   4  11   0\r");

    // Steps 4 and 5 (lift 2) hold the section nodes of mesh nodes 3..6,
    // steps 6..9 (lift 3) all six.
    std::string cdt;
    // The headings keep the thermal step numbers 4 to 9 and are not renumbered from 1. With six
    // values at most, a record fits on one line.
    for (int k = 4; k <= 9; ++k) {
        cdt.append(" ").append(std::to_string(k)).append(" \r\n");
        for (int n = 3; n <= (k <= 5 ? 6 : 8); ++n) cdt += FormatRight(Increment(k, n), "##0.000", 8);
        cdt += "\r\n";
    }
    EXPECT_EQ(Read(".cdt"), cdt);

    // What the CP commands read back.
    ProgramData back;
    // A fresh data block, so that what is checked below can have come from the files alone.
    SetDefaults(back);
    ArrayIni(back);
    std::ifstream cm(Data.ProjectBase + ".cm"), cspFile(Data.ProjectBase + ".csp");
    ReadCPMData(back, cm, cspFile);
    EXPECT_EQ(back.LiftCount, 2);
    EXPECT_EQ(back.CPMeshStepCount, 6);
    EXPECT_EQ(back.CPMLiftValue(1), 2);
    EXPECT_EQ(back.CPMLiftValue(2), 4);
    EXPECT_EQ(back.NodeCount, 6);
    EXPECT_EQ(back.ElementCount, 2);
    EXPECT_EQ(back.NodeY(6), 1000);
    EXPECT_EQ(back.ElementNode(2, 3), 6);
    EXPECT_EQ(back.ElementLift(2), 2);
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(back.StepHour(k), s.Hour[k + 3] - 24) << k;
    EXPECT_EQ(back.StepDateParts(6, 3), 11);

    // The data block holds the schedule of ".stp"; its hours are not re-based.
    EXPECT_EQ(Data.StepCount, 9);
    EXPECT_EQ(Data.LiftTable(2, 1), 3);
    EXPECT_EQ(Data.StepHour(3), 24);
    // The step counter is that of the section, while StepCount above remains that of the whole
    // schedule.
    EXPECT_EQ(Data.StepCounter, 6);
}

// The first lift is placed at hour 0, so re-basing subtracts nothing. The third lift keeps 9 - 5 =
// 4 steps. The elements alone are flagged here, with no node flags set.
TEST_F(CPSectionTest, SectionFromTheFirstLiftKeepsTheHoursAndEndsAtTheLastStep) {
    const Model m = Column();
    const Schedule s = ColumnSchedule();
    Load(m);
    WriteThermal(m, s);
    Select({1, 2, 3});
    ASSERT_TRUE(CreateCPMMesh(Data).Written);
    std::istringstream cm(Read(".cm")), csp(Read(".csp"));
    ProgramData back;
    SetDefaults(back);
    ArrayIni(back);
    ReadCPMData(back, cm, csp);
    EXPECT_EQ(back.CPMeshStepCount, 9);
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(back.StepHour(k), s.Hour[k]) << k;
    EXPECT_EQ(back.CPMLiftValue(3), 4);
}

// A grid of nine elements in lift 1 (nodes 1..20, x from 500 to 900 mm) and
// two more on top in lift 2 (nodes 21..23): records of 20 and 23 values.
Model Wide() {
    Model m;
    m.LiftCount = 2;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 9; ++c) m.Node.push_back({500 + 400.0 * c / 9, 200 + 100.0 * r});
    for (int c = 0; c <= 2; ++c) m.Node.push_back({500 + 400.0 * c / 9, 350});
    for (int c = 1; c <= 9; ++c) {
        Element e;
        // The nodes run row by row, ten to a row, so the node above c is c + 10. Element 1 has the
        // corners 1, 2, 12, 11.
        e.Node = {c, c + 1, c + 11, c + 10};
        m.Elements.push_back(e);
    }
    for (int c = 1; c <= 2; ++c) {
        Element e;
        // The third row starts at node 21 above node 11, so the first element of lift 2 has the
        // corners 11, 12, 22, 21.
        e.Node = {c + 10, c + 11, c + 21, c + 20};
        e.Lift = 2;
        m.Elements.push_back(e);
    }
    return m;
}

TEST_F(CPSectionTest, RecordsTakeTenValuesALineAndWideValuesKeepTheirBlank) {
    const Model m = Wide();
    Schedule s;
    s.Placing = {0, 1};
    s.Hour = {0, 12, 24};
    Load(m);
    std::vector<std::vector<double>> records = Increments(m, s);
    // Printed with three decimals, 1234.000 and -123.400 take eight characters each and fill the
    // column of 8. Side by side they would run into one item, which the item counts and the values
    // read back would show.
    records[1][4] = 1234;  // step 2, node 5
    records[1][5] = -123.4;
    Write(".stp", Stp(m, s));
    Write(".del", Del(s, records));
    for (int e = 1; e <= 11; ++e) Select({e});

    ASSERT_TRUE(CreateCPMMesh(Data).Written);
    std::istringstream cdt(Read(".cdt"));
    std::string line;
    std::vector<int> lengths;
    while (std::getline(cdt, line)) lengths.push_back(ForEachItem(line, [](std::string_view) {}));
    // The heading of step 1 and its 20 values on two lines, then the heading of step 2 and its 23
    // values on three.
    EXPECT_EQ(lengths, (std::vector<int>{1, 10, 10, 1, 10, 10, 3}));
    std::istringstream again(Read(".cdt"));
    NodalRecordReader reader(again);
    // The buffer has room for the longer record and is used for both, so the values checked are
    // those of step 2.
    double values[23];
    ASSERT_EQ(reader.Next(1, 1, 20, values), NodalRecordReader::Status::Read);
    ASSERT_EQ(reader.Next(2, 1, 23, values), NodalRecordReader::Status::Read);
    EXPECT_DOUBLE_EQ(values[4], 1234);
    EXPECT_DOUBLE_EQ(values[5], -123.4);
    EXPECT_DOUBLE_EQ(values[22], Increment(2, 23));

    std::istringstream cm(Read(".cm"));
    FreeFormatReader in(cm);
    for (int k = 0; k < 6; ++k) in.Number();  // counts: 2 lifts, 2 steps, 1 1, 23 nodes, 11 elements
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int n = 1; n <= 23; ++n) {
        // Skips the node number in front of the two coordinates.
        in.Number();
        const double x = in.Number(), y = in.Number();
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The section is moved to the origin in both directions: x from 500..900 to 0..400 and y from
    // 200..350 to 0..150.
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 400);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 150);
    // Node 2 lies at 500 + 400 / 9 = 544.444 in the mesh, so at 44.444 in the section, written
    // with three decimals where one is not enough.
    EXPECT_NE(Read(".cm").find("         2    44.444       0.0"), std::string::npos);
}

TEST_F(CPSectionTest, StageCountsFollowTheLastElementOfEachLift) {
    const Model m = Wide();
    Load(m);
    Data.LiftCount = 2;
    const std::vector<ModelStage> stages = CPStageCounts(Data);
    // The stages are indexed by lift number, so two lifts give three entries. Element 9, the last
    // of lift 1, reaches node 20, and element 11 reaches node 23.
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[1].NodeCount, 20);
    EXPECT_EQ(stages[1].ElementCount, 9);
    EXPECT_EQ(stages[2].NodeCount, 23);
    EXPECT_EQ(stages[2].ElementCount, 11);
}

TEST_F(CPSectionTest, RefusalsLeaveTheEarlierFilesAsTheyWere) {
    struct Case {
        const char* name;
        // Runs after the mesh is loaded and before the files are written: a change to the schedule
        // reaches the files, while a change to Data does not and sets the data block against them.
        std::function<void(CPSectionTest&, Model&, Schedule&)> arrange;
        std::function<void(CPSectionTest&, const Model&, const Schedule&)> files;
        const char* message;
    };
    const auto normalFiles = [](CPSectionTest& t, const Model& m, const Schedule& s) { t.WriteThermal(m, s); };
    const Case cases[] = {
        {"nothing selected", [](CPSectionTest&, Model&, Schedule&) {}, normalFiles, "領域が選択されていません。"},
        {"lift 0 in the section",
         [](CPSectionTest& t, Model&, Schedule&) {
             t.Data.ElementLift(1) = 0;
             t.Select({1, 2});
         },
         normalFiles, "要素 1 は第 0 リフト"},
        {"not numbered lift by lift",
         [](CPSectionTest& t, Model&, Schedule&) {
             std::swap(t.Data.ElementLift(2), t.Data.ElementLift(3));
             t.Select({2, 3});
         },
         normalFiles, "要素 3（第 2 リフト）の番号が、第 3 リフトの要素 2 より後です。"},
        {"a lift in between without an element", [](CPSectionTest& t, Model&, Schedule&) { t.Select({1, 3}); },
         normalFiles, "第 2 リフトの要素が選択されていません。"},
        {"no .stp", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) { t.Write(".del", Del(s, Increments(m, s))); },
         "ファイルが見つかりません。"},
        {"no .del", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) { t.Write(".stp", Stp(m, s)); },
         "ファイルが見つかりません。"},
        {".del cut short", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) {
             std::vector<std::vector<double>> records = Increments(m, s);
             // Drops step 9. The selected lift 2 needs steps 4 and 5, yet the file is refused as a
             // whole.
             records.pop_back();
             t.Write(".stp", Stp(m, s));
             t.Write(".del", Del(s, records));
         },
         "ステップ 9 の記録がありません"},
        {".del record of another length", [](CPSectionTest& t, Model&, Schedule&) { t.Select({3}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) {
             std::vector<std::vector<double>> records = Increments(m, s);
             records[3].push_back(0);  // step 4 of lift 2 with 7 values
             t.Write(".stp", Stp(m, s));
             t.Write(".del", Del(s, records));
         },
         "ステップ 4 の記録の温度増分の数が、第 2 リフトの段階の節点数 6 と合いません。"},
        {".del of another schedule", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) {
             Schedule other = s;
             // This ".del" is consistent in itself, but places lift 2 at step 4 where ".stp" says
             // 3.
             other.Placing = {0, 4, 5};
             t.Write(".stp", Stp(m, s));
             t.Write(".del", Del(other, Increments(m, other)));
         },
         "温度増分ファイル(.del)が、ステップデ－タ(.stp)と合いません。"},
        {"a mesh that is not the schedule's",
         [](CPSectionTest& t, Model&, Schedule&) {
             t.Data.NodeCount = 9;
             t.Select({2});
         },
         normalFiles, "表示しているメッシュ（節点 9、要素 3）が、ステップデ－タ(.stp)のものではありません。"},
        {"a last lift without steps",
         [](CPSectionTest& t, Model&, Schedule& s) {
             // Step 9 is the last one, so lift 3 has no step after its placing.
             s.Placing = {0, 3, 9};
             t.Select({3});
         },
         normalFiles, "解析ステップがありません。"},
        {"lifts placed on the day of the next one",
         [](CPSectionTest& t, Model&, Schedule& s) {
             s.Placing = {0, 3, 4};
             // Lift 2 is left with step 4 alone, which runs from hour 24 to hour 24.
             s.Hour[4] = s.Hour[3];
             t.Select({2});
         },
         normalFiles,
         "ＣＰ法の解析領域を取り出せません。\r選択した第 2 リフトから第 2 リフトまでの解析ステップは、長さ 0 のステップだけです"
         "（第 3 リフトが同じ日に打設されます）。\r第 3 リフトも含めて選択してください。"},
        // ".cdt" holds an increment in "##0.000" of 8 columns.
        {"an increment beyond what .cdt holds", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) {
             std::vector<std::vector<double>> records = Increments(m, s);
             // 10000.000 takes nine characters. Every record is filled with it, and the message
             // names the first value of the section: step 4, node 3.
             for (auto& record : records) std::fill(record.begin(), record.end(), 10000.0);
             t.Write(".stp", Stp(m, s));
             t.Write(".del", Del(s, records));
         },
         "ステップ 4 の節点 3 の温度増分 10000 ℃ が、ＣＰ法の温度増分(.cdt)に書ける範囲（-999.999～9999.999 ℃）を越えます。"},
        // Typed by hand: named by line and item, never read as a number.
        {".stp typed by hand", [](CPSectionTest& t, Model&, Schedule&) { t.Select({2}); },
         [](CPSectionTest& t, const Model& m, const Schedule& s) {
             std::string stp = Stp(m, s);
             stp.replace(0, stp.find("\r\n"), "   3B");
             t.Write(".stp", stp);
             t.Write(".del", Del(s, Increments(m, s)));
         },
         ".stp の 1 行目「リフト数」が「3B」です。数値でなければなりません。"},
    };
    // Before any band was drawn the window has no flags at all.
    Load(Column());
    Data.ElementInBand.Erase();
    WriteThermal(Column(), ColumnSchedule());
    EXPECT_EQ(CreateCPMMesh(Data).Message, NoCPSectionMessage);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left, or the cases without ".stp" or ".del" would find an
        // old one. Removing a file that does not exist is no error.
        for (const char* ext : {".stp", ".del"}) std::filesystem::remove(Data.ProjectBase + ext);
        Model m = Column();
        Schedule s = ColumnSchedule();
        Load(m);
        c.arrange(*this, m, s);
        c.files(*this, m, s);
        // Marker texts in the output files, so that any write to them shows.
        Write(".cm", "old cm");
        Write(".csp", "old csp");
        Write(".cdt", "old cdt");

        const CPMMeshStatus status = CreateCPMMesh(Data);
        EXPECT_FALSE(status.Written);
        EXPECT_EQ(status.Icon, std::string(c.name) == "nothing selected" ? MsgIcon::Critical : MsgIcon::Exclamation);
        EXPECT_NE(status.Message.find(c.message), std::string::npos) << status.Message;
        EXPECT_EQ(Read(".cm"), "old cm");
        EXPECT_EQ(Read(".csp"), "old csp");
        EXPECT_EQ(Read(".cdt"), "old cdt");
        // A refusal must not leave a half-written file in the folder either.
        for (const auto& entry : std::filesystem::directory_iterator(temp_.Path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

}  // namespace
