// Small thermal projects written straight into a thermal input deck (".dat")
// and step schedule (".stp") in the layout the deck writer uses, at full
// precision, in a folder of their own; and readers of the result records.
#pragma once

#include "platform/Files.h"
#include "platform/TextIO.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "thermal/HydrationHeat.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct TestElement {
    std::array<int, 4> Node;  // counter-clockwise from the lower left
    int Lift = 1;
    double Conductivity = 2.7;  // W/m°C
    double Density = 2400;      // kg/m3
    double SpecificHeat = 1.15; // kJ/kg°C
    double Thickness = 0;
    bool Heat = true;
};

struct TestEdge {
    int Lift = 1;  // the stage whose boundary it is
    int Element = 0, Node1 = 0, Node2 = 0;
    int Step1 = 9999, Step2 = 9999;
    double Coef1 = 0, Coef2 = 0, Coef3 = 0;
};

struct TestProject {
    int LiftCount = 1;
    std::vector<double> X, Y;         // mm, nodes 1..n at index n - 1
    std::vector<double> Initial;      // °C per node
    std::vector<int> Fixed;           // fixed-temperature nodes (temperature = Initial)
    std::vector<TestElement> Elements;
    std::vector<TestEdge> Edges;
    std::vector<int> LiftStart;       // placing step of lifts 1..LiftCount at index l - 1
    std::vector<double> StepHour;     // steps 0..StepCount
    std::vector<double> Ambient;      // per step
    std::vector<std::vector<double>> Rise;  // [step][lift - 1]
    int DofPerNode = 1;

    int StepCount() const { return static_cast<int>(StepHour.size()) - 1; }
    int AddNode(double x, double y, double initial) {
        X.push_back(x);
        Y.push_back(y);
        Initial.push_back(initial);
        return static_cast<int>(X.size());
    }

    // The stage of lift s: elements up to the last one of a lift <= s, nodes
    // up to the largest they use.
    std::pair<int, int> Stage(int s) const {
        int e = 0;
        for (int i = 0; i < static_cast<int>(Elements.size()); ++i)
            if (Elements[i].Lift <= s) e = i + 1;
        int n = 0;
        for (int i = 0; i < e; ++i)
            for (int k : Elements[i].Node) n = std::max(n, k);
        return {n, e};
    }

    static std::string Num(double v) {
        char text[40];
        std::snprintf(text, sizeof text, " %.17G", v);
        return text;
    }

    // One stage block of the deck, as plain values that a test may spoil.
    struct StageBlock {
        std::array<int, 7> Control{};  // nodes, elements, 4, dof, 3, 9, 2
        std::vector<std::array<double, 2>> Coord;                  // mm
        std::vector<TestElement> Elements;
        std::vector<std::pair<int, double>> Fixed;                 // node, °C
        std::vector<int> Heat;
        std::vector<TestEdge> Edges;
        std::vector<double> Initial;
    };

    std::vector<StageBlock> Stages() const {
        std::vector<StageBlock> stages;
        for (int s = 1; s <= LiftCount; ++s) {
            const auto [nodes, elements] = Stage(s);
            StageBlock b;
            b.Control = {nodes, elements, 4, DofPerNode, 3, 9, 2};
            for (int n = 1; n <= nodes; ++n) {
                b.Coord.push_back({X[n - 1], Y[n - 1]});
                b.Initial.push_back(Initial[n - 1]);
            }
            b.Elements.assign(Elements.begin(), Elements.begin() + elements);
            for (int n : Fixed)
                if (n <= nodes) b.Fixed.push_back({n, Initial[n - 1]});
            for (int e = 1; e <= elements; ++e)
                if (Elements[e - 1].Heat) b.Heat.push_back(e);
            for (const TestEdge& edge : Edges)
                if (edge.Lift == s) b.Edges.push_back(edge);
            stages.push_back(b);
        }
        return stages;
    }

    static std::string Dat(const std::vector<StageBlock>& stages) {
        std::ostringstream out;
        out << stages.size() << "\r\n";
        for (const StageBlock& b : stages) {
            for (int v : b.Control) out << " " << v;
            out << "\r\n" << b.Fixed.size() << " " << b.Heat.size() << " " << b.Edges.size() << "\r\n";
            for (std::size_t n = 0; n < b.Coord.size(); ++n)
                out << n + 1 << Num(b.Coord[n][0]) << Num(b.Coord[n][1]) << "\r\n";
            for (std::size_t e = 0; e < b.Elements.size(); ++e) {
                const TestElement& el = b.Elements[e];
                out << e + 1;
                for (int k : el.Node) out << " " << k;
                out << " " << el.Lift << Num(el.Conductivity) << Num(el.Density) << Num(el.SpecificHeat)
                    << Num(el.Thickness) << "\r\n";
            }
            for (const auto& [n, t] : b.Fixed) out << n << Num(t) << "\r\n";
            for (int e : b.Heat) out << e << "\r\n";
            for (const TestEdge& edge : b.Edges)
                out << edge.Element << " " << edge.Node1 << " " << edge.Node2 << " " << edge.Step1 << " " << edge.Step2
                    << Num(edge.Coef1) << Num(edge.Coef2) << Num(edge.Coef3) << "\r\n";
            for (double t : b.Initial) out << Num(t) << "\r\n";
        }
        return out.str();
    }
    std::string Dat() const { return Dat(Stages()); }

