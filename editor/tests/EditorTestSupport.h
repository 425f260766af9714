// A project in a fresh temporary folder with a data block at its defaults,
// meshes of axis-parallel blocks made by the mesh generator, and look-ups of
// nodes and elements by position, shared by the editor tests.
#pragma once

#include "editor/ModelInput.h"
#include "mesh/BlockFiles.h"
#include "mesh/DivisionPoints.h"
#include "mesh/MeshGenerator.h"
#include "platform/Files.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "schedule/LiftAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct RectBlock {
    double X0, Y0, X1, Y1;  // mm
    int Nx, Ny;             // equal divisions
};

class EditorTest : public ::testing::Test {
public:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "proj").string();
    }

    // Meshes the blocks (writing ".wme"), then opens the selection as the
    // mesh window does and sizes the input arrays as the menu commands do.
    void Mesh(const std::vector<RectBlock>& blocks) {
        Data.BlockCount = static_cast<int>(blocks.size());
        Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
        Data.DivCount.ReDim(Data.BlockCount, 2);
        Data.DivLower.ReDim(Data.BlockCount, DivisionListUpper, 2);
        Data.DivUpper.ReDim(Data.BlockCount, DivisionListUpper, 2);
        for (int b = 1; b <= Data.BlockCount; ++b) {
            const RectBlock& r = blocks[b - 1];
            const double corners[4][2] = {{r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = corners[k - 1][d - 1];
            DivideEqually(Data, b, 1, r.Nx);
            DivideEqually(Data, b, 2, r.Ny);
        }
        CreateMesh(Data);
        Data.NodeInitialTemp.ReDim(Data.NodeCount);
        Data.NodeTempFixed.ReDim(Data.NodeCount);
        Data.ElementHeatGen.ReDim(Data.ElementCount);
        AllocateSelection(Data);
    }

    // The node at (x, y), or 0.
    int NodeAt(double x, double y) const {
        for (int n = 1; n <= Data.NodeCount; ++n)
            if (Data.NodeX(n) == x && Data.NodeY(n) == y) return n;
        return 0;
    }

    // The element whose corner 1 (lower left) lies at (x, y), or 0.
    int ElementAt(double x, double y) const {
        const int n = NodeAt(x, y);
        for (int e = 1; e <= Data.ElementCount; ++e)
            if (Data.ElementNode(e, 1) == n) return e;
        return 0;
    }

    // A band dragged from (x1, y1) to (x2, y2).
    void Band(double x1, double y1, double x2, double y2) {
        Data.BandX1 = x1;
        Data.BandY1 = y1;
        Data.BandX2 = x2;
        Data.BandY2 = y2;
        Data.BandDrawn = 1;
    }

    std::vector<int> Flagged(const Array<int>& flags, int count) const {
        std::vector<int> items;
        for (int i = 1; i <= count; ++i)
            if (flags(i) != 0) items.push_back(i);
        return items;
    }

    std::string File(const std::string& ext) const { return ReadWholeFile(Data.ProjectBase + ext); }
    bool Exists(const std::string& ext) const { return FileExists(Data.ProjectBase + ext); }

    ProgramData Data;
    TempFolder temp_{"editor"};
    const std::filesystem::path dir_ = temp_.Path();
};
