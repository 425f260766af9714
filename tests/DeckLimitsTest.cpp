// The input windows refuse, where a value is typed, what the decks cannot
// hold.  Their limits are the readers': the outermost values the windows
// take, written by the deck writers, read back whole by the readers of the
// stress and CP branches and of the result window; one unit of the field's
// last decimal beyond, each is refused by them.
#include "app/ThermalDeck.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "project/DeckReaders.h"
#include "project/ProgramData.h"
#include "results/ResultMesh.h"
#include "stress/StressDeck.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// One lift, one element on four nodes at the outer corners the corner grid
// takes; every value the windows let through at its end.
class DeckLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.LiftCount = 1;
        Data.NodeCount = 4;
        Data.ElementCount = 1;
        // The ends of the decks' own fields; the corner window takes less
        // (the Gauss points of ".sre"), the readers hold these all the same.
        const double low = -9999999.99, high = 99999999.99;
        const double xy[5][2] = {{0}, {low, low}, {high, low}, {high, high}, {low, high}};
        for (int n = 1; n <= 4; ++n) {
            Data.NodeX(n) = xy[n][0];
            Data.NodeY(n) = xy[n][1];
            Data.NodeInitialTemp(n) = 20;
            Data.ElementNode(1, n) = n;
        }
        Data.NodeInitialTemp(1) = -9999999.999;  // the deck's field; frmInitialTemp takes less (".mtp")
        Data.NodeInitialTemp(2) = 99999999.999;
        Data.NodeTempFixed(2) = 1;
        Data.ElementLift(1) = 1;
        Data.ElementMaterial(1, 1) = 9.999e99;  // frmMaterialInput, frmStressMaterialInput
        Data.ElementMaterial(1, 2) = 0.2;
        Data.ElementMaterial(1, 3) = 9.999e99;
        Data.ElementMaterial(1, 4) = -9.999e99;
        Data.HeatTransEdgeCount(1) = 1;
        const int edge[] = {1, 1, 2, 9999, 9999};
        for (int k = 1; k <= 5; ++k) Data.HeatTransEdge(1, 1, k) = edge[k - 1];
        Data.HeatTransCoef(1, 1, 1) = 9999999999.9999;  // frmConductIn
        // frmCoefficient: a to f.
        const double coef[] = {99999.99, -9999.99, 999.9999, -9999.99, 9.9999e99, 99999.99};
        for (int k = 1; k <= 6; ++k) Data.StrengthCoef(1, k) = coef[k - 1];
        Data.FixNodeCount = 2;
        Data.FixNode(1) = 1;
        Data.FixNode(2) = 2;
        for (int d = 1; d <= 2; ++d) Data.FixFlag(1, d) = Data.FixFlag(2, d) = 1;

        Data.StepCount = 2;
        Data.LiftTable.ReDim(1, 3);
        Data.StepHour.ReDim(2);
        Data.StepDate.ReDim(2);
        Data.AmbientTemp.ReDim(2);
        Data.HeatRise.ReDim(2, 1);
        for (int s = 0; s <= 2; ++s) {
            Data.StepHour(s) = 24.0 * s;
            Data.StepDate(s) = DateTime::FromDate(2024, 4, 1).AddHours(24.0 * s);
        }
        Data.AmbientTemp(1) = -9999.99;  // frmAmbient, frmAmbientList
        Data.AmbientTemp(2) = 99999.99;
        Data.HeatRise(2, 1) = 99999.9999;  // frmLift, the rise table
    }

    // ".dat" and ".stp" written by the thermal deck writer, read back by the
    // deck reader of the stress and CP branches.
    void ReadThermal() {
        std::ostringstream dat, stp;
        WriteThermalInputDeck(dat, Data);
        WriteStepSchedule(stp, Data, false);
        std::istringstream datIn(dat.str()), stpIn(stp.str());
        ProgramData read;
        SetDefaults(read);
        ArrayIni(read);
        ReadTempData(read, datIn, stpIn, "p.dat", "p.stp");
        Read = std::move(read);
    }
    // ".sdt" written by the stress deck writer, read by the result window.
    void ReadStress() {
        std::ostringstream sdt;
        WriteStressInputDeck(sdt, Data);
        const std::string text = sdt.str();
        NumberScanner in(text, "p.sdt");
        ResultMesh mesh;
        ReadMeshData(in, MeshSource::StressDeck, LimitsOf(Data), mesh);
    }

    ProgramData Data;
    ProgramData Read;
};

TEST_F(DeckLimitsTest, TheEndsTheWindowsTakeAreReadBackWhole) {
    ASSERT_NO_THROW(ReadThermal());
    EXPECT_EQ(Read.NodeX(1), -9999999.99);
    EXPECT_EQ(Read.NodeY(3), 99999999.99);
    EXPECT_EQ(Read.NodeInitialTemp(1), -9999999.999);
    EXPECT_EQ(Read.NodeInitialTemp(2), 99999999.999);
    EXPECT_EQ(Read.ElementMaterial(1, 1), 9.999e99);
    EXPECT_EQ(Read.HeatTransCoef(1, 1, 1), 9999999999.9999);
    EXPECT_EQ(Read.AmbientTemp(1), -9999.99);
    EXPECT_EQ(Read.AmbientTemp(2), 99999.99);
    EXPECT_NO_THROW(ReadStress());
}

TEST_F(DeckLimitsTest, OneUnitBeyondEachEndIsRefusedByTheReaders) {
    struct Case {
        const char* name;
        std::function<void(ProgramData&)> beyond;
        bool stress;  // the stress deck, else the thermal deck and schedule
    } const cases[] = {
        {"x", [](ProgramData& d) { d.NodeX(2) = 1e8; }, false},
        {"y", [](ProgramData& d) { d.NodeY(1) = -10000000; }, false},
        {"initial temperature", [](ProgramData& d) { d.NodeInitialTemp(3) = 100000000; }, false},
        {"thermal material", [](ProgramData& d) { d.ElementMaterial(1, 2) = 1e100; }, false},
        {"heat-transfer coefficient", [](ProgramData& d) { d.HeatTransCoef(1, 1, 1) = 10000000000; }, false},
        {"ambient temperature", [](ProgramData& d) { d.AmbientTemp(2) = 100000; }, false},
        {"ambient temperature below", [](ProgramData& d) { d.AmbientTemp(1) = -10000; }, false},
        {"temperature rise", [](ProgramData& d) { d.HeatRise(2, 1) = 100000; }, false},
        {"stress material", [](ProgramData& d) { d.ElementMaterial(1, 4) = -1e100; }, true},
        {"coefficient a", [](ProgramData& d) { d.StrengthCoef(1, 1) = 100000; }, true},
        {"coefficient c", [](ProgramData& d) { d.StrengthCoef(1, 3) = 1000; }, true},
        {"coefficient e", [](ProgramData& d) { d.StrengthCoef(1, 5) = 1e100; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.beyond(Data);
        try {
            if (c.stress) ReadStress();
            else ReadThermal();
            ADD_FAILURE() << "read whole";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::Overflow) << RunTimeErrorText(e);
        }
    }
}

}  // namespace