    std::string Stp() const {
        std::ostringstream out;
        const auto [nodes, elements] = Stage(LiftCount);
        out << LiftCount << "\r\n" << StepCount() << "\r\n" << nodes << "\r\n" << elements << "\r\n";
        for (int l = 1; l <= LiftCount; ++l) {
            const auto [n, e] = Stage(l);
            out << LiftStart[l - 1] << " " << n << " " << e << "\r\n";
        }
        for (int step = 0; step <= StepCount(); ++step) {
            out << step << Num(StepHour[step]) << " 2024 4 1 0" << Num(Ambient.empty() ? 20.0 : Ambient[step]);
            for (int l = 1; l <= LiftCount; ++l) out << Num(Rise.empty() ? 0.0 : Rise[step][l - 1]);
            out << "\r\n";
        }
        return out.str();
    }
};

// A grid of nx by ny square elements of `size` mm, one lift, no heat;
// nodes numbered column by column from the lower left (node of column i,
// row j: i (ny + 1) + j + 1), elements column by column.
inline TestProject Grid(int nx, int ny, double size, double initial) {
    TestProject p;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) p.AddNode(i * size, j * size, initial);
    const auto node = [ny](int i, int j) { return i * (ny + 1) + j + 1; };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            TestElement e;
            e.Node = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            e.Heat = false;
            p.Elements.push_back(e);
        }
    p.LiftStart = {0};
    return p;
}

// A strip of nx elements along x, one high: nodes 2i + 1 (bottom) and
// 2i + 2 (top) at x = i size.
inline TestProject Strip(int nx, double size, double initial) { return Grid(nx, 1, size, initial); }

// Two lifts of one 1 m square element each, the second on top of the first:
// nodes 1-4 the lower square from the lower left, 5 and 6 the top corners
// (right, left); the lower nodes at `lower` °C, the upper two at `upper`.
inline TestProject StackedLifts(double lower, double upper) {
    TestProject p;
    p.LiftCount = 2;
    for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) p.AddNode(x, y, lower);
    for (auto [x, y] : {std::pair{1000, 2000}, {0, 2000}}) p.AddNode(x, y, upper);
    TestElement first;
    first.Node = {1, 2, 3, 4};
    TestElement second;
    second.Node = {4, 3, 5, 6};
    second.Lift = 2;
    p.Elements = {first, second};
    return p;
}

// Steps of equal length from hour 0.
inline void EqualSteps(TestProject& p, int count, double hours) {
    p.StepHour.clear();
    for (int s = 0; s <= count; ++s) p.StepHour.push_back(s * hours);
}

// One record of ".tmp" or ".del".
struct NodalRecord {
    int Index = 0;
    double Day = 0;
    std::vector<double> Values;
    int LineCount = 0;  // lines of values
};

// Reads records of `nodes(k)` values each from the text of a record file,
// skipping `headerLines` first.
inline std::vector<NodalRecord> ReadRecords(const std::string& text, int headerLines,
                                            const std::vector<int>& nodesPerRecord) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < headerLines; ++i) std::getline(in, line);
    std::vector<NodalRecord> records;
    for (int nodes : nodesPerRecord) {
        NodalRecord r;
        std::getline(in, line);
        std::istringstream head(line);
        head >> r.Index >> r.Day;
        while (static_cast<int>(r.Values.size()) < nodes && std::getline(in, line)) {
            ++r.LineCount;
            std::istringstream values(line);
            double v;
            while (values >> v) r.Values.push_back(v);
        }
        records.push_back(r);
    }
    return records;
}

// Lines of a text without their CR LF ends.
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A project folder removed with the test; Data has its defaults and names
// the project "<folder>/p".
class ThermalProjectFolder : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        Data.ProjectBase = (dir_ / "p").string();
    }

    std::string Path(const std::string& extension) const { return Data.ProjectBase + extension; }
    void Write(const std::string& extension, const std::string& text) const {
        std::ofstream(Path(extension), std::ios::binary) << text;
    }
    void WriteProject(const TestProject& p) const {
        Write(".dat", p.Dat());
        Write(".stp", p.Stp());
    }
    // The project as saved with the composite model: its lift table marks
    // every lift with 999, the full schedule is ".kis", each lift has the
    // composition file `composition`.  The run needs Data.AppPath set to the
    // folder of the shipped "set.dat".
    void WriteCompositeProject(const TestProject& p, const std::string& composition) const {
        Write(".dat", p.Dat());
        Write(".kis", p.Stp());
        std::string dates = std::to_string(p.LiftCount) + "\r\n";
        std::string table = "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n";
        for (int l = 1; l <= p.LiftCount; ++l) {
            dates += "2024/04/01\r\n";
            (table += ' ') += std::to_string(l);
            table += " , 2024 , 4 , 1 , 999 , 999 , 999 , 999 \r\n";
            Write(CementCompositionFile(Data, l).substr(Data.ProjectBase.size()), composition);
        }
        Write(".wk4", dates + "2024/05/01\r\n");  // the end date after the lift dates
        Write(".lf2", table);
    }
    std::string Read(const std::string& extension) const { return ReadWholeFile(Path(extension)); }
    bool Exists(const std::string& extension) const { return FileExists(Path(extension)); }

    ProgramData Data;
    TempFolder temp_{"thermal"};
    const std::filesystem::path dir_ = temp_.Path();
};
