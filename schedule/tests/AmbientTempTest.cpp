/*
 * Checks how the ambient temperature is computed, stored per step and kept in the .wk8 table. A
 * date becomes a month value, that value is folded into the range 2 to 8, and the formula combines
 * it with latitude and elevation. The tests of CalcAmbientTemp first build a step table, because
 * the formula mode takes its dates from there, and dimension AmbientTemp to the step count before
 * the call. The refusal tests fill the array with a marker value to show that a refused call
 * stores nothing.
 */
#include "ScheduleTestSupport.h"

#include "platform/RunTime.h"
#include "schedule/AmbientTemp.h"
#include "schedule/TimeStep.h"

#include <sstream>

namespace {

using AmbientTemp = ScheduleTest;

// Returns a reference into PlaceTable itself, found by exact name. An unknown name throws, so a
// misspelling fails the test instead of comparing against another place.
const Place& PlaceNamed(std::string_view name) {
    for (const auto& p : PlaceTable)
        if (p.Name == name) return p;
    throw std::runtime_error("no such place");
}

// Worked for Tokyo: T0 = 4.354 * 7.5 - 6.007 = 26.648, the latitude term is -0.785 * (35.68 - 35)
// = -0.5338 and the elevation term is 5.3 * 0.006 = 0.0318, which leaves 26.0824.
TEST(AmbientFormula, HandComputedPoints) {
    const Place& tokyo = PlaceNamed("東京");
    const Place& sapporo = PlaceNamed("札幌");
    const Place& naha = PlaceNamed("那覇");
    struct Case {
        const char* name;
        DateTime date;
        double latitude, elevation, expected;
    } cases[] = {
        // m = 8.5, folded 7.5; T0 = 26.648, slope -0.785.
        {"Tokyo, 15 August noon", DateTime::FromParts(2026, 8, 15, 12, 0, 0), tokyo.Latitude, tokyo.Elevation, 26.0824},
        // m = 1 + 1/31, folded 2.96774; slope -1.12945.
        {"Sapporo, 1 January midnight", DateTime::FromDate(2026, 1, 1), sapporo.Latitude, sapporo.Elevation, -2.280737},
        // South of 35 degrees: slope 0.212 m - 1.864 = -1.330581 at m = 2.516129.
        {"Naha, 15 January midnight", DateTime::FromDate(2026, 1, 15), naha.Latitude, naha.Elevation, 16.489335},
        {"Naha, 15 August noon", DateTime::FromParts(2026, 8, 15, 12, 0, 0), naha.Latitude, naha.Elevation, 28.8912},
        // 31 December 23:00: m = 13.030914, folded 2.969086, next to 1 January.
        {"Sapporo, 31 December 23:00", DateTime::FromParts(2026, 12, 31, 23, 0, 0), sapporo.Latitude,
         sapporo.Elevation, -2.274063},
        // February has 28 days here, leap year or not: m = 2 + 29/28.
        {"leap day at latitude 35", DateTime::FromDate(2024, 2, 29), 35, 0, 4.354 * (2 + 29.0 / 28) - 6.007},
        // 1000 m up: 6 degrees colder than sea level.
        {"Tokyo date, 1000 m", DateTime::FromParts(2026, 8, 15, 12, 0, 0), tokyo.Latitude, 1000, 20.1142},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AmbientFormula(FoldMonth(MonthValueOf(c.date)), c.latitude, c.elevation), c.expected, 1e-6)
            << c.name;
}

// Values below 2 fold to 4 - m and values above 8 to 16 - m. The year therefore closes without a
// jump: 13.5 and 1.5 both give 2.5.
TEST(AmbientFormula, MonthValueFoldsIntoTwoToEight) {
    EXPECT_DOUBLE_EQ(MonthValueOf(DateTime::FromDate(2024, 2, 29)), 2 + 29.0 / 28);
    // The day counts from 1 and the hours add a fraction of the month, so noon on 1 January is 1 +
    // 1.5/31.
    EXPECT_DOUBLE_EQ(MonthValueOf(DateTime::FromParts(2026, 1, 1, 12, 0, 0)), 1 + 1.0 / 31 + 12.0 / (24 * 31));
    struct {
        double m, folded;
    } cases[] = {{2, 2}, {8, 8}, {1.5, 2.5}, {8.5, 7.5}, {13.5, 2.5}, {1.0323, 2.9677}, {5, 5}};
    for (auto c : cases) EXPECT_DOUBLE_EQ(FoldMonth(c.m), c.folded) << c.m;
    // At 35 degrees the latitude term is 0 whichever slope applies.
    EXPECT_DOUBLE_EQ(AmbientFormula(5, 35, 0), 4.354 * 5 - 6.007);
}

TEST(AmbientFormula, PlaceTableInListOrder) {
    // An assertion rather than an expectation, because index 46 below exists only if the table has
    // all 47 rows.
    ASSERT_EQ(PlaceTable.size(), 47u);
    EXPECT_EQ(PlaceTable[0].Name, "札幌");
    EXPECT_EQ(PlaceTable[12].Name, "東京");
    EXPECT_EQ(PlaceTable[12].Latitude, 35.68);
    EXPECT_EQ(PlaceTable[19].Elevation, 418.2);  // 長野
    EXPECT_EQ(PlaceTable[46].Name, "那覇");
    EXPECT_EQ(PlaceTable[46].Latitude, 26.2);
}

TEST_F(AmbientTemp, EveryStepByFormulaOrConstant) {
    SetLifts({{2026, 8, 15}});
    Data.StepPattern = StepScheme::Detailed;
    CreateTimeStep(Data, DateTime::FromDate(2026, 8, 17));
    Data.AmbientTemp.ReDim(Data.StepCount);
    Data.AmbientMode = 0;
    Data.Latitude = 35.68;
    Data.Elevation = 5.3;
    Data.AmbientCorrection = 1.5;
    CalcAmbientTemp(Data);
    // The detailed scheme starts 0, 1, 2, 3, 4, 6, 8, 10, 12 h, so hour 12 is step 8. The
    // assertion that follows catches a change of the scheme before a wrong hour is compared.
    const int noon = 8;  // 12 h after the placing
    ASSERT_EQ(Data.StepHour(noon), 12.0);
    EXPECT_NEAR(Data.AmbientTemp(noon), 26.0824 + 1.5, 1e-9);
    // MonthValue is left at the folded value of the last step: 8 + 17/31 = 8.5484 folds to 7.4516.
    EXPECT_NEAR(Data.MonthValue, FoldMonth(8 + 17.0 / 31), 1e-12);  // the last step, 17 August 00:00
    for (int s = 0; s <= Data.StepCount; ++s)
        EXPECT_NEAR(Data.AmbientTemp(s),
                    1.5 + AmbientFormula(FoldMonth(MonthValueOf(Data.StepDate(s))), 35.68, 5.3), 1e-12);

    // A constant takes no correction.
    Data.AmbientMode = 1;
    Data.AmbientDirect = 18.2;
    CalcAmbientTemp(Data);
    for (int s = 0; s <= Data.StepCount; ++s) EXPECT_EQ(Data.AmbientTemp(s), 18.2);
}

TEST_F(AmbientTemp, FormulaWithoutLatitudeOrStepsIsRefused) {
    SetLifts({{2026, 8, 15}});
    Data.StepPattern = StepScheme::Normal;
    CreateTimeStep(Data, DateTime::FromDate(2026, 8, 17));
    Data.AmbientTemp.ReDim(Data.StepCount);
    // The marker 7 shows below that neither refusal touched the array.
    Data.AmbientTemp.Fill(7);
    Data.AmbientMode = 0;
    // A latitude of 0 counts as not entered, even though an elevation is given.
    Data.Latitude = 0;
    Data.Elevation = 100;
    try {
        CalcAmbientTemp(Data);
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "施工場所あるいは施工場所の緯度と標高を入力して下さい。");
        EXPECT_EQ(e.Title(), "外気温設定エラ－");
    }
    EXPECT_EQ(Data.AmbientTemp(3), 7.0);

