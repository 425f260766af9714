/*
 * Runs ReadTempData and ReadCPMData on files written into a temporary folder and checks what they
 * leave in ProgramData and what they show the user. Thermal decks and schedules are generated by
 * Deck and Schedule, and functions such as NodeXOf and StageNodes give the values expected back.
 * Damaged input is made by cutting or replacing parts of a good text, so that one fault at a time
 * is tested. ModelFromProjectDeck is checked alongside: it has to hold after a good thermal read
 * and fail once model or project differ.
 */
#include "project/DeckReaders.h"

#include "ThermalDeckText.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace deck_text;

namespace {

// Gives each test fresh data, a platform that records messages, and a project "dam" in its own
// folder; the messages expected below therefore name dam.dat, dam.stp, dam.cm or dam.csp.
class DeckReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults come first, since ArrayIni works on the data they fill in; a test that
        // changes a limit afterwards calls ArrayIni again.
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "dam").string();
    }
    void Write(const std::string& ext, const std::string& text) {
        // Binary mode keeps the "\r\n" of the texts as they are. The stream is a temporary and
        // closes at the end of the statement, so the file is complete before a reader opens it.
        std::ofstream(Data.ProjectBase + ext, std::ios::binary) << text;
    }

    ProgramData Data;
    ScriptedPlatform platform;
    // Has to be declared before dir_, which is initialised from it.
    TempFolder temp_{"deckreaders"};
    const fs::path dir_ = temp_.Path();
};

TEST_F(DeckReadersTest, ThermalDeckReadBackHoldsTheLastStageAndEveryLiftsEdges) {
    Write(".dat", Deck(3));
    Write(".stp", Schedule(3, 12));
    Data.DofPerNode = 2;  // as a stress mesh command earlier in the run left it

    // Asserted rather than expected: after a failed read the checks below would only report values
    // that were never filled.
    ASSERT_TRUE(ReadTempData(Data, platform));

    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(platform.Busy);
    EXPECT_EQ(Data.ProjectFile, Data.ProjectBase + ".dat");
    EXPECT_EQ(Data.NodeCount, 21);
    EXPECT_EQ(Data.ElementCount, 12);
    EXPECT_EQ(Data.NodesPerElement, 4);
    EXPECT_EQ(Data.DofPerNode, 1);
    EXPECT_EQ(Data.GaussPerDirection, 3);
    // Three Gauss points in each of two directions make nine.
    EXPECT_EQ(Data.GaussPerElement, 9);
    EXPECT_EQ(Data.DimensionCount, 2);
    EXPECT_EQ(Data.DatCount(1), 1);
    EXPECT_EQ(Data.DatCount(2), 12);
    EXPECT_EQ(Data.DatCount(3), 3);
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(Data.NodeX(n), NodeXOf(n)) << n;
        EXPECT_EQ(Data.NodeY(n), NodeYOf(n)) << n;
        EXPECT_EQ(Data.NodeInitialTemp(n), InitialTempOf(n)) << n;
    }
    for (int e = 1; e <= 12; ++e) {
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(Data.ElementNode(e, k), CornerOf(e, k)) << e;
        EXPECT_EQ(Data.ElementLift(e), LiftOf(e)) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 1), 2.6);
        EXPECT_EQ(Data.ElementMaterial(e, 2), 2400);
        EXPECT_EQ(Data.ElementMaterial(e, 3), 1.15);
    }
    // Each lift's edges stay under that lift.
    for (int s = 1; s <= 3; ++s) {
        // Lift s has s edges, so a reader that mixed up the lifts would show in the counts
        // already. The elements alternate between the last two of the stage: for lift 3, with 12
        // elements, the edges lie on 10, 11 and 10.
        EXPECT_EQ(Data.HeatTransEdgeCount(s), s);
        for (int j = 1; j <= s; ++j) {
            EXPECT_EQ(Data.HeatTransEdge(s, j, 1), StageElements(s) - 2 + (j - 1) % 2);
            EXPECT_EQ(Data.HeatTransEdge(s, j, 4), 12);
            EXPECT_EQ(Data.HeatTransEdge(s, j, 5), 9999);
            for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(Data.HeatTransCoef(s, j, p), EdgeCoefOf(s, j, p));
        }
    }

    EXPECT_EQ(Data.LiftCount, 3);
    EXPECT_EQ(Data.StepCount, 12);
    for (int l = 1; l <= 3; ++l) {
        // The node and element counts of a lift include the lifts below it, so the row of lift 3
        // holds the totals of the model, 21 and 12.
        EXPECT_EQ(Data.LiftTable(l, 1), PlacingStep(l));
        EXPECT_EQ(Data.LiftTable(l, 2), StageNodes(l));
        EXPECT_EQ(Data.LiftTable(l, 3), StageElements(l));
    }
    // Step 0 is the start, so 12 steps have 13 entries.
    for (int s = 0; s <= 12; ++s) {
        EXPECT_EQ(Data.StepHour(s), StepHourOf(s)) << s;
        EXPECT_EQ(Data.StepDateParts(s, 1), 2024);
        EXPECT_EQ(Data.StepDateParts(s, 2), 4);
        EXPECT_EQ(Data.StepDateParts(s, 3), DayOf(s)) << s;
        EXPECT_EQ(Data.StepDateParts(s, 4), HourOf(s)) << s;  // "06.00" reads as 6
        EXPECT_DOUBLE_EQ(Data.AmbientTemp(s), AmbientOf(s)) << s;
    }
    EXPECT_TRUE(ModelFromProjectDeck(Data));
}

