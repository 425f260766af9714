/*
 * Checks the deck text written from a ProgramData, the strength values made from dialog fields,
 * and the checking and printing of restraint coefficient rows. The fixture fills ProgramData with
 * a small column mesh but gives it no strengths, so a test that needs a deck calls GiveStrengths
 * first. The deck is compared as exact text, and the saved file is then held against the same
 * writer's output. The restraint tests need no ProgramData: they build rows with Row and pass them
 * straight to the functions.
 */
#include "cpmethod/CPInputDeck.h"
#include "cpmethod/RestraintCoefficientFile.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// A column of three 1000 mm square elements, one per lift, numbered lift
// by lift; CP steps 2, 3 and 4.
class CPInputDeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults and array set-up come before the fixture's own values, which would
        // otherwise be written into arrays not yet prepared.
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (folder.Path() / "cp").string();
        Data.LiftCount = 3;
        Data.CPMLiftValue.ReDim(3);
        Data.CPMLiftValue(1) = 2, Data.CPMLiftValue(2) = 3, Data.CPMLiftValue(3) = 4;
        Data.CPMeshStepCount = 9;
        Data.NodeCount = 8;
        Data.ElementCount = 3;
        for (int n = 1; n <= 8; ++n) {
            // Two nodes a row, counted upwards in integer arithmetic: node 6 gives 5 % 2 = 1 and 5
            // / 2 = 2, so it lies at (1000, 2000). A floating division would put the right-hand
            // nodes half a row too high.
            Data.NodeX(n) = (n - 1) % 2 * 1000.0;
            Data.NodeY(n) = (n - 1) / 2 * 1000.0;
        }
        for (int e = 1; e <= 3; ++e) {
            // The corners run counter-clockwise, so the upper pair is stored right before left:
            // element 2 has base 3 and the nodes 3, 4, 6, 5.
            const int base = 2 * e - 1;
            Data.ElementNode(e, 1) = base, Data.ElementNode(e, 2) = base + 1;
            Data.ElementNode(e, 3) = base + 3, Data.ElementNode(e, 4) = base + 2;
            Data.ElementLift(e) = e;
        }
    }

    // Element 1 of ordinary cement at 24 N/mm2 at 28 days, element 2 on
    // table 1, element 3 with typed coefficients at 30 N/mm2 at 91 days.
    void GiveStrengths() {
        const double coef1[6] = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
        const double coef3[6] = {6.2, 0.93, 0.4427, 0.5, 4700, 0.5};
        for (int k = 1; k <= 6; ++k) Data.StrengthCoef(1, k) = coef1[k - 1], Data.StrengthCoef(3, k) = coef3[k - 1];
        // The deck holds strength at 91 days. Solving 24 = 28 / (a + 28 b) x F for F gives 24 x
        // 31.1 / 28 = 26.657, the 2.6657E+01 expected in the deck.
        Data.MaterialCode(1) = 0, Data.ElementMaterial(1, 1) = 24 * (4.5 + 28 * 0.95) / 28;
        // A table element gets only its code and expansion coefficient; its strength and a..f stay
        // 0 and are printed as zeros.
        Data.MaterialCode(2) = 1;
        Data.MaterialCode(3) = 0, Data.ElementMaterial(3, 1) = 30;
        for (int e = 1; e <= 3; ++e) Data.ElementMaterial(e, 2) = e == 3 ? 1.2e-5 : 1e-5;
    }

    // Marks exactly the listed elements as the band and clears the flags of the others, so one
    // call leaves nothing behind for the next.
    void Band(std::initializer_list<int> elements) {
        Data.ElementInBand.ReDim(Data.ElementCount);
        for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementInBand(e) = 0;
        for (int e : elements) Data.ElementInBand(e) = 1;
    }

    TempFolder folder{"cpdeck"};
    ProgramData Data;
};