    Data.Latitude = 36;
    // StepCount keeps its value, so the missing step dates alone must bring the refusal.
    Data.StepDate.Erase();
    try {
        CalcAmbientTemp(Data);
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "解析ステップの設定を行った後に、外気温の設定を行ってください。");
    }
    EXPECT_EQ(Data.AmbientTemp(3), 7.0);

    // A constant needs neither.
    Data.AmbientMode = 1;
    Data.AmbientDirect = 12;
    EXPECT_NO_THROW(CalcAmbientTemp(Data));
    EXPECT_EQ(Data.AmbientTemp(3), 12.0);
}

// The preview needs no step table, only the first placing in LiftData. For 1 April m = 4 + 1/30,
// T0 = 11.5541, the latitude term is -0.7130 and the elevation term 0.0318, giving 10.8094.
TEST_F(AmbientTemp, PreviewUsesThirtyDayMonthsOfTheFirstPlacing) {
    SetLifts({{2026, 4, 1}});
    Data.Latitude = 35.68;
    Data.Elevation = 5.3;
    EXPECT_NEAR(AmbientPreview(Data), 10.809376, 1e-6);  // shown as 10.8
    EXPECT_NEAR(Data.MonthValue, 4 + 1.0 / 30, 1e-12);

    Data.LiftData.Erase();
    try {
        AmbientPreview(Data);
        FAIL();
    } catch (const UserMessageError& e) {
        EXPECT_EQ(e.Text(), "解析ステップの設定を行った後に、外気温の設定を行ってください。\r"
                            "Cancelボタンで外気温の設定を終了してください。");
        EXPECT_EQ(e.Title(), "外気温設定エラ－");
        EXPECT_EQ(e.Icon(), MsgIcon::Exclamation);
    }
}

