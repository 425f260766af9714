#include "history/TimeHistoryGraph.h"

#include "platform/testing/RecordingCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Kind = Primitive::Kind;

// Series over the given ages (step 0 first), one value list per series.
PlotSeries Series(const std::vector<double>& days, const std::vector<std::vector<double>>& values,
                  std::vector<int> nodes = {}) {
    PlotSeries s;
    s.Allocate(static_cast<int>(values.size()), static_cast<int>(days.size()) - 1);
    for (std::size_t j = 0; j < days.size(); ++j) s.StepDay(static_cast<int>(j)) = days[j];
    for (std::size_t k = 0; k < values.size(); ++k) {
        s.PlotNode(static_cast<int>(k) + 1) = nodes.empty() ? static_cast<int>(k) + 1 : nodes[k];
        for (std::size_t j = 0; j < values[k].size(); ++j)
            s.PlotValue(static_cast<int>(j), static_cast<int>(k) + 1) = values[k][j];
    }
    return s;
}

class TimeHistoryGraphTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaults(Data); }

    // Lines of the series (width 4) in the colour of series k, legend included.
    std::vector<Primitive> SeriesLines(int k) const {
        std::vector<Primitive> out;
        for (const Primitive& p : canvas.OfKind(Kind::Line))
            if (p.Width == 4 && p.Ink == IndexColor(Data, k)) out.push_back(p);
        return out;
    }
    std::vector<Primitive> Markers(int k) const {
        std::vector<Primitive> out;
        for (const Primitive& p : canvas.Primitives())
            if (p.Width == 1 && p.Style == LineStyle::Solid && p.Ink == IndexColor(Data, k) && p.Type != Kind::Text)
                out.push_back(p);
        return out;
    }
    std::vector<std::string> TextsLike(double x) const {
        std::vector<std::string> out;
        for (const Primitive& p : canvas.OfKind(Kind::Text))
            if (p.Points[0].X == x) out.push_back(p.Text);
        return out;
    }

    ProgramData Data;
    RecordingCanvas canvas{500, 333};
    GraphAxes axes;
};

