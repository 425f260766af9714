// Small meshes for the result window's pictures, written as one-stage
// thermal input decks (free-format, as the mesh reader takes them), and a
// loader that reads one into a view as the window's opening does.
#pragma once

#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"
#include "results/ResultView.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pic_fixtures {

struct Mesh {
    std::vector<std::pair<double, double>> Nodes;  // node n at index n - 1, mm
    std::vector<std::array<int, 4>> Elements;      // corners counter-clockwise from the lower left
};

// A grid of columns x rows elements over [x0, x0 + width] x [y0, y0 + height],
// nodes numbered row by row from the lower left.
inline Mesh Grid(double x0, double y0, double width, double height, int columns, int rows) {
    Mesh m;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) m.Nodes.emplace_back(x0 + width * i / columns, y0 + height * j / rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int lowerLeft = j * (columns + 1) + i + 1;
            m.Elements.push_back({lowerLeft, lowerLeft + 1, lowerLeft + columns + 2, lowerLeft + columns + 1});
        }
    return m;
}

// The thermal input deck ".dat" of one lift stage holding the mesh.
inline std::string ThermalDeck(const Mesh& m) {
    std::ostringstream out;
    const std::size_t n = m.Nodes.size(), e = m.Elements.size();
    out << "1\n" << n << ' ' << e << " 4 1 3 9 2\n0 0 0\n";
    for (std::size_t i = 0; i < n; ++i) out << i + 1 << ' ' << m.Nodes[i].first << ' ' << m.Nodes[i].second << '\n';
    for (std::size_t i = 0; i < e; ++i) {
        out << i + 1;
        for (int c : m.Elements[i]) out << ' ' << c;
        out << " 1 2.6 2400 1.15 0\n";
    }
    for (std::size_t i = 0; i < n; ++i) out << "20\n";
    return out.str();
}

inline void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A view of "FEMThermalMesh" loaded from `base` + ".dat" as it is.
inline ResultView LoadMeshView(const std::string& base) {
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = base;
    Data.DisplayMode = "FEMThermalMesh";
    ScriptedPlatform platform;
    ResultView view;
    LoadResultView(view, Data, platform);
    return view;
}

// The same after writing the mesh there.
inline ResultView LoadMeshView(const std::string& base, const Mesh& m) {
    WriteFile(base + ".dat", ThermalDeck(m));
    return LoadMeshView(base);
}

// The lift tables of two lifts over a loaded mesh: lift 1 placed at step 0
// with element 1, lift 2 at step 10 with elements 1..2; 20 steps.
inline void TwoLiftTables(ResultView& view) {
    view.LiftCount = 2;
    view.StepCount = 20;
    view.LiftTable.ReDim(3, 3);
    view.LiftTable(1, 1) = 0, view.LiftTable(2, 1) = 10, view.LiftTable(3, 1) = 20;
    view.LiftTable(1, 3) = 1, view.LiftTable(2, 3) = 2;
}

// Every step of a nodal table holds the same node values (node 1 first).
inline void FillSteps(NodeStepTable<float>& table, const std::vector<double>& values, int steps = 20) {
    table.Allocate(static_cast<int>(values.size()), steps);
    for (int k = 0; k <= steps; ++k) {
        float* block = table.StepForWriting(k);
        for (std::size_t n = 0; n < values.size(); ++n) block[n + 1] = static_cast<float>(values[n]);
    }
    table.MarkAllRead();
}

}  // namespace pic_fixtures
