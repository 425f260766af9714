// A project in a fresh temporary folder, built the way the windows build it:
// the block dialogs and the mesh generator, the mesh window in its input
// modes with rubber bands and the dialogs' assignments, the step and ambient
// windows, the heat-transfer window, then the commands that save and analyse.
// Each helper does what one window or menu command does, through the same
// functions, so a road test reads like a user's session.
#pragma once

#include "app/MeshReaders.h"
#include "app/ProgramData.h"
#include "editor/HeatTransferBoundary.h"
#include "editor/MeshInputMode.h"
#include "editor/ModelInput.h"
#include "editor/RubberBand.h"
#include "mesh/BlockFiles.h"
#include "mesh/DivisionPoints.h"
#include "mesh/MeshGenerator.h"
#include "platform/Files.h"
#include "platform/testing/ScriptedPlatform.h"
#include "schedule/AmbientTemp.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/TimeStep.h"
#include "thermal/ThermalAnalysis.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

struct RectBlock {
    double X0, Y0, X1, Y1;  // mm
    int Nx, Ny;             // equal divisions
};

class RoadTest : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tsa_road_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "dam").string();
        Data.WorkFlow.AfterFileNew();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // ---- Block-mesh windows ----------------------------------------------
    // The block count and corner dialogs, equal divisions in the drawing
    // window, and its "終了", which generates the mesh.
    void MeshBlocks(const std::vector<RectBlock>& blocks) {
        Data.BlockCount = static_cast<int>(blocks.size());
        SaveBlockCountFile(Data);
        Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
        for (int b = 1; b <= Data.BlockCount; ++b) {
            const RectBlock& r = blocks[b - 1];
            const double corners[4][2] = {{r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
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
        Data.BandX1 = x1;
        Data.BandY1 = y1;
        Data.BandX2 = x2;
        Data.BandY2 = y2;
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
        Data.AmbientMode = 0;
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
        Data.BandX1 = x1;
        Data.BandY1 = y1;
        Data.BandX2 = x2;
        Data.BandY2 = y2;
        LineOutInCheck(Data);
        MarkBandEdges(Data);
        return AssignHeatTransferEdges(Data, periods);
    }

    // ---- Look-ups ----------------------------------------------------------------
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
    std::filesystem::path dir_;
};