TEST_F(TimeHistoryGraphTest, AutomaticAxesOfEveryWorkedExample) {
    struct Case {
        const char* name;
        const char* word;
        std::vector<double> days;
        std::vector<std::vector<double>> values;
        double xMin, xMax, xStep, yMin, yMax, yStep;
    };
    const Case cases[] = {
        {"ages to 45.3", "Temperature", {0, 10, 45.3}, {{0, 20, 30}}, 0, 50, 5, 20, 40, 2},
        {"ages to 50 exactly", "Temperature", {0, 25, 50}, {{0, 20, 30}}, 0, 60, 6, 20, 40, 2},
        {"ages to 7.2", "Temperature", {0, 3, 7.2}, {{0, 20, 30}}, 0, 8, 0.8, 20, 40, 2},
        {"temperatures 12.3 to 58.7", "Temperature", {0, 1, 2}, {{0, 12.3, 58.7}}, 0, 3, 0.3, 10, 60, 5},
        {"stresses -1.2 to 2.4", "FEMStress", {0, 1, 2}, {{0, -1.2, 2.4}}, 0, 3, 0.3, -2, 3, 0.5},
        {"CP stresses all negative", "CPMStress", {0, 1, 2}, {{0, -3.2, -0.5}}, 0, 3, 0.3, -4, 1, 0.5},
        {"stresses -12.5 to 25.1", "FEMStress", {0, 1, 2}, {{0, -12.5}, {0, 0, 25.1}}, 0, 3, 0.3, -20, 30, 5},
        {"no non-zero value", "FEMStress", {0, 1, 2}, {{0, 0, 0}}, 0, 3, 0.3, 0, 1, 0.1},
        {"FEM crack index with its 20.0", "FEMCrackIndex", {0, 1, 2, 3}, {{20, 20, 0.8, 3.1}}, 0, 4, 0.4, 0, 5, 1},
        {"CP crack index", "CPMCrackIndex", {0, 1, 2}, {{0, 1.2, 3.4}}, 0, 3, 0.3, 1, 4, 1},
        // No index below 5 (a wall that never cracks): the axis of 0 to 5,
        // not one of no height (5.4 gives 5 to 5) or upside down.
        {"crack index from 5.4 up", "FEMCrackIndex", {0, 1, 2}, {{20, 5.4, 6.1}}, 0, 3, 0.3, 0, 5, 1},
        {"crack index from 7.2 up", "CPMCrackIndex", {0, 1, 2}, {{0, 7.2, 9.9}}, 0, 3, 0.3, 0, 5, 1},
        {"crack index from 13 up", "FEMCrackIndex", {0, 1, 2}, {{20, 13, 20}}, 0, 3, 0.3, 0, 5, 1},
    };
    for (const Case& c : cases) {
        GraphAxes a;
        AutoAxis(a, Series(c.days, c.values), c.word);
        EXPECT_EQ(a.AxisXMin, c.xMin) << c.name;
        EXPECT_EQ(a.AxisXMax, c.xMax) << c.name;
        EXPECT_DOUBLE_EQ(a.AxisXStep, c.xStep) << c.name;
        EXPECT_EQ(a.AxisYMin, c.yMin) << c.name;
        EXPECT_EQ(a.AxisYMax, c.yMax) << c.name;
        EXPECT_DOUBLE_EQ(a.AxisYStep, c.yStep) << c.name;
    }
    // No series at all: the axes of no value.
    GraphAxes none;
    AutoAxis(none, Series({0}, {}), "Temperature");
    EXPECT_EQ(none.AxisXMax, 1);
    EXPECT_EQ(none.AxisYMax, 1);
}

TEST_F(TimeHistoryGraphTest, TypedAxesStayButTheCrackIndexIsHeldWithinZeroToFive) {
    axes.AxisXManual = axes.AxisYManual = 1;
    axes.AxisXMin = 2, axes.AxisXMax = 9, axes.AxisXStep = 0.5;
    axes.AxisYMin = -3, axes.AxisYMax = 12, axes.AxisYStep = 3;
    const PlotSeries s = Series({0, 1, 45.3}, {{0, 1, 2}});
    AutoAxis(axes, s, "FEMStress");
    EXPECT_EQ(axes.AxisXMin, 2);
    EXPECT_EQ(axes.AxisXMax, 9);
    EXPECT_EQ(axes.AxisYMin, -3);
    EXPECT_EQ(axes.AxisYStep, 3);
    AutoAxis(axes, s, "CPMCrackIndex");
    EXPECT_EQ(axes.AxisYMin, 0);
    EXPECT_EQ(axes.AxisYMax, 5);
    EXPECT_EQ(axes.AxisYStep, 1);
}

TEST_F(TimeHistoryGraphTest, TitlesByWordAndAnUnknownWordKeepsThem) {
    const struct {
        const char* word;
        const char* title;
    } cases[] = {{"Temperature", "温度（℃)"},
                 {"FEMStress", "応力（N/mm^2）"},
                 {"FEMTensileStrength", "引張強度（N/mm^2）"},
                 {"FEMCrackIndex", "ひび割れ指数"},
                 {"CPMStress", "応力（N/mm^2）"},
                 {"CPMTensileStrength", "引張強度（N/mm^2）"},
                 {"CPMCrackIndex", "ひび割れ指数"}};
    for (const auto& c : cases) {
        GraphAxes a;
        TimeHistoryTitles(a, c.word);
        EXPECT_EQ(a.AxisYTitle, c.title) << c.word;
        EXPECT_EQ(a.AxisXTitle, "経過日数（day）") << c.word;
    }
    GraphAxes unknown;
    TimeHistoryTitles(unknown, "femstress");
    EXPECT_EQ(unknown.AxisYTitle, "");
    EXPECT_EQ(unknown.AxisXTitle, "");
    TimeHistoryTitles(unknown, "Temperature");
    TimeHistoryTitles(unknown, "Other");
    EXPECT_EQ(unknown.AxisYTitle, "温度（℃)");
}

