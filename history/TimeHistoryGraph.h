// The time-history graph: one series per picked node, the value of the
// window's quantity against the age in days of every step.
//
// Plain functions over the drawing layer, no Qt: the window keeps the
// series and the axes, computes the axes (AutoAxis) and draws them
// (DrawPlot) into its canvas, and tests do the same into a RecordingCanvas.
//
//   GraphAxes axes;  PlotSeries series = ...;      // the picker's hand-over
//   TimeHistoryTitles(axes, "Temperature");
//   AutoAxis(axes, series, "Temperature");
//   DrawStatus s = DrawPlot(canvas, axes, series, Data, GraphLines::DotLine);
//
// A value of exactly 0 is no value: it gets no marker and starts no
// segment (a node not yet placed at a step holds 0 there).
#pragma once

#include "platform/Array.h"
#include "platform/ViewFrame.h"

#include <string>
#include <string_view>

class PictureCanvas;
struct ProgramData;

// The series the graph plots, owned by the graph window: node k of
// PlotNode (k = 1..PlotNodeCount, ascending), its value PlotValue(j, k) at
// step j = 0..StepCount (row 0 and column 0 hold 0), and the ages of the
// steps as they were when the series were built, so that another window's
// read cannot change them under the graph.
struct PlotSeries {
    int PlotNodeCount = 0;
    Array<int> PlotNode;      // (series)
    Array<double> PlotValue;  // (step, series)
    int StepCount = 0;
    Array<double> StepDay;    // (step) days

    // Room for `nodeCount` series of steps 0..stepCount, all zeros.
    void Allocate(int nodeCount, int stepCount);
};

struct GraphAxes {
    double AxisXMin = 0, AxisXMax = 0;  // days
    double AxisYMin = 0, AxisYMax = 0;  // unit of the quantity
    double AxisXStep = 0, AxisYStep = 0;
    int AxisXManual = 0;  // 1: typed, AutoAxis leaves it alone
    int AxisYManual = 0;
    std::string AxisXTitle;
    std::string AxisYTitle;
    // The ranges of the last drawing that got past the limit check; the
    // marker sizes come from them.
    double XRange = 0;
    double YRange = 0;
};

// Which of the two the graph shows ("ＤＯＴ+LINE", "ＬＩＮＥ表示",
// "DOT 表示", the indices of the window's mnuLine items).
enum class GraphLines { DotLine = 0, Line = 1, Dot = 2 };

// The graph's horizontal drawing factor.  A constant, not the ZoomX that
// the zooming windows change: after a zoom elsewhere the graph would lose
// its frame and legend.
inline constexpr double GraphWidthFactor = 1.3;
inline constexpr double GraphHeightFactor = 1.3;

// The word's Y title ("温度（℃)", "応力（N/mm^2）", "引張強度（N/mm^2）",
// "ひび割れ指数") and the X title "経過日数（day）"; a word outside the seven
// keeps both titles as they are.
void TimeHistoryTitles(GraphAxes& axes, std::string_view historyMode);

// The automatic limits and grid intervals of the axes not typed by hand,
// from the ages and the non-zero values of steps 1..StepCount; for the
// crack-index words the Y axis, typed or not, is then held within 0..5
// with an interval of 1.
void AutoAxis(GraphAxes& axes, const PlotSeries& series, std::string_view historyMode);

// The whole graph: frame, titles, dotted grid with labels, the series and
// the legend, in the font the canvas has.  Equal limits draw nothing but
// the cleared picture and return InvalidX / InvalidY; the caller shows
// the message.  Sets XRange and YRange when the limits differ.
DrawStatus DrawPlot(PictureCanvas& canvas, GraphAxes& axes, const PlotSeries& series, const ProgramData& Data,
                    GraphLines lines);

// The marker of series `mark` (1 or more) at (x, y) in the canvas's line
// width, by (mark - 1) mod 4: circle, square, triangle down, triangle up,
// with the half sizes XRange/100 across and YRange/80 up.
void DrawDot(PictureCanvas& canvas, const GraphAxes& axes, double x, double y, int mark, Color color);

// The font size of a window of that width: Int(width in twips / 1000), 15
// twips to a pixel, and at least 6 points so that a narrow window still
// has readable labels.
int GraphFontPointSize(int windowPixelWidth);