TEST_F(DeckReadersTest, TheModelStopsCountingAsTheDecksWhenItOrTheProjectChanges) {
    Write(".dat", Deck(2));
    Write(".stp", Schedule(2, 8));
    ASSERT_TRUE(ReadTempData(Data, platform));
    ASSERT_TRUE(ModelFromProjectDeck(Data));

    // The lambdas capture nothing and so convert to plain function pointers. Deck(2) has 15 nodes
    // and 8 elements, so the cases on node 15 and element 8 also show that the comparison reaches
    // the end of the model.
    struct Case {
        const char* name;
        void (*change)(ProgramData&);
    } cases[] = {
        {"a node moved", [](ProgramData& d) { d.NodeY(15) += 0.001; }},
        {"an element re-lifted", [](ProgramData& d) { d.ElementLift(3) = 2; }},
        {"a corner renumbered", [](ProgramData& d) { d.ElementNode(8, 3) = 14; }},
        {"the arrays cleared", [](ProgramData& d) { ArrayIni(d); }},
        {"another project named", [](ProgramData& d) { d.ProjectBase += "2"; }},
        {"no project named", [](ProgramData& d) { d.ProjectBase.clear(); }},
    };
    for (const Case& c : cases) {
        // Each change is made to a copy of the data as read, so that a case fails the comparison
        // by its own change and not by an earlier one.
        ProgramData copy = Data;
        c.change(copy);
        EXPECT_FALSE(ModelFromProjectDeck(copy)) << c.name;
    }
}

TEST_F(DeckReadersTest, AMissingScheduleStopsTheReadingBeforeAnythingIsRead) {
    Write(".dat", Deck(1));
    // Counts that the deck would replace, so that any reading shows.
    Data.NodeCount = 7;
    Data.ElementCount = 3;

    EXPECT_FALSE(ReadTempData(Data, platform));

    // The deck is there, and still nothing of it may be taken: the message names the schedule, and
    // the counts and coordinates below are those from before the call.
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rdam.stp");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_FALSE(platform.Busy);
    EXPECT_EQ(Data.NodeCount, 7);
    EXPECT_EQ(Data.ElementCount, 3);
    EXPECT_EQ(Data.NodeY(4), 0);
    EXPECT_FALSE(ModelFromProjectDeck(Data));
}