TEST_F(TimeHistoryGraphTest, FrameScaleTitlesGridAndLabels) {
    const PlotSeries s = Series({0, 10, 45.3}, {{0, 12.3, 58.7}});
    TimeHistoryTitles(axes, "Temperature");
    AutoAxis(axes, s, "Temperature");
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    EXPECT_EQ(axes.XRange, 50);
    EXPECT_EQ(axes.YRange, 50);
    // Left 5 days before the frame, top 5 above it; 1.3 ranges across and down.
    EXPECT_EQ(canvas.Scale(), (UserScale{-5, 65, 65, -65}));
    const auto boxes = canvas.OfKind(Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Points[0].X, 0);
    EXPECT_EQ(boxes[0].Points[0].Y, 10);
    EXPECT_EQ(boxes[0].Points[1].X, 50);
    EXPECT_EQ(boxes[0].Points[1].Y, 60);
    EXPECT_EQ(boxes[0].Width, 2);
    EXPECT_EQ(boxes[0].Ink, IndexColor(Data, 0));

    // Nine dotted lines each way, inside the frame.
    int vertical = 0, horizontal = 0;
    for (const Primitive& p : canvas.OfKind(Kind::Line)) {
        if (p.Style != LineStyle::Dot) continue;
        EXPECT_EQ(p.Width, 1);
        if (p.Points[0].X == p.Points[1].X) {
            ++vertical;
            EXPECT_EQ(p.Points[0].Y, 10);
            EXPECT_EQ(p.Points[1].Y, 60);
        } else {
            ++horizontal;
            EXPECT_EQ(p.Points[0].X, 0);
            EXPECT_EQ(p.Points[1].X, 50);
        }
    }
    EXPECT_EQ(vertical, 9);
    EXPECT_EQ(horizontal, 9);

    // X labels "  0" to " 50", centred on their value 2.5 below the frame;
    // Y labels "10.0" to "60.0" beginning 2.5 days left of the frame.
    const double charX = canvas.PixelsToUserX(RecordingCanvas::CharWidth);
    const double lineY = canvas.PixelsToUserY(RecordingCanvas::LineHeight);
    for (int i = 0; i <= 10; ++i) {
        const std::string label = FormatRight(5.0 * i, "##0", 3);
        const auto found = canvas.Texts(label);
        ASSERT_EQ(found.size(), 1u) << label;
        EXPECT_NEAR(found[0].Points[0].X, 5.0 * i - 1.5 * charX, 1e-9) << label;
        EXPECT_NEAR(found[0].Points[0].Y, 7.5 - lineY / 2, 1e-9) << label;
    }
    EXPECT_EQ(canvas.Texts("  0").size(), 1u);
    EXPECT_EQ(canvas.Texts(" 50").size(), 1u);
    std::vector<std::string> yLabels = TextsLike(-2.5);
    EXPECT_EQ(yLabels, (std::vector<std::string>{"温度（℃)", "10.0", "15.0", "20.0", "25.0", "30.0", "35.0", "40.0",
                                                 "45.0", "50.0", "55.0", "60.0"}));
    // The Y title centred 2.5 above the frame; the X title ends at 32.5 (half
    // the width as an x) with its lower edge 7.5 below the frame.
    const auto yTitle = canvas.Texts("温度（℃)");
    EXPECT_NEAR(yTitle[0].Points[0].Y, 62.5 - lineY / 2, 1e-9);
    const auto xTitle = canvas.Texts("経過日数（day）");
    ASSERT_EQ(xTitle.size(), 1u);
    EXPECT_NEAR(xTitle[0].Points[0].X + 9 * charX, 32.5, 1e-9);
    EXPECT_NEAR(xTitle[0].Points[0].Y + lineY, 2.5, 1e-9);
}

