// A project in a fresh temporary folder, built the way the windows build it:
// the block dialogs and the mesh generator, the mesh window in its input
// modes with rubber bands and the dialogs' assignments, the step and ambient
// windows, the heat-transfer window, then the commands that save and analyse.
// Each helper does what one window or menu command does, through the same
// functions, so a road test reads like a user's session.
#pragma once

#include "editor/HeatTransferBoundary.h"
#include "editor/MeshInputMode.h"
#include "editor/ModelInput.h"
#include "mesh/BlockFiles.h"
#include "mesh/DivisionPoints.h"
#include "mesh/MeshGenerator.h"
#include "mesh/RubberBand.h"
#include "platform/Files.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "schedule/AdiabaticTemperatureRise.h"
#include "schedule/AmbientTemp.h"
#include "schedule/LiftAssignment.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/TimeStep.h"
#include "thermal/CalcHeatRise.h"
#include "thermal/ThermalAnalysis.h"

#include <gtest/gtest.h>


#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

inline DateTime D(int year, int month, int day) { return DateTime::FromDate(year, month, day); }

// Temperatures of every step at full precision, nodes 1..n at index n - 1.
struct TemperatureHistory {
    std::vector<int> Step;
    std::vector<std::vector<double>> Temp;
};

// The adiabatic-rise values typed for the insulated lift ("マニュアル入力").
struct TypedRise {
    static constexpr double K = 48, Alpha = 1.05, T0 = 0.2, S = 1.1;
    static constexpr double Placing = 20.5;  // °C

    // Q(age) = K (1 - exp(-alpha (age - t0)^s)), nothing before t0.
    static double At(double age) { return age <= T0 ? 0.0 : K * (1 - std::exp(-Alpha * std::pow(age - T0, S))); }
};

struct RectBlock {
    double X0, Y0, X1, Y1;  // mm
    int Nx, Ny;             // equal divisions
};

