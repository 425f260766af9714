// The result windows driven as a user drives them, offscreen: menu items
// by name, bands dragged with the mouse in the node picker, and the checks
// the result roads share: contour cells against a file's values, the
// picked series and the exported table against the same values.
#pragma once

#include "platform/testing/QtTestApp.h"
#include "ResultFiles.h"

#include "history/frmNodeSelect.h"
#include "history/frmTimeHistory.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "results/Pic.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace result_road {


inline void Trigger(QWidget* window, const char* name) {
    QAction* action = window->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    Settle();
}

// "プロット設定" → "出力節点設定" of a time-history window: its node picker,
// shown.
inline frmNodeSelect* OpenNodePicker(frmTimeHistory* graph) {
    graph->resize(900, 640);
    Trigger(graph, "mnuPlotNode");
    auto* picker = graph->findChild<frmNodeSelect*>();
    EXPECT_NE(picker, nullptr);
    if (picker) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        Settle();
    }
    return picker;
}

// A band of twelve pixels around the point, dragged from lower right to
// upper left.
inline void BandAround(MeshView* view, double x, double y) {
    QImageCanvas& c = view->Canvas();
    const QPoint at(static_cast<int>(c.ToPixelX(x)), static_cast<int>(c.ToPixelY(y)));
    const QPoint from = at + QPoint(6, 6), to = at - QPoint(6, 6);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    Settle();
}

inline Color Ramp(double v, double lo, double hi) {
    int r = 0, g = 0, b = 0;
    ColorScale(v, lo, hi, r, g, b);
    return Rgb(r, g, b);
}

// The colour range of the temperature contour worked out by hand from a
// file's span: down to a multiple of ten, up to the next multiple of ten.
inline std::pair<double, double> TemperatureRange(const NodalFile& tmp) {
    const auto [lo, hi] = tmp.TempSpan();
    return {std::floor(lo / 10) * 10, hi < 10 ? std::floor(hi) + 1 : (std::floor(hi / 10) + 1) * 10};
}

// Each corner cell of element e (the quarter of the element at a corner)
// carries the value of that corner's node: its middle pixel, at 1/8 of the
// element from the corner, must be the ramp colour of that value.
// `value(node)` gives the file's value.  Returns the cells checked.
inline int CheckCornerCells(Pic& pic, int e, const std::function<std::optional<double>(int)>& value, double lo,
                            double hi) {
    const ResultMesh& mesh = pic.View().Mesh;
    double x[4], y[4];
    for (int k = 0; k < 4; ++k) {
        const auto p = mesh.Node(mesh.ElementNode(e, k + 1));
        if (!p) return 0;
        x[k] = p->first;
        y[k] = p->second;
    }
    // The bilinear map of the element at (s, t), both 0..1.
    auto at = [&](double s, double t) {
        return std::pair{(1 - s) * (1 - t) * x[0] + s * (1 - t) * x[1] + s * t * x[2] + (1 - s) * t * x[3],
                         (1 - s) * (1 - t) * y[0] + s * (1 - t) * y[1] + s * t * y[2] + (1 - s) * t * y[3]};
    };
    const double corner[4][2] = {{0.125, 0.125}, {0.875, 0.125}, {0.875, 0.875}, {0.125, 0.875}};
    const QImage& image = pic.Canvas().Image();
    int checked = 0;
    for (int k = 0; k < 4; ++k) {
        const std::optional<double> v = value(mesh.ElementNode(e, k + 1));
        if (!v) continue;
        const auto [ux, uy] = at(corner[k][0], corner[k][1]);
        const int px = static_cast<int>(pic.Canvas().ToPixelX(ux)), py = static_cast<int>(pic.Canvas().ToPixelY(uy));
        const QRgb p = image.pixel(px, py);
        EXPECT_EQ(Rgb(qRed(p), qGreen(p), qBlue(p)), Ramp(*v, lo, hi))
            << "element " << e << " corner " << k + 1 << " value " << *v << " at pixel " << px << ", " << py;
        ++checked;
    }
    return checked;
}

// The exported table: a header, then per step 1..StepCount its number, its
// age and the value of each series to two decimals, which must be the
// file's value `expected(step, series)` rounded to two decimals.
inline void CheckExport(const std::string& txt, const PlotSeries& s,
                        const std::function<double(int step, int series)>& expected) {
    std::ifstream in(txt, std::ios::binary);
    ASSERT_TRUE(in.good()) << txt;
    std::string line;
    std::getline(in, line);
    for (int i = 1; i <= s.PlotNodeCount; ++i)
        EXPECT_NE(line.find("Node." + FormatRight(s.PlotNode(i), "###", 3)), std::string::npos) << line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        int step = 0;
        std::string day;
        fields >> step >> day;
        EXPECT_EQ(step, lines + 1) << line;
        for (int i = 1; i <= s.PlotNodeCount; ++i) {
            std::string text;
            fields >> text;
            const std::size_t dot = text.find('.');
            ASSERT_NE(dot, std::string::npos) << line;
            EXPECT_EQ(text.size() - dot - 1, 2u) << "two decimals: " << line;
            EXPECT_NEAR(std::stod(text), expected(step, i), 0.005 + 1e-9) << "step " << step << " series " << i;
        }
        std::string rest;
        EXPECT_FALSE(fields >> rest) << line;
        ++lines;
    }
    EXPECT_EQ(lines, s.StepCount);
}

}  // namespace result_road