TEST_F(TimeHistoryGraphTest, FineXIntervalsGetOneDecimal) {
    const PlotSeries s = Series({0, 3, 7.2}, {{0, 20, 30}});
    AutoAxis(axes, s, "Temperature");
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    const char* labels[] = {" 0.0", " 0.8", " 1.6", " 2.4", " 3.2", " 4.0", " 4.8", " 5.6", " 6.4", " 7.2", " 8.0"};
    for (const char* label : labels) EXPECT_EQ(canvas.Texts(label).size(), 1u) << label;
}

TEST_F(TimeHistoryGraphTest, SegmentsNeedAValueAtTheirStartAndBothEndsInTheFrame) {
    // Frame 0..10 by 0..10 typed; steps 0..6 one day apart.
    axes.AxisXManual = axes.AxisYManual = 1;
    axes.AxisXMin = 0, axes.AxisXMax = 10, axes.AxisXStep = 1;
    axes.AxisYMin = 0, axes.AxisYMax = 10, axes.AxisYStep = 1;
    //            step 0  1   2   3       4  5   6
    const PlotSeries s = Series({0, 1, 2, 3, 4, 5, 6}, {{5, 4, 10, 10.001, 3, 0, 6}});
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    std::vector<std::pair<double, double>> drawn;  // (x1, x2) of the series' segments
    for (const Primitive& p : SeriesLines(1)) {
        if (p.Points[0].X >= 10) continue;  // the legend's sample
        EXPECT_EQ(p.Ends, LineEnds::Square);
        drawn.emplace_back(p.Points[0].X, p.Points[1].X);
    }
    // 0-1 has a value at step 0 (5) and is drawn; 1-2 ends exactly on the
    // frame's top and is drawn; 2-3 and 3-4 touch 10.001 above it and are
    // left out whole; 4-5 ends in a 0 and is drawn; 5-6 starts at the 0.
    EXPECT_EQ(drawn, (std::vector<std::pair<double, double>>{{0, 1}, {1, 2}, {4, 5}}));
    // Markers: every non-zero value in the frame, the legend's one more.
    std::vector<double> circles;
    for (const Primitive& p : canvas.OfKind(Kind::Circle))
        if (p.Points[0].X < 10) circles.push_back(p.Points[0].X);
    EXPECT_EQ(circles, (std::vector<double>{0, 1, 2, 4, 6}));
}

TEST_F(TimeHistoryGraphTest, StepZeroHoldsNoValueAndIsNeverDrawn) {
    const PlotSeries s = Series({0, 1, 2}, {{0, 3, 4}});
    AutoAxis(axes, s, "Temperature");
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    for (const Primitive& p : SeriesLines(1)) {
        if (p.Points[0].X <= axes.AxisXMax) {
            EXPECT_NE(p.Points[0].X, 0) << "no segment from step 0";
        }
    }
    for (const Primitive& p : canvas.OfKind(Kind::Circle)) EXPECT_NE(p.Points[0].X, 0) << "no marker at step 0";
}