TEST_F(DeckReadersTest, AFailedReadIsShownAndKeepsTheOldCounts) {
    // A good deck of two lifts from which the damaged ones are made; cases that damage the
    // schedule use it unchanged.
    const std::string deck = Deck(2);
    struct Case {
        const char* name;
        std::string dat, stp;
        std::string message;
    } cases[] = {
        {"deck cut short", deck.substr(0, deck.size() / 2), Schedule(2, 8),
         "Error Number =  62\rInput past end of file\rdam.dat の 44 行目"},
        {"schedule cut short", deck, Schedule(2, 8).substr(0, 200),
         "Error Number =  62\rInput past end of file\rdam.stp の 8 行目"},
        {"deck without lifts", "    0\r\n", Schedule(2, 8),
         "dam.dat の 1 行目「リフト数」が「0」です。1 から 20 の整数でなければなりません。"},
        {"an element's lift beyond the lifts", [&] {
             // The replacement is as long as what it replaces, so the columns behind it stay in
             // place. 1e308 is a valid double far beyond an int, so the range has to be checked
             // before any conversion.
             std::string d = deck;
             const std::string lift = "       1       2.600E+00";
             d.replace(d.find(lift), lift.size(), "   1e308       2.600E+00");
             return d;
         }(),
         Schedule(2, 8), "dam.dat の 13 行目「リフト番号」が「1e308」です。0 から 2 の整数でなければなりません。"},
        {"a year beyond its field", deck, [] {
             std::string s = Schedule(2, 8);
             // Six characters for six: only the value of the year changes, not the layout of the
             // row.
             s.replace(s.find("  2024"), 6, " 1e308");
             return s;
         }(),
         "dam.stp の 7 行目「年」が「1e308」です。-99999 から 99999 の整数でなければなりません。"},
        {"node 5's x in the last stage 1E+20", [&] {
             std::string d = deck;
             const std::string node5 = "         5     500.0     400.0";
             // Node 5 stands in both stages. rfind takes the last one, so the fault comes when the
             // first stage has already been read, and the old counts must survive even then.
             d.replace(d.rfind(node5), node5.size(), "         5 100000000000000000000.0     400.0");
             return d;
         }(),
         Schedule(2, 8),
         "dam.dat の 38 行目「x 座標」が「100000000000000000000.0」です。-9999999.999 から 99999999.999 の数値でなければなりません。"},
        {"schedule without lifts", deck, [] {
             std::string s = Schedule(2, 8);
             s.replace(0, 5, "    0");
             return s;
         }(),
         "dam.stp の 1 行目「リフト数」が「0」です。1 から 20 の整数でなければなりません。"},
        {"a step appended to the schedule", deck, Schedule(2, 8) + Schedule(2, 8).substr(Schedule(2, 8).rfind("\r\n    8 ") + 2),
         "dam.stp の 16 行目「最後のステップの後」が「8」です。空欄でなければなりません。"},
        {"schedule of another save (lift count)", deck, Schedule(3, 8),
         "温度解析デ－タ(.dat)とステップデ－タ(.stp)が対応していません。\r温度解析デ－タを保存しなおしてください。"},
        {"schedule of another save (stage sizes)", Deck(2), [] {
             // Saved with a model whose second stage had an element less.
             std::string s = Schedule(2, 8);
             // The element count of the second stage stands in two places. Both go from 8 to 7, so
             // the schedule agrees with itself and only the comparison with the deck can find the
             // difference.
             s.replace(s.find("    4   15    8"), 15, "    4   15    7");
             s.replace(s.find("   15\r\n    8\r\n"), 14, "   15\r\n    7\r\n");
             return s;
         }(),
         "温度解析デ－タ(.dat)とステップデ－タ(.stp)が対応していません。\r温度解析デ－タを保存しなおしてください。"},
    };
    for (const Case& c : cases) {
        // A new platform for each case, as OnlyMessage is about the one message of this read.
        ScriptedPlatform shown;
        ProgramData data = Data;
        data.NodeCount = 7;
        data.ElementCount = 3;
        // Both files are written anew each time, which replaces what the previous case left in the
        // folder.
        Write(".dat", c.dat);
        Write(".stp", c.stp);
        EXPECT_FALSE(ReadTempData(data, shown)) << c.name;
        EXPECT_EQ(shown.OnlyMessage(), c.message) << c.name;
        EXPECT_FALSE(shown.Busy) << c.name;
        // A failed read must not leave the counts of a half-read deck behind, at whatever line it
        // stopped.
        EXPECT_EQ(data.NodeCount, 7) << c.name;
        EXPECT_EQ(data.ElementCount, 3) << c.name;
        EXPECT_FALSE(ModelFromProjectDeck(data)) << c.name;
    }
}