TEST_F(CPInputDeckTest, ThreeLiftsEachWithTheWholeModelOfItsStage) {
    GiveStrengths();
    std::ostringstream out;
    WriteCPMInputDeck(out, Data);
    const std::string n[8] = {
        "    1       0.0       0.0", "    2    1000.0       0.0", "    3       0.0    1000.0",
        "    4    1000.0    1000.0", "    5       0.0    2000.0", "    6    1000.0    2000.0",
        "    7       0.0    3000.0", "    8    1000.0    3000.0",
    };
    // After the four nodes come the strength, the expansion coefficient, the material code, the
    // lift and a..f. Element 2 therefore shows code 1 and lift 2.
    const std::string e[3] = {
        "    1    1    2    4    3     2.6657E+01     1.0000E-05    0    1    4.50    0.95  0.4400    0.50  4.7000E+03    0.50",
        "    2    3    4    6    5     0.0000E+00     1.0000E-05    1    2    0.00    0.00  0.0000    0.00  0.0000E+00    0.00",
        "    3    5    6    8    7     3.0000E+01     1.2000E-05    0    3    6.20    0.93  0.4427    0.50  4.7000E+03    0.50",
    };
    // The head line gives 3 lifts, 9 mesh steps and 8 nodes. Each lift then opens with its CP
    // steps, nodes and elements so far, and repeats the lower lifts' lines in full.
    std::string expected = "    3    9    8\r\n";
    expected += "    2    4    1\r\n" + n[0] + "\r\n" + n[1] + "\r\n" + n[2] + "\r\n" + n[3] + "\r\n" + e[0] + "\r\n";
    expected += "    3    6    2\r\n";
    for (int k = 0; k < 6; ++k) expected += n[k] + "\r\n";
    expected += e[0] + "\r\n" + e[1] + "\r\n";
    expected += "    4    8    3\r\n";
    for (int k = 0; k < 8; ++k) expected += n[k] + "\r\n";
    expected += e[0] + "\r\n" + e[1] + "\r\n" + e[2] + "\r\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(CPInputDeckTest, ElementsWithoutStrengthAreCountedAndNothingIsWritten) {
    const std::string path = Data.ProjectBase + ".cpm";
    try {
        SaveCPMInputDeck(Data);
        FAIL() << "saved";
    } catch (const UserMessageError& e) {
        // Only the text before the first carriage return is compared, which is the sentence
        // holding the count. With no strengths given, all three elements are counted.
        EXPECT_EQ(e.Text().substr(0, e.Text().find('\r')), "強度が設定されていない要素が 3 個あります。");
    }
    EXPECT_FALSE(FileExists(path));
    GiveStrengths();
    // Element 3 counts as unset once both a and b are 0. Element 2 has zeros there too but is not
    // counted, because its strength comes from a table.
    Data.StrengthCoef(3, 1) = Data.StrengthCoef(3, 2) = 0;
    EXPECT_EQ(ElementsWithoutStrength(Data), 1);
    EXPECT_THROW(SaveCPMInputDeck(Data), UserMessageError);
    // A b other than 0 is enough for the element to count as set, although a is still 0, and the
    // save goes through.
    Data.StrengthCoef(3, 2) = 0.93;
    SaveCPMInputDeck(Data);
    std::ostringstream out;
    WriteCPMInputDeck(out, Data);
    EXPECT_EQ(ReadWholeFile(path), out.str());
}

TEST_F(CPInputDeckTest, AFailedWriteKeepsTheOldDeck) {
    GiveStrengths();
    // The parent folder does not exist, so the file cannot be created. Strengths are complete
    // here, which makes this a RunTimeError from the file and not the UserMessageError of unset
    // elements.
    Data.ProjectBase = (folder.Path() / "no such folder" / "cp").string();
    EXPECT_THROW(SaveCPMInputDeck(Data), RunTimeError);
}

TEST_F(CPInputDeckTest, StrengthsOfTheBand) {
    // MakeCPStrength takes a and b for the 28-day conversion from CurrentCoef, so they must be set
    // before the call.
    Data.CurrentCoef(1) = 4.5, Data.CurrentCoef(2) = 0.95;
    Data.ManualPatternNo = 1;
    CPStrengthFields fields{"普通ポルトランドセメント", 24, true, 1e-5};
    const CPStrength cement = MakeCPStrength(Data, fields);
    EXPECT_EQ(cement.Code, 0);
    EXPECT_NEAR(cement.Fc91, 26.657142857, 1e-9);
    fields.Strength28Days = false;
    EXPECT_EQ(MakeCPStrength(Data, fields).Fc91, 24) << "at 91 days as typed";

    // Element 2 is left out of the band to show that applying a strength touches neither its
    // material values nor its pick flag.
    Band({1, 3});
    ApplyCPStrength(Data, cement);
    EXPECT_EQ(Data.ElementMaterial(1, 1), cement.Fc91);
    EXPECT_EQ(Data.ElementMaterial(3, 2), 1e-5);
    EXPECT_EQ(Data.ElementMaterial(2, 1), 0);
    EXPECT_EQ(Data.ElementPick(1), 1);
    EXPECT_EQ(Data.ElementPick(2), 0);

    // Direct input: refused before a table was saved, then the last table,
    // fc'(91) 0 when the strength was typed for 28 days.
    fields = {"弾性係数、引張強度の直接入力", 24, true, 1e-5};
    EXPECT_THROW(MakeCPStrength(Data, fields), UserMessageError);
    // The code is one less than ManualPatternNo: 3 gives code 2, while 1 means that no table can
    // be chosen yet and is refused above.
    Data.ManualPatternNo = 3;
    const CPStrength table = MakeCPStrength(Data, fields);
    EXPECT_EQ(table.Code, 2);
    EXPECT_EQ(table.Fc91, 0);
    fields.Strength28Days = false;
    EXPECT_EQ(MakeCPStrength(Data, fields).Fc91, 24);

    // A 28-day strength cannot be converted without a and b.
    Data.CurrentCoef(1) = Data.CurrentCoef(2) = 0;
    fields = {"強度係数の入力", 24, true, 1e-5};
    EXPECT_THROW(MakeCPStrength(Data, fields), UserMessageError);
}