class RoadTest : public ::testing::Test {
public:
    // Where the project's origin lies from the one its helpers are written
    // for (mm): the blocks and every band move by it.
    double OffsetX = 0, OffsetY = 0;
    // The temperature the two-lift wall's ground nodes are held at (°C).
    double GroundHeld = 20;
    // Values the two-lift wall's other windows are given, for a table of
    // them at their ends: the slab's ultimate adiabatic rise (°C; NaN: as
    // its cement gives it), the air typed for every step (°C; NaN: Tokyo's
    // summer), the thermal material, and the curing mat's coefficient.
    struct WallValues {
        double SlabRise = std::nan("");
        double Ambient = std::nan("");
        double Conductivity = 2.7, Density = 2400, SpecificHeat = 1.15;  // W/m°C, kg/m3, kJ/kg°C
        double MatCoef = 5;  // W/m2°C
    };
    WallValues Typed;

    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "dam").string();
        Data.WorkFlow.AfterFileNew();
    }

    // A new project in the folder, placed and held as given, for a table
    // of projects in one test.
    void StartAgain(double offsetX, double offsetY, double groundHeld) {
        SetUp();
        OffsetX = offsetX;
        OffsetY = offsetY;
        GroundHeld = groundHeld;
        Typed = {};
    }

    // ---- Block-mesh windows ----------------------------------------------
    // The block count and corner dialogs, equal divisions in the drawing
    // window, and its "終了", which generates the mesh.
    void MeshBlocks(const std::vector<RectBlock>& blocks) {
        Data.BlockCount = static_cast<int>(blocks.size());
        SaveBlockCountFile(Data);
        Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
        for (int b = 1; b <= Data.BlockCount; ++b) {
            const RectBlock& r = blocks[b - 1];
            const double x0 = r.X0 + OffsetX, x1 = r.X1 + OffsetX, y0 = r.Y0 + OffsetY, y1 = r.Y1 + OffsetY;
            const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = corners[k - 1][d - 1];
        }
        SaveBlockCornerFile(Data);
        LoadBlockDivisionFile(Data);
        for (int b = 1; b <= Data.BlockCount; ++b) {
            DivideEqually(Data, b, 1, blocks[b - 1].Nx);
            DivideEqually(Data, b, 2, blocks[b - 1].Ny);
        }
        CreateMesh(Data);
        SaveBlockDivisionFile(Data);
        Data.WorkFlow.BlockMeshFinished();
    }

    // ---- Mesh window ---------------------------------------------------------
    // The thermal menu command of the mode reads the merged mesh and zeroes
    // the mode's arrays; the mesh window then opens in the mode.
    void OpenMeshWindow(const std::string& mode) {
        ReadProjectMesh();
        if (mode == "InitialTemp") {
            Data.NodeInitialTemp.ReDim(Data.NodeCount);
            Data.NodeTempFixed.ReDim(Data.NodeCount);
        } else if (mode == "Lift") {
            Data.ElementHeatGen.ReDim(Data.ElementCount);
        }
        Data.InputMode = mode;
        BeginMeshInput(Data);
    }

    void ReadProjectMesh() {
        Data.MeshFile = Data.ProjectBase + ".wme";
        std::ifstream in(Data.MeshFile);
        ReadMesh(Data, in);
    }

    // A band dragged from (x1, y1) to (x2, y2), mm; the release runs the
    // mode's check.
    void DragBand(double x1, double y1, double x2, double y2) {
        Data.BandX1 = x1 + OffsetX;
        Data.BandY1 = y1 + OffsetY;
        Data.BandX2 = x2 + OffsetX;
        Data.BandY2 = y2 + OffsetY;
        Data.BandDrawn = 1;
        const std::string& mode = Data.InputMode;
        if (mode == "InitialTemp" || mode == "Fix") NodeOutInCheck(Data);
        if (mode == "Lift" || mode == "ThermalMaterial" || mode == "StressMaterial") ElementOutInCheck(Data);
    }

    // ---- Step and ambient windows ------------------------------------------
    // "解析ステップ" reads the lifts back; the step window builds the table and
    // its step list's OK closes it, writing the end date.
    void MakeSteps(int pattern, DateTime endDate) {
        ReadProjectMesh();
        Data.ElementHeatGen.ReDim(Data.ElementCount);
        ASSERT_EQ(LoadLiftWorkFiles(Data), WorkFileState::Loaded);
        Data.StepPattern = pattern;
        CreateTimeStep(Data, endDate);
        Data.WorkFlow.StepTableGenerated();
        SaveEndDate(Data, endDate);
        Data.WorkFlow.StepListConfirmed();
    }

    // The ambient window with a place of its list, and its list's OK.
    void AmbientAt(const Place& place) {
        Data.AmbientTemp.ReDim(Data.StepCount);
        Data.AmbientMode = std::isnan(Typed.Ambient) ? 0 : 1;
        if (Data.AmbientMode == 1) Data.AmbientDirect = Typed.Ambient;
        Data.Latitude = place.Latitude;
        Data.Elevation = place.Elevation;
        Data.AmbientCorrection = 0;
        CalcAmbientTemp(Data);
        SaveAmbientTable(Data);
        Data.WorkFlow.AmbientListConfirmed();
    }

    // ---- Heat-transfer window --------------------------------------------------
    // "熱伝達境界" reads the mesh, the lift dates and the blocks, then the window
    // opens at lift 1.
    void OpenHeatTransferWindow() {
        ReadProjectMesh();
        std::ifstream wk4(Data.ProjectBase + ".wk4");
        ReadLiftDateFile(wk4, Data);
        LoadBlockCornerFile(Data);
        BeginHeatTransferInput(Data);
    }

    // A band over sides of the lift being edited, then the coefficient
    // dialog's OK; returns the sides stored.
    int BoundarySides(double x1, double y1, double x2, double y2, const HeatTransferPeriods& periods) {
        Data.BandX1 = x1 + OffsetX;
        Data.BandY1 = y1 + OffsetY;
        Data.BandX2 = x2 + OffsetX;
        Data.BandY2 = y2 + OffsetY;
        LineOutInCheck(Data);
        MarkBandEdges(Data);
        return AssignHeatTransferEdges(Data, periods);
    }


    // ---- Projects ---------------------------------------------------------------
    // Lift 1, a slab 4 m wide and 1 m thick on ground held at 20 °C, placed
    // on 1 July at 25 °C with ordinary cement; lift 2, a wall 2 m thick on
    // top of it, placed a week later at 28 °C with moderate-heat cement.
    // Forms on the sides, a curing mat on top, Tokyo's summer air.  Ends
    // with the temperature-rise table built.
    void BuildTwoLiftWall() {
        TwoLiftWallModel();
        MakeSteps(StepScheme::Normal, D(2024, 7, 29));
        ASSERT_EQ(PlaceTable[12].Name, "東京");
        AmbientAt(PlaceTable[12]);

        OpenHeatTransferWindow();
        const HeatTransferPeriods form = {{8, 14, 0}, D(2024, 7, 4), std::nullopt};  // plywood, stripped on day 3
        const HeatTransferPeriods mat = {{Typed.MatCoef, 0, 0}, std::nullopt, std::nullopt};
        EXPECT_EQ(BoundarySides(-100, -100, 100, 1100, form), 2);
        EXPECT_EQ(BoundarySides(3900, -100, 4100, 1100, form), 2);
        EXPECT_EQ(BoundarySides(-100, 900, 4100, 1100, mat), 8);
        ASSERT_FALSE(NextHeatTransLift(Data));
        const HeatTransferPeriods exposed = {{14, 0, 0}, std::nullopt, std::nullopt};
        const HeatTransferPeriods wallForm = {{8, 14, 0}, D(2024, 7, 11), std::nullopt};
        const HeatTransferPeriods wallTop = {{5, 14, 0}, D(2024, 7, 15), std::nullopt};
        EXPECT_EQ(BoundarySides(-100, -100, 100, 1100, exposed), 2);
        EXPECT_EQ(BoundarySides(3900, -100, 4100, 1100, exposed), 2);
        EXPECT_EQ(BoundarySides(-100, 900, 100, 3100, wallForm), 4);
        EXPECT_EQ(BoundarySides(3900, 900, 4100, 3100, wallForm), 4);
        EXPECT_EQ(BoundarySides(-100, 2900, 4100, 3100, wallTop), 8);
        ASSERT_TRUE(NextHeatTransLift(Data));
        EndHeatTransferInput(Data);

        Data.CompositeHeatModel = 0;
        CalcHeatRise(Data);
        Data.WorkFlow.TemperatureRiseConfirmed();
    }

    // The wall's mesh, initial temperatures, lifts and material: what the
    // mesh windows leave before the step command.
    void TwoLiftWallModel() {
        MeshBlocks({{0, 0, 4000, 1000, 8, 2}, {0, 1000, 4000, 3000, 8, 4}});

        OpenMeshWindow("InitialTemp");
        DragBand(-100, -100, 4100, 3100);
        AssignInitialTemp(Data, 25, false);
        DragBand(-100, 1100, 4100, 3100);
        AssignInitialTemp(Data, 28, false);
        DragBand(-100, -100, 4100, 100);
        AssignInitialTemp(Data, GroundHeld, true);
        EndMeshInput(Data);

        const AdiabaticRise slab = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 25);
        const AdiabaticRise wall = CalcAdiabaticTemperatureRise("中庸熱ポルトランドセメント", 280, 28);
        // The cement table gives these by hand: Q∞ = a C + b, r = g C + h.
        ASSERT_NEAR(slab.FinalTemp, 45.5, 1e-12);
        ASSERT_NEAR(slab.RiseRate, 1.3205, 1e-12);
        ASSERT_NEAR(wall.FinalTemp, 39.24, 1e-12);
        ASSERT_NEAR(wall.RiseRate, 0.8494, 1e-12);
        OpenMeshWindow("Lift");
        DragBand(-100, -100, 4100, 1100);
        AddElementPicks(Data);
        AssignLift(Data, {1, true, D(2024, 7, 1), std::isnan(Typed.SlabRise) ? slab.FinalTemp : Typed.SlabRise,
                          slab.RiseRate, 0, 1, false});
        DragBand(-100, 900, 4100, 3100);
        AddElementPicks(Data);
        AssignLift(Data, {2, true, D(2024, 7, 8), wall.FinalTemp, wall.RiseRate, 0, 1, false});
        EndMeshInput(Data);

        OpenMeshWindow("ThermalMaterial");
        DragBand(-100, -100, 4100, 3100);
        AssignThermalMaterial(Data, Typed.Conductivity, Typed.Density, Typed.SpecificHeat);
        EndMeshInput(Data);

    }

    // One block 2 m by 1 m, one lift of one material placed on 10 January at
    // TypedRise::Placing, with the typed rise; no fixed node and no side
    // that exchanges heat, under Sapporo's winter air.  Ends with the
    // temperature-rise table built.
    void BuildInsulatedLift() {
        MeshBlocks({{0, 0, 2000, 1000, 4, 2}});

        OpenMeshWindow("InitialTemp");
        DragBand(-100, -100, 2100, 1100);
        AssignInitialTemp(Data, TypedRise::Placing, false);
        EndMeshInput(Data);

        OpenMeshWindow("Lift");
        DragBand(-100, -100, 2100, 1100);
        AddElementPicks(Data);
        AssignLift(Data, {1, true, D(2024, 1, 10), TypedRise::K, TypedRise::Alpha, TypedRise::T0, TypedRise::S, false});
        EndMeshInput(Data);

        OpenMeshWindow("ThermalMaterial");
        DragBand(-100, -100, 2100, 1100);
        AssignThermalMaterial(Data, 2.6, 2350, 1.05);
        EndMeshInput(Data);

        MakeSteps(StepScheme::Detailed, D(2024, 1, 20));
        ASSERT_EQ(PlaceTable[0].Name, "札幌");
        AmbientAt(PlaceTable[0]);  // winter air far below the concrete
        OpenHeatTransferWindow();
        EndHeatTransferInput(Data);  // no side

        Data.CompositeHeatModel = 0;
        CalcHeatRise(Data);
        Data.WorkFlow.TemperatureRiseConfirmed();
    }

    // "温度解析", keeping every step's temperatures.
    TemperatureHistory RunThermal() {
        TemperatureHistory history;
        ThermalRunOptions options;
        options.OnStep = [&](int step, const Array<double>& temp) {
            history.Step.push_back(step);
            std::vector<double> t;
            for (int n = 1; n <= Data.StageNodeCount; ++n) t.push_back(temp(n));
            history.Temp.push_back(std::move(t));
        };
        RunThermalAnalysis(Data, platform.ProgressLog, options);
        return history;
    }

    // ---- Look-ups ----------------------------------------------------------------
    // Node coordinates of the mesh, kept before a run replaces the model.
    std::vector<std::pair<double, double>> NodeCoordinates() const {
        std::vector<std::pair<double, double>> xy;
        for (int n = 1; n <= Data.NodeCount; ++n) xy.emplace_back(Data.NodeX(n), Data.NodeY(n));
        return xy;
    }

    int NodeAt(double x, double y) const {
        for (int n = 1; n <= Data.NodeCount; ++n)
            if (Data.NodeX(n) == x && Data.NodeY(n) == y) return n;
        return 0;
    }

    std::string Path(const std::string& extension) const { return Data.ProjectBase + extension; }
    std::string File(const std::string& extension) const { return ReadWholeFile(Path(extension)); }

    // The lines of a file without their CR LF.
    std::vector<std::string> FileLines(const std::string& extension) const {
        std::vector<std::string> lines;
        std::string text = File(extension), line;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder temp_{"road"};
    const std::filesystem::path dir_ = temp_.Path();
};