TEST_F(DeckReadersTest, ADeckBeyondTheCapacitiesEndsInASubscriptError) {
    // The limit is lowered before the arrays are set up again. The first stage still fits into 10
    // nodes, so the fault comes at the line that announces the 15 of the second, and it is worded
    // as a range with MaxNode as its upper end.
    Data.MaxNode = 10;
    ArrayIni(Data);
    Write(".dat", Deck(2));  // 15 nodes in the second stage
    Write(".stp", Schedule(2, 8));
    EXPECT_FALSE(ReadTempData(Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "dam.dat の 32 行目「節点の総数」が「15」です。0 から 10 の整数でなければなりません。");
}

TEST_F(DeckReadersTest, CPSectionAndItsStepWindow) {
    // The first line holds the lift count and the step count, then comes one value per lift. "6 2"
    // announces six nodes with x and y and two elements, each with four corners and its lift.
    Write(".cm",
          "    2    3\r\n"
          "    1\r\n"
          "    2\r\n"
          "    6    2\r\n"
          "    1      0.00      0.00\r\n"
          "    2   1000.00      0.00\r\n"
          "    3   1000.00    500.00\r\n"
          "    4      0.00    500.00\r\n"
          "    5      0.00   1000.00\r\n"
          "    6   1000.00   1000.00\r\n"
          "    1    1    2    3    4    1\r\n"
          "    2    4    3    6    5    2\r\n");
    // Three steps take four rows, as step 0 has its own. Each row holds the step, the elapsed
    // hours, then year, month, day and hour of the day: step 2 is at 24.5 hours.
    Write(".csp",
          " 3 \r\n"
          " 0  0  2024  5  1  8 \r\n"
          " 1  12  2024  5  1  20 \r\n"
          " 2  24.5  2024  5  2  8 \r\n"
          " 3  48  2024  5  3  8 \r\n");
    // Set as if the thermal deck had been read before, so that the last check shows that reading a
    // section ends this state.
    Data.ModelDeck = Data.ProjectBase + ".dat";

    ASSERT_TRUE(ReadCPMData(Data, platform));

    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(platform.Busy);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.CPMeshStepCount, 3);
    EXPECT_EQ(Data.CPMLiftValue.UBound(), 2);
    EXPECT_EQ(Data.CPMLiftValue(1), 1);
    EXPECT_EQ(Data.CPMLiftValue(2), 2);
    EXPECT_EQ(Data.NodeCount, 6);
    EXPECT_EQ(Data.ElementCount, 2);
    EXPECT_EQ(Data.NodeX(3), 1000);
    EXPECT_EQ(Data.NodeY(6), 1000);
    EXPECT_EQ(Data.ElementNode(2, 3), 6);
    EXPECT_EQ(Data.ElementLift(2), 2);
    EXPECT_EQ(Data.StepHour(2), 24.5);
    EXPECT_EQ(Data.StepDateParts(1, 4), 20);
    EXPECT_EQ(Data.StepDateParts(3, 3), 3);
    // The model in memory is the section now, not the thermal deck's.
    EXPECT_FALSE(ModelFromProjectDeck(Data));
}

// A section without lifts is damaged; a damaged step window is named.
TEST_F(DeckReadersTest, ADamagedSectionOrStepWindowIsShownNamingItsFile) {
    // The step window is damaged too, with a count of 0, yet the one message has to be about the
    // section, which is read first.
    Write(".cm", "    0    3\r\n");
    Write(".csp", " 0 \r\n 0  0  2024  5  1  8 \r\n");
    EXPECT_FALSE(ReadCPMData(Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "dam.cm の 1 行目「リフト数」が「0」です。1 から 20 の整数でなければなりません。");
    // Emptied so that OnlyMessage sees the second read alone.
    platform.Messages.clear();
    Write(".cm", "1 2\r\n2\r\n4 1\r\n1 0 0\r\n2 1 0\r\n3 1 1\r\n4 0 1\r\n1 1 2 3 4 1\r\n");
    Write(".csp", " 2 \r\n 0  0  2024  5  1  8 \r\n 1  12  2024  5  1 \r\n");
    EXPECT_FALSE(ReadCPMData(Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  62\rInput past end of file\rdam.csp の 3 行目");
    EXPECT_FALSE(platform.Busy);
}

TEST_F(DeckReadersTest, AMissingStepWindowIsShownAfterTheSectionWasRead) {
    Write(".cm", "1 2\r\n2\r\n4 1\r\n1 0 0\r\n2 1 0\r\n3 1 1\r\n4 0 1\r\n1 1 2 3 4 1\r\n");
    EXPECT_FALSE(ReadCPMData(Data, platform));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rdam.csp");
    EXPECT_FALSE(platform.Busy);
    // Unlike a missing schedule, which leaves the data of the thermal model untouched, a missing
    // step window is found when the section is already in memory: its four nodes stay, although
    // the read returns false.
    EXPECT_EQ(Data.NodeCount, 4);
    EXPECT_EQ(Data.ElementNode(1, 4), 4);
}

}  // namespace