// The file holds the step count, then one row per step from 0, with the value right-aligned to
// column 24 in two decimals. Reading back therefore gives -2.28 for the stored -2.281.
TEST_F(AmbientTemp, TableFileLayoutAndReadingBack) {
    Data.StepCount = 2;
    Data.AmbientTemp.ReDim(2);
    Data.AmbientTemp(0) = 12.3;
    Data.AmbientTemp(1) = -2.281;
    Data.AmbientTemp(2) = 100;
    SaveAmbientTable(Data);
    EXPECT_EQ(File(".wk8"), " 2 \r\n"
                            " 0                 12.30\r\n"
                            " 1                 -2.28\r\n"
                            " 2                100.00\r\n");

    Data.AmbientTemp.Fill(0);
    EXPECT_TRUE(LoadAmbientTable(Data));
    EXPECT_EQ(Data.AmbientTemp(1), -2.28);
    EXPECT_EQ(Data.AmbientTemp(2), 100.0);

    // Another step count, or a short file, reads nothing.
    Data.AmbientTemp.Fill(5);
    Data.StepCount = 1;
    EXPECT_FALSE(LoadAmbientTable(Data));
    Data.StepCount = 3;
    EXPECT_FALSE(LoadAmbientTable(Data));
    // The count matches and row 0 is complete, but row 1 lacks its value. AmbientTemp(0) stays 5,
    // so values are not stored until the whole file has been read.
    std::istringstream cut(" 2 \r\n 0  12.30\r\n 1 \r\n");
    Data.StepCount = 2;
    EXPECT_FALSE(ReadAmbientTableFile(cut, Data));
    EXPECT_EQ(Data.AmbientTemp(0), 5.0);

    // The rows follow StepCount, not the array's upper bound of 2. A count of 0 still writes the
    // row of step 0.
    Data.StepCount = 0;
    SaveAmbientTable(Data);
    EXPECT_EQ(File(".wk8"), " 0 \r\n 0                  5.00\r\n");
}

}  // namespace