TEST_F(TimeHistoryGraphTest, NineSeriesCycleMarkersAndColoursAndStackTheLegend) {
    std::vector<std::vector<double>> values;
    std::vector<int> nodes;
    for (int k = 1; k <= 9; ++k) {
        values.push_back({0, 1.0 * k, 1.0 * k + 0.5});
        nodes.push_back(k == 1 ? 3 : k * 100 + k);
    }
    const PlotSeries s = Series({0, 1, 2}, values, nodes);
    AutoAxis(axes, s, "Temperature");  // X 0..3, Y 1..10
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    ASSERT_EQ(axes.XRange, 3);
    ASSERT_EQ(axes.YRange, 9);
    const Color cyan = Rgb(0, 255, 255), red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), magenta = Rgb(255, 0, 255),
                yellow = Rgb(255, 255, 0);
    const Color colours[9] = {cyan, red, green, magenta, yellow, cyan, red, green, magenta};
    const double dx = 3.0 / 100, dy = 9.0 / 80;
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(IndexColor(Data, k), colours[k - 1]) << k;
        const double yk = 10 - (k - 1) * 9.0 / 20;
        // The legend: its sample line, its text, its marker.
        const std::string text = "節点" + FormatRight(nodes[k - 1], "###", 3);
        const auto texts = canvas.Texts(text);
        ASSERT_EQ(texts.size(), 1u) << text;
        EXPECT_NEAR(texts[0].Points[0].X, 3 + 3.0 / 14, 1e-12);
        EXPECT_NEAR(texts[0].Points[0].Y, yk - canvas.PixelsToUserY(RecordingCanvas::LineHeight) / 2, 1e-12);
        EXPECT_EQ(texts[0].Ink, IndexColor(Data, 0));
        bool sample = false;
        for (const Primitive& p : SeriesLines(k))
            if (p.Points[0].Y == yk && p.Points[1].Y == yk) {
                sample = true;
                EXPECT_NEAR(p.Points[0].X, 3 + 3.0 / 40, 1e-12);
                EXPECT_NEAR(p.Points[1].X, 3 + 3.0 / 15, 1e-12);
            }
        EXPECT_TRUE(sample) << k;

        // The marker of the legend at x = 3 + 3/22, by (k - 1) mod 4.
        const double x = 3 + 3.0 / 22;
        std::vector<Primitive> legendMarks;
        for (const Primitive& p : Markers(k))
            if (std::abs(p.Points[0].X - x) < 0.1 && std::abs(p.Points[0].Y - yk) < 0.2) legendMarks.push_back(p);
        if (k != 5 && k != 9) {  // the same colours come round at 6..9; the first's are enough
            switch ((k - 1) % 4) {
            case 0:
                ASSERT_EQ(legendMarks.size(), 1u) << k;
                EXPECT_EQ(legendMarks[0].Type, Kind::Circle);
                EXPECT_NEAR(legendMarks[0].Radius, dx, 1e-12);
                break;
            case 1:
                ASSERT_EQ(legendMarks.size(), 1u) << k;
                EXPECT_EQ(legendMarks[0].Type, Kind::Box);
                EXPECT_NEAR(legendMarks[0].Points[0].Y, yk - dy, 1e-12);
                EXPECT_NEAR(legendMarks[0].Points[1].X, x + dx, 1e-12);
                break;
            case 2:  // tip down at the smaller y
                ASSERT_EQ(legendMarks.size(), 3u) << k;
                EXPECT_NEAR(legendMarks[0].Points[0].Y, yk - dy, 1e-12);
                EXPECT_NEAR(legendMarks[0].Points[1].Y, yk + dy, 1e-12);
                break;
            case 3:  // tip up
                ASSERT_EQ(legendMarks.size(), 3u) << k;
                EXPECT_NEAR(legendMarks[0].Points[0].Y, yk + dy, 1e-12);
                EXPECT_NEAR(legendMarks[0].Points[1].Y, yk - dy, 1e-12);
                break;
            }
        }
    }
    EXPECT_EQ(canvas.Texts("節点  3").size(), 1u);
}

TEST_F(TimeHistoryGraphTest, LineStylesChooseLinesOrMarkers) {
    const PlotSeries s = Series({0, 1, 2, 3}, {{0, 3, 4, 5}});
    AutoAxis(axes, s, "Temperature");
    DrawPlot(canvas, axes, s, Data, GraphLines::Line);
    EXPECT_EQ(SeriesLines(1).size(), 3u) << "two segments and the legend sample";
    EXPECT_TRUE(canvas.OfKind(Kind::Circle).empty());
    canvas.Forget();
    DrawPlot(canvas, axes, s, Data, GraphLines::Dot);
    EXPECT_TRUE(SeriesLines(1).empty());
    EXPECT_EQ(canvas.OfKind(Kind::Circle).size(), 4u) << "three points and the legend";
}