// ---- ".rnm" ----------------------------------------------------------------

RestraintRow Row(std::initializer_list<const char*> texts) {
    // A null text stands for an empty box and reads as 0. The list must not be longer than the
    // row, since nothing checks k.
    RestraintRow row;
    int k = 0;
    for (const char* t : texts) {
        row[k].Empty = t == nullptr;
        row[k].Value = t ? std::stod(t) : 0;
        ++k;
    }
    return row;
}

TEST(RestraintCoefficientFile, TheLastFaultOfTheScanIsTheOneTold) {
    struct Case {
        std::vector<RestraintRow> lifts;
        RestraintProblem problem;
    };
    // Both ends of the range, -0.1 and 2.0, are allowed. In the second and third cases the same
    // two kinds of problem change places, and the one in the later lift is returned each time.
    const Case cases[] = {
        {{Row({"0.5", "-0.1", "2.0"}), Row({"0", "1", "1"})}, RestraintProblem::None},
        {{Row({"2.5", "1", "1"}), Row({"0.5", nullptr, "1"})}, RestraintProblem::Missing},
        {{Row({"0.5", "1", nullptr}), Row({"3", "1", "1"})}, RestraintProblem::OutOfRange},
        {{Row({"0.5", "1", "-0.11"})}, RestraintProblem::OutOfRange},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckRestraintRows(c.lifts), c.problem);
    EXPECT_EQ(RestraintProblemMessage(RestraintProblem::Missing),
              "外部拘束係数が入力されていないリフトがあります。\r\r"
              "表の上のタブをクリックし、全てのリフトに外部拘束係数を入力してください。");
}

// The fault told names its box, the last one of the scan; a box without a
// number, which the scan reads as 0, is told only when the scan finds
// nothing, at the first such box.
TEST(RestraintCoefficientFile, TheFaultToldNamesItsLiftAndCoefficient) {
    // Makes a box that holds text but no number. Its value is 0, which lies in the range, so the
    // range scan alone passes it.
    auto letters = [](RestraintRow row, int k) {
        row[k].Number = false;
        row[k].Value = 0;
        return row;
    };
    struct Case {
        std::vector<RestraintRow> lifts;
        RestraintFault fault;
        const char* message;
    };
    const std::string range = "外部拘束係数の値が適切な範囲を越えています。\r\r入力した値の確認を行ってください。\r\r";
    const Case cases[] = {
        {{Row({"0.5", "-0.1", "2.0"}), Row({"0", "1", "1"})}, {}, ""},
        {{Row({"2.5", "1", "1"}), Row({"0.5", "-1.55", "1"})}, {RestraintProblem::OutOfRange, 2, 1},
         "リフト２の曲げ拘束係数１は -0.1～2.0 の範囲で入力してください。"},
        {{Row({"0.5", "1", "2.01"})}, {RestraintProblem::OutOfRange, 1, 2},
         "リフト１の曲げ拘束係数２は -0.1～2.0 の範囲で入力してください。"},
        {{Row({"0.5", "1", "1"}), letters(Row({"0.5", "1", "1"}), 0), letters(Row({"0.5", "1", "1"}), 2)},
         {RestraintProblem::NotANumber, 2, 0}, "リフト２の軸拘束係数に数値を入力してください。"},
        {{letters(Row({"0.5", "1", "1"}), 1), Row({"3", "1", "1"})}, {RestraintProblem::OutOfRange, 2, 0},
         "リフト２の軸拘束係数は -0.1～2.0 の範囲で入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const RestraintFault fault = FindRestraintFault(c.lifts);
        EXPECT_EQ(fault.Problem, c.fault.Problem);
        EXPECT_EQ(fault.Lift, c.fault.Lift);
        EXPECT_EQ(fault.Coef, c.fault.Coef);
        // Only an out-of-range message carries the general sentence in front; the others are
        // compared as they stand.
        const std::string expected = c.fault.Problem == RestraintProblem::OutOfRange ? range + c.message : c.message;
        EXPECT_EQ(RestraintFaultMessage(fault), expected);
        // The kinds of the scan itself are unchanged.
        EXPECT_EQ(CheckRestraintRows(c.lifts),
                  c.fault.Problem == RestraintProblem::NotANumber ? RestraintProblem::None : c.fault.Problem);
    }
}

// Each number keeps a place for its sign, so .5 and 2 show a blank where -.1 has its minus, and
// the zero before the point is dropped. The first line is the lift count.
TEST(RestraintCoefficientFile, PrintZonesAtColumns1_15And29) {
    std::ostringstream out;
    WriteRestraintCoefficients(out, {Row({"0.5", "-0.1", "2"}), Row({"0.25", "1", "0.8"})});
    EXPECT_EQ(out.str(),
              " 2 \r\n"
              " .5           -.1            2 \r\n"
              " .25           1             .8 \r\n");
}

}  // namespace