TEST_F(TimeHistoryGraphTest, EqualLimitsDrawOnlyTheClearedPicture) {
    const PlotSeries s = Series({0, 1}, {{0, 3}});
    axes.AxisXMin = axes.AxisXMax = 4;
    axes.AxisYMin = 0, axes.AxisYMax = 1;
    EXPECT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::InvalidX);
    axes.AxisXMax = 5;
    axes.AxisYMax = 0;
    EXPECT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::InvalidY);
    ASSERT_EQ(canvas.Primitives().size(), 2u);
    EXPECT_EQ(canvas.Primitives()[1].Type, Kind::Clear);
    EXPECT_EQ(canvas.Primitives()[1].Ink, IndexColor(Data, -1));
    EXPECT_EQ(axes.XRange, 0) << "the ranges of the last drawing stay";
}

TEST_F(TimeHistoryGraphTest, NoIntervalOrFarTooManyLinesLeaveTheGridOut) {
    const PlotSeries s = Series({0, 1, 2}, {{0, 3, 4}});
    for (double step : {0.0, -1.0, 1e-6}) {
        canvas.Forget();
        axes.AxisXMin = 0, axes.AxisXMax = 10, axes.AxisXStep = step;
        axes.AxisYMin = 0, axes.AxisYMax = 10, axes.AxisYStep = step;
        ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn) << step;
        for (const Primitive& p : canvas.OfKind(Kind::Line)) EXPECT_NE(p.Style, LineStyle::Dot) << step;
        EXPECT_TRUE(canvas.Texts("  0").empty()) << step;
        EXPECT_EQ(canvas.OfKind(Kind::Circle).size(), 3u) << "the series still drawn";
    }
}

TEST_F(TimeHistoryGraphTest, AMaximumBelowTheMinimumDrawsAMirroredEmptyFrame) {
    const PlotSeries s = Series({0, 1, 2, 4}, {{0, 3, 4, 5}});
    axes.AxisXMin = 5, axes.AxisXMax = 3, axes.AxisXStep = 0.5;
    axes.AxisYMin = 0, axes.AxisYMax = 10, axes.AxisYStep = 1;
    ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn);
    EXPECT_LT(canvas.Scale().Width, 0) << "mirrored";
    EXPECT_EQ(canvas.OfKind(Kind::Box).size(), 1u);
    for (const Primitive& p : canvas.OfKind(Kind::Line))
        EXPECT_FALSE(p.Style == LineStyle::Dot && p.Points[0].X == p.Points[1].X) << "no vertical grid";
    EXPECT_TRUE(canvas.OfKind(Kind::Circle).size() <= 1u) << "no series point lies in the frame";
}

// A typed minimum above the maximum kept, with a tiny interval: the
// quotient of the range and the interval is far below any int, and no grid
// is drawn from it (under UBSan: no cast of a value an int cannot hold).
TEST_F(TimeHistoryGraphTest, AnUpsideDownRangeWithATinyIntervalDrawsNoGrid) {
    const PlotSeries s = Series({0, 1, 2, 4}, {{0, 3, 4, 5}});
    for (double step : {1e-300, 1e-9}) {
        canvas.Forget();
        axes.AxisXMin = 1e10, axes.AxisXMax = 3, axes.AxisXStep = step;
        axes.AxisYMin = 1e10, axes.AxisYMax = 0, axes.AxisYStep = step;
        ASSERT_EQ(DrawPlot(canvas, axes, s, Data, GraphLines::DotLine), DrawStatus::Drawn) << step;
        for (const Primitive& p : canvas.OfKind(Kind::Line)) EXPECT_NE(p.Style, LineStyle::Dot) << step;
    }
}

TEST_F(TimeHistoryGraphTest, FontSizeFollowsTheWindowWidth) {
    EXPECT_EQ(GraphFontPointSize(500), 7);   // 7500 twips
    EXPECT_EQ(GraphFontPointSize(1000), 15);
    EXPECT_EQ(GraphFontPointSize(40), 6) << "not below 6 points";
}

// The Y labels of a series at 3E+38 beside one of temperatures: a label
// wider than the whole margin left of the plot (39 digits) is written in
// the exponent form and ends left of the plot; the labels that fit keep
// the form and place they have always had, and no label covers the plot.
// Temperatures alone keep every label as ever.
TEST_F(TimeHistoryGraphTest, YLabelsTooWideForTheMarginTakeTheExponentFormLeftOfThePlot) {
    RecordingCanvas wide(1000, 700);
    const double lineHeight = RecordingCanvas::LineHeight;
    // Every Y label: a text left of the plot centred on a grid value.
    auto yLabels = [&](const GraphAxes& a) {
        std::vector<Primitive> found;
        for (const Primitive& p : wide.OfKind(Kind::Text)) {
            const double centre = p.Points[0].Y + wide.PixelsToUserY(lineHeight) / 2;
            for (int i = 0; i <= 10; ++i)
                if (p.Points[0].X < a.AxisXMin && std::abs(centre - (a.AxisYMin + i * a.AxisYStep)) <= a.YRange * 1e-9)
                    found.push_back(p);
        }
        return found;
    };
    auto right = [&](const Primitive& p) {
        return p.Points[0].X + wide.PixelsToUserX(RecordingCanvas::CharWidth * static_cast<double>(p.Text.size()));
    };

    const PlotSeries huge = Series({0, 10, 20, 30, 40}, {{0, 3e38, 3e38, 3e38, 3e38}, {0, 12.3, 30.1, 45.0, 58.7}});
    TimeHistoryTitles(axes, "Temperature");
    AutoAxis(axes, huge, "Temperature");
    ASSERT_EQ(DrawPlot(wide, axes, huge, Data, GraphLines::DotLine), DrawStatus::Drawn);
    ASSERT_EQ(axes.AxisYMin, 10);
    ASSERT_EQ(axes.AxisYMax, 3e38);
    std::vector<Primitive> labels = yLabels(axes);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0].Text, "10.0");
    EXPECT_EQ(labels[0].Points[0].X, axes.AxisXMin - axes.XRange / 20) << "where it has always begun";
    for (int i = 1; i <= 10; ++i) {
        const double v = axes.AxisYMin + i * axes.AxisYStep;
        EXPECT_EQ(labels[i].Text, FormatRight(v, "0.0E+00", 4)) << i;
    }
    EXPECT_EQ(labels[10].Text, "3.0E+38");
    EXPECT_EQ(labels[3].Text, "9.0E+37");
    for (const Primitive& p : labels) EXPECT_LT(right(p), axes.AxisXMin) << p.Text << " reaches into the plot";

    // Temperatures alone: "10.0" to "60.0" where they have always been.
    wide.Forget();
    GraphAxes ordinary;
    const PlotSeries temperatures = Series({0, 10, 45.3}, {{0, 12.3, 58.7}});
    TimeHistoryTitles(ordinary, "Temperature");
    AutoAxis(ordinary, temperatures, "Temperature");
    ASSERT_EQ(DrawPlot(wide, ordinary, temperatures, Data, GraphLines::DotLine), DrawStatus::Drawn);
    labels = yLabels(ordinary);
    ASSERT_EQ(labels.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(labels[i].Text, FormatRight(10 + 5.0 * i, "##0.0", 4));
        EXPECT_EQ(labels[i].Points[0].X, -2.5);
        EXPECT_LT(right(labels[i]), ordinary.AxisXMin) << labels[i].Text;
    }
}

}  // namespace
