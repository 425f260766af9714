// The example project examples/wall1 through the program as a user drives
// it, offscreen, from the start-up to every result picture and history:
// the analyses run from the menus, the CP section cut out, strengthened and
// restrained in its windows, and then every result and time-history command
// one after the other with the windows left open, each picture checked in
// pixels against the result files as this test reads them.  Before any of
// that, on a project without results, every such command and every analysis
// gives exactly one message, which names the command that makes what is
// missing, and leaves no window.  With TSA_SHOTS set the switches and the
// message are saved as screenshots.
#include "RestraintChartRoad.h"
#include "ResultRoad.h"
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "app/HistoryCommands.h"
#include "app/ResultCommands.h"
#include "app/StartUp.h"
#include "app/frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "editor/frmBoundary.h"
#include "editor/frmMaterialInput.h"
#include "history/frmNodeSelect.h"
#include "history/frmTimeHistory.h"
#include "platform/Files.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/QtPlatform.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"
#include "results/Pic.h"
#include "results/MaxList.h"
#include "results/frmMaxList.h"
#include "results/frmStepSelect.h"
#include "schedule/frmAmbient.h"
#include "stress/frmCoefficient.h"
#include "stress/tests/WindowTestSupport.h"
#include "thermal/tests/Ringing.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace result_road;

// ---- The result files as this test reads them -------------------------------

// ".sre" and ".dis", records by place from 1, as the stress analysis writes
// them: a header of lifts, steps, nodes and elements, the lift table, then
// per step record its number and age and per element of its stage
//   ".sre": nine Gauss points of element, point, x, y, four components,
//           s1, s2 and the direction of s1;
//   ".dis": after a lift line "records, nodes, elements" of its own, the
//           element number and x, y displacements of its four corners.
struct GaussValue {
    double X, Y, S1, S2;
};
struct GaussFile {
    std::vector<std::vector<GaussValue>> Record;  // [j - 1][(e - 1) * 9 + p - 1]
    double S1Min = 100, S1Max = -100;             // the window's trackers start there
};

GaussFile ReadSreFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    const int lifts = in.Int(), steps = in.Int();
    in.Int();
    in.Int();
    std::vector<int> placing(lifts + 2), elements(lifts + 1);
    for (int l = 1; l <= lifts; ++l) {
        placing[l] = in.Int();
        in.Int();
        elements[l] = in.Int();
    }
    placing[lifts + 1] = steps;
    GaussFile f;
    for (int l = 1; l <= lifts; ++l)
        for (int k = placing[l]; k < placing[l + 1]; ++k) {
            in.Int();
            in.Number();
            std::vector<GaussValue>& record = f.Record.emplace_back();
            for (int i = 0; i < 9 * elements[l]; ++i) {
                in.Int();
                in.Int();
                GaussValue g{};
                g.X = in.Number();
                g.Y = in.Number();
                for (int c = 0; c < 4; ++c) in.Number();
                g.S1 = in.Number();
                g.S2 = in.Number();
                in.Number();
                f.S1Min = std::min(f.S1Min, g.S1);
                f.S1Max = std::max(f.S1Max, g.S1);
                record.push_back(g);
            }
        }
    EXPECT_TRUE(in.AtEnd()) << path;
    return f;
}

struct DisFile {
    std::vector<std::vector<double>> Record;  // [j - 1][((e - 1) * 4 + k - 1) * 2 + c - 1]
    double Largest = 0;                        // the largest |component| of the run
};

DisFile ReadDisFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    const int lifts = in.Int();
    for (int i = 0; i < 3; ++i) in.Int();
    DisFile f;
    for (int l = 1; l <= lifts; ++l) {
        const int records = in.Int();
        in.Int();
        const int elements = in.Int();
        for (int r = 0; r < records; ++r) {
            in.Int();
            in.Number();
            std::vector<double>& record = f.Record.emplace_back();
            for (int e = 1; e <= elements; ++e) {
                EXPECT_EQ(in.Int(), e);
                for (int i = 0; i < 8; ++i) {
                    record.push_back(in.Number());
                    f.Largest = std::max(f.Largest, std::abs(record.back()));
                }
            }
        }
    }
    EXPECT_TRUE(in.AtEnd()) << path;
    return f;
}

// The colour range of the Gauss-point contour worked out by hand: one unit
// beyond the whole part of each end of the s1 span, away from zero.
double AwayFromZero(double v) { return v < 0 ? std::floor(v) - 1 : std::floor(v) + 1; }

QRgb PixelAt(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
    return image.pixel(x, y);
}

Color ColorOf(QRgb p) { return Rgb(qRed(p), qGreen(p), qBlue(p)); }

// Whether the canvas shows the colour within a pixel of the user point.
bool ColourNear(QImageCanvas& canvas, double x, double y, Color wanted) {
    const int px = static_cast<int>(std::lround(canvas.ToPixelX(x)));
    const int py = static_cast<int>(std::lround(canvas.ToPixelY(y)));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ColorOf(PixelAt(canvas.Image(), px + dx, py + dy)) == wanted) return true;
    return false;
}

bool CloseColour(Color a, Color b) {
    return std::abs(RedOf(a) - RedOf(b)) <= 1 && std::abs(GreenOf(a) - GreenOf(b)) <= 1 &&
           std::abs(BlueOf(a) - BlueOf(b)) <= 1;
}

// The node at (x, y) of a mesh, or 0.
int NodeAt(const ResultMesh& mesh, double x, double y) {
    for (int n = 1; n <= mesh.NodeCount; ++n)
        if (std::abs(mesh.NodeCoord(n, 1) - x) < 1e-6 && std::abs(mesh.NodeCoord(n, 2) - y) < 1e-6) return n;
    return 0;
}

// ".fmx" as this test reads it: nodes, elements, then per node its number,
// maximum stress and age, minimum crack index and age.  Node n at n - 1.
std::vector<double> ReadMinCrackIndex(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    FreeFormatReader in(file);
    const int nodes = in.Int();
    in.Int();
    std::vector<double> minimum;
    for (int n = 1; n <= nodes; ++n) {
        EXPECT_EQ(in.Int(), n);
        in.Number();
        in.Number();
        minimum.push_back(in.Number());
        in.Number();
    }
    EXPECT_TRUE(in.AtEnd()) << path;
    return minimum;
}

// The node of the smallest value (the lowest number among equals).
int SmallestAt(const std::vector<double>& values) {
    return static_cast<int>(std::min_element(values.begin(), values.end()) - values.begin()) + 1;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- The wall --------------------------------------------------------------------

// examples/wall1: 6 m wide, rock 0..2000 mm in 4 rows, lift 1 2000..3500 in
// 4 rows, lift 2 3500..5300 in 3 rows, 16 columns of 375 mm.
constexpr double kWidth = 6000, kColumn = 375;
constexpr int kElements = 16 * (4 + 4 + 3), kNodes = 17 * (4 + 4 + 3 + 1);
// The CP section of both lifts keeps their rows, moved down by the rock.
constexpr double kSectionBase = 2000;
constexpr int kSectionElements = 16 * (4 + 3);
constexpr double kRows[] = {0, 500, 1000, 1500, 2000, 2375, 2750, 3125, 3500, 4100, 4700, 5300};

class FollowTheCommandRoad : public WallExampleProgram {
protected:
    FollowTheCommandRoad() : WallExampleProgram("follow") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        ASSERT_TRUE(Data.RNRMChartLoaded);
        Settle();
    }
    void TearDown() override {
        main.reset();
        Settle();
    }

    std::string Path(const char* extension) const { return (folder_.Path() / "wall1").string() + extension; }

    // "ファイル" → "開く" wall1.
    void OpenWall() {
        platform.AnswerFile(Path(".dat"));
        Menu("mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, Path(""));
    }

    void Menu(const char* item) { ChooseMenu(*main, item); }

    // The program's windows on the screen besides the main window.
    std::vector<std::string> OtherWindows() const {
        std::vector<std::string> names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                names.push_back(w->objectName().toStdString());
        return names;
    }

    Pic* Picture() const { return main->Windows().Find<Pic>("Pic"); }
    frmTimeHistory* Graph() const { return main->Windows().Find<frmTimeHistory>("frmTimeHistory"); }

    // ---- The analyses and the CP section, from the menus ---------------------

    void RunAnalyses() {
        RunThermalAndStress();
        CutOutSection(-100, 1900, kWidth + 100, 5400);
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        GiveStrengths();
        RestrainFromCharts();
        RunCP();
    }

    void RunThermalAndStress() {
        Menu("mnuThermalCalcStart");
        ASSERT_EQ(platform.OnlyMessage(), "計算終了");
        platform.Messages.clear();
        Menu("mnuFEMCalcStart");
        ASSERT_EQ(platform.OnlyMessage(), "計算終了");
        platform.Messages.clear();
    }

    // The CP branch's windows as WallSectionRoad.h goes them.
    void CutOutSection(double x1, double y1, double x2, double y2) {
        wall_section::CutOutSection(*main, x1, y1, x2, y2);
    }
    void GiveStrengths() { wall_section::GiveStrengths(*main, platform); }
    void RestrainFromCharts(int lifts = 2) { wall_section::RestrainFromCharts(*main, platform, lifts); }

    // "拘束条件（外部拘束係数）" typed: RN, RM1 and RM2 of each lift's page.
    void RestrainTyped(const std::vector<std::vector<const char*>>& lifts) {
        Menu("mnuCPMFixCondition");
        auto* rnrm = main->Windows().Find<frmRNRM>("frmRNRM");
        ASSERT_NE(rnrm, nullptr);
        ASSERT_TRUE(Activate(rnrm));
        for (std::size_t page = 0; page < lifts.size(); ++page) {
            rnrm->Tabs()->setCurrentIndex(static_cast<int>(page));
            const char* const boxes[] = {"txtRN_", "txtRM1_", "txtRM2_"};
            for (int k = 0; k < 3; ++k)
                Fill(Control<QLineEdit>(rnrm, (boxes[k] + std::to_string(page)).c_str()), lifts[page][k]);
        }
        Click(Control<QPushButton>(rnrm, "cmdOK"));
        Settle();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_FALSE(main->Windows().IsOpen("frmRNRM"));
    }

    void RunCP() { wall_section::RunCP(*main, platform); }
    static void Band(MeshView* view, double x1, double y1, double x2, double y2) {
        wall_section::Band(view, x1, y1, x2, y2);
    }

    // ---- The pictures ------------------------------------------------------------

    // A result command with the result window open or not; the window it
    // leaves, of the command's caption.
    Pic* Show(const char* item, const char* caption) {
        Menu(item);
        Pic* pic = Picture();
        EXPECT_NE(pic, nullptr) << item;
        if (!pic) return nullptr;
        // The caption names the project.
        EXPECT_EQ(pic->windowTitle().toStdString(),
                  std::string(caption) + " - " + fs::path(Data.ProjectBase).filename().string())
            << item;
        EXPECT_TRUE(pic->isVisible());
        EXPECT_TRUE(platform.Messages.empty()) << item << ": " << platform.MessageTexts().front();
        return pic;
    }

    // "表示ステップ選択" and "O K" on the last step of the list.
    void LastStep(Pic* pic) {
        Trigger(pic, "mnuStepSelect");
        QWidget* list = pic->findChild<QWidget*>("frmStepSelect");
        ASSERT_NE(list, nullptr);
        auto* ok = list->findChild<QPushButton*>("cndOK");
        ASSERT_NE(ok, nullptr);
        ok->click();
        Settle();
    }

    // The outlines: the middle of every horizontal edge on a row line from
    // yFrom to yTo (the wall's rows moved down by `base`) is drawn in the
    // outline colour, every element's middle is background, and no edge
    // lies on the other row lines.
    void CheckMeshLines(Pic* pic, double yFrom, double yTo, double base = 0) {
        QImageCanvas& c = pic->Canvas();
        const Color outline = IndexColor(Data, 0), back = IndexColor(Data, -1);
        int edges = 0, middles = 0;
        for (std::size_t r = 0; r < std::size(kRows); ++r) {
            const double y = kRows[r] - base;
            for (double x = kColumn / 2; x < kWidth; x += kColumn) {
                if (y < yFrom || y > yTo) {
                    EXPECT_FALSE(ColourNear(c, x, y, outline)) << "no edge outside the mesh at " << x << ", " << y;
                    continue;
                }
                EXPECT_TRUE(ColourNear(c, x, y, outline)) << "edge at " << x << ", " << y;
                ++edges;
                if (r + 1 < std::size(kRows) && kRows[r + 1] - base <= yTo) {
                    const double ym = (y + kRows[r + 1] - base) / 2;
                    const int px = static_cast<int>(c.ToPixelX(x)), py = static_cast<int>(c.ToPixelY(ym));
                    EXPECT_EQ(ColorOf(PixelAt(c.Image(), px, py)), back) << "inside at " << x << ", " << ym;
                    ++middles;
                }
            }
        }
        EXPECT_GT(edges, 100);
        EXPECT_GT(middles, 100);
    }

    // Every Gauss point of record j: its cell carries the ramp colour of
    // its s1 in the range of the whole file.
    void CheckGaussCells(Pic* pic, const GaussFile& sre, int j) {
        const double lo = AwayFromZero(sre.S1Min), hi = AwayFromZero(sre.S1Max);
        QImageCanvas& c = pic->Canvas();
        int checked = 0;
        for (const GaussValue& g : sre.Record.at(j - 1)) {
            const Color shown = ColorOf(PixelAt(c.Image(), static_cast<int>(c.ToPixelX(g.X)),
                                                static_cast<int>(c.ToPixelY(g.Y))));
            EXPECT_TRUE(CloseColour(shown, Ramp(g.S1, lo, hi))) << "Gauss point at " << g.X << ", " << g.Y;
            ++checked;
        }
        EXPECT_EQ(checked, 9 * kElements);
    }

    // The deformed outline passes through each displaced corner, the run's
    // largest component drawn R/20 long (R = 6000 mm, the width of the
    // wall with the origin).  Corners displaced by less than a tenth of
    // that may lie under their neighbours' plain outlines.
    void CheckDeformation(Pic* pic, const DisFile& dis, int j) {
        const double s = 6000 / dis.Largest / 20;
        const ResultMesh& mesh = pic->View().Mesh;
        const std::vector<double>& record = dis.Record.at(j - 1);
        int checked = 0, found = 0;
        for (int e = 1; e <= mesh.ElementCount; ++e)
            for (int k = 1; k <= 4; ++k) {
                const std::size_t i = (static_cast<std::size_t>(e - 1) * 4 + k - 1) * 2;
                const double dx = record.at(i), dy = record.at(i + 1);
                if (std::hypot(dx, dy) < dis.Largest / 10) continue;
                const auto node = mesh.Node(mesh.ElementNode(e, k));
                ASSERT_TRUE(node);
                ++checked;
                found += ColourNear(pic->Canvas(), node->first + s * dx, node->second + s * dy, IndexColor(Data, 5));
            }
        EXPECT_GT(checked, 50);
        EXPECT_GE(found, checked * 95 / 100) << found << " of " << checked;
    }

    // The crosses: the minimum-stress line, drawn second, crosses each
    // Gauss point in red for tension and cyan otherwise; points whose line
    // is short are left out, and a point may lie under a neighbour's line.
    void CheckCrosses(Pic* pic, const GaussFile& sre, int j) {
        double largest = 0;
        for (const GaussValue& g : sre.Record.at(j - 1)) largest = std::max({largest, std::abs(g.S1), std::abs(g.S2)});
        int checked = 0, found = 0;
        for (const GaussValue& g : sre.Record.at(j - 1)) {
            if (std::abs(g.S2) < largest / 4) continue;
            ++checked;
            found += ColourNear(pic->Canvas(), g.X, g.Y, IndexColor(Data, g.S2 > 0 ? 2 : 1));
        }
        EXPECT_GT(checked, 20);
        EXPECT_GE(found, checked * 9 / 10) << found << " of " << checked;
    }

    // ---- The histories ----------------------------------------------------------------

    // The series drawn: each point of series 1 inside the axes lies on its
    // line in its colour (IndexColor(1)), but where series 2 runs close by.
    void CheckGraph(frmTimeHistory* graph) {
        const PlotSeries& s = graph->Series();
        const GraphAxes& a = graph->Axes();
        QImageCanvas& c = graph->View()->Canvas();
        int checked = 0, found = 0;
        for (int j = 1; j <= s.StepCount; ++j) {
            const double x = s.StepDay(j), y = s.PlotValue(j, 1);
            if (y == 0 || x < a.AxisXMin || x > a.AxisXMax || y < a.AxisYMin || y > a.AxisYMax) continue;
            // Where the second series' markers and lines pass, they are on top.
            if (s.PlotNodeCount > 1 && std::abs(c.ToPixelY(s.PlotValue(j, 2)) - c.ToPixelY(y)) < 12) continue;
            ++checked;
            found += ColourNear(c, x, y, IndexColor(Data, 1));
        }
        EXPECT_GT(checked, 5);
        EXPECT_GE(found, checked * 95 / 100) << found << " of " << checked;
    }

    // Bands around the two nodes in the picker of the open graph, then
    // "グラフ表示".
    void PickTwoNodes(frmTimeHistory* graph, std::pair<double, double> a, std::pair<double, double> b) {
        Trigger(graph, "mnuPlotNode");
        auto* picker = graph->findChild<frmNodeSelect*>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        Settle();
        BandAround(picker->View(), a.first, a.second);
        BandAround(picker->View(), b.first, b.second);
        ASSERT_EQ(picker->State().PickedCount(), 2);
        Trigger(picker, "mnuDrawGraph1");
    }

    // The history of the command with the top middle and the left end of
    // the lifts' joint picked (on the CP section, moved down by the rock).
    QPointer<frmTimeHistory> OpenHistory(const char* item, double base = 0) {
        Menu(item);
        QPointer<frmTimeHistory> graph = Graph();
        EXPECT_TRUE(graph) << item;
        EXPECT_TRUE(platform.Messages.empty()) << item << ": " << platform.MessageTexts().front();
        if (!graph) return graph;
        graph->resize(900, 640);
        Settle();
        PickTwoNodes(graph, {3000, 5300 - base}, {0, 3500 - base});
        EXPECT_EQ(graph->Series().PlotNodeCount, 2) << item;
        return graph;
    }

    // The initial temperatures checked in a spreadsheet and saved there
    // with a typo: "abc" for node 2's 18 °C.
    void TypoInInitialTemperatures() {
        std::string ini = Bytes(Path(".ini"));
        const std::size_t at = ini.find(" 2 , 18 , 1 ");
        ASSERT_NE(at, std::string::npos);
        ini.replace(at, 12, " 2 , abc , 1 ");
        std::ofstream(Path(".ini"), std::ios::binary) << ini;
    }

    // ---- The CP windows ---------------------------------------------------------

    // The CP crack-index contour with its list of minima drawn, and the CP
    // crack-index history of the top middle and the lift joint's left end.
    void OpenCPWindows() {
        pic_ = Show("mnuCPMStressCrackIndexContour", "ＣＰ法応力解析　ひび割れ指数の分布");
        ASSERT_TRUE(pic_);
        pic_->setGeometry(40, 40, 900, 640);
        Settle();
        Trigger(pic_, "mnuStepMinCrackIndex");
        list_ = pic_->findChild<frmMaxList*>();
        ASSERT_TRUE(list_);
        list_->move(960, 40);
        list_->cmdDraw_Click();
        Settle();
        EXPECT_EQ(list_->windowTitle().toStdString(), "全期間を通じての最小ひび割れ指数 - wall1");

        Menu("mnuCPMStressCrackIndex");
        graph_ = Graph();
        ASSERT_TRUE(graph_);
        graph_->resize(900, 640);
        Settle();
        PickTwoNodes(graph_, {3000, 5300 - kSectionBase}, {0, 3500 - kSectionBase});
        ASSERT_EQ(graph_->Series().PlotNodeCount, 2);
        EXPECT_EQ(graph_->windowTitle().toStdString(), "ＣＰＭ温度応力解析　材齢とひび割れ指数の関係 - wall1");
    }

    // What the three CP windows show is the files' run: the list's minima and
    // marked node and the all-period picture are those of ".cmx", the
    // graph's series those of ".cst", as this test reads them; `earlier`:
    // the windows say that they show the earlier run.  Returns the minima.
    std::vector<double> CheckCPWindows(const char* run, bool earlier = false) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(pic_ && list_ && graph_) << "no window closed";
        if (!pic_ || !list_ || !graph_) return {};
        EXPECT_EQ(Picture(), pic_.data());
        EXPECT_EQ(Graph(), graph_.data());
        EXPECT_EQ(pic_->ShowsEarlierRun(), earlier);
        EXPECT_EQ(graph_->ShowsEarlierRun(), earlier);
        const std::string mark = earlier ? Pic::EarlierRunMark : "";
        EXPECT_EQ(pic_->windowTitle().toStdString(), "ＣＰ法応力解析　ひび割れ指数の分布 - wall1" + mark);
        EXPECT_EQ(graph_->windowTitle().toStdString(), "ＣＰＭ温度応力解析　材齢とひび割れ指数の関係 - wall1" + mark);
        const std::vector<double> minimum = ReadMinCrackIndex(Path(".cmx"));
        const ResultMesh& mesh = pic_->View().Mesh;
        EXPECT_EQ(static_cast<int>(minimum.size()), mesh.NodeCount);
        const int marked = SmallestAt(minimum);
        EXPECT_EQ(list_->Content().MarkedRow, marked);
        EXPECT_EQ(list_->Grid()->currentIndex().row(), marked - 1);
        char text[32];
        for (int n : {1, marked, static_cast<int>(minimum.size())}) {
            std::snprintf(text, sizeof text, "%.2f", minimum[n - 1]);
            EXPECT_EQ(MaxListCell(pic_->View(), n, 3), text) << "node " << n;
        }
        list_->cmdDraw_Click();
        int cells = 0;
        for (int e = 1; e <= mesh.ElementCount; ++e)
            cells += CheckCornerCells(
                *pic_, e, [&](int n) -> std::optional<double> { return minimum.at(n - 1); }, 0, 5);
        EXPECT_EQ(cells, 4 * mesh.ElementCount);

        const NodalFile cst = ReadCstFile(Path(".cst"));
        const PlotSeries& s = graph_->Series();
        EXPECT_GE(s.PlotNodeCount, 1);
        EXPECT_EQ(s.StepCount, cst.StepCount);
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i = 1; i <= s.PlotNodeCount; ++i) {
                const std::vector<double>& c = cst.Record.at(j).CrackIndex;
                const int n = s.PlotNode(i);
                EXPECT_EQ(s.PlotValue(j, i), n <= static_cast<int>(c.size()) ? c[n - 1] : 0.0) << j;
            }
        CheckGraph(graph_);
        return minimum;
    }

    QPointer<Pic> pic_;
    QPointer<frmMaxList> list_;
    QPointer<frmTimeHistory> graph_;

};

// The maker line of a missing file's message.
std::string MakerLine(const char* path) { return std::string(path) + "で作成してください。"; }

const char* const kSaveThermal = "「ＦＥＭ温度解析」→「温度解析デ－タの保存」";
const char* const kThermal = "「ＦＥＭ温度解析」→「温度解析」";
const char* const kSaveStress = "「ＦＥＭ応力解析」→「応力解析デ－タの保存」";
const char* const kStress = "「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」";
const char* const kSection = "「ＣＰＭ応力解析」→「メッシュ作成」";
const char* const kStrengths = "「ＣＰＭ応力解析」→「強度設定」";
const char* const kRestraints = "「ＣＰＭ応力解析」→「拘束条件（外部拘束係数）」";
const char* const kCP = "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」";

// The inputs changed since the run: said once, naming the file and the
// commands that write it anew, in the order they must run.
std::string SavedAnewMessage(const std::string& file, std::vector<const char*> makers) {
    std::string text =
        "解析の後で入力デ－タが保存しなおされています。\r次の結果ファイルは変更前の入力デ－タによるものです。\r" + file + "\r";
    if (makers.size() == 1) return text + makers.front() + "で作成しなおしてください。";
    static const char* const kNumbers[] = {"①", "②", "③", "④", "⑤", "⑥"};
    text += "次の順に実行して作成しなおしてください。";
    for (std::size_t i = 0; i < makers.size(); ++i) text += std::string("\r") + kNumbers[i] + makers[i];
    return text;
}
std::string SavedAnewMessage(const std::string& file, const char* maker) {
    return SavedAnewMessage(file, std::vector<const char*>{maker});
}

TEST_F(FollowTheCommandRoad, WithoutResultsEveryCommandSaysOnceWhatToDoAndOpensNothing) {
    OpenWall();
    // The new project of the road: wall1 open, then a new name.
    platform.AnswerFile((folder_.Path() / "new1.dat").string());
    Menu("mnuFileNew");
    ASSERT_EQ(Data.ProjectBase, (folder_.Path() / "new1").string());

    struct Case {
        const char* Item;
        const char* Missing;  // in the new project
        const char* Maker;
    };
    const Case cases[] = {
        {"mnuFEMThermalTimeHistory", ".dat", kSaveThermal},
        {"mnuFEMThermalContour", ".dat", kSaveThermal},
        {"mnuFEMThermalMesh", ".dat", kSaveThermal},
        {"mnuFEMStressTimeHistory", ".dat", kSaveThermal},
        {"mnuFEMTensileStrength", ".dat", kSaveThermal},
        {"mnuFEMStressCrackIndex", ".dat", kSaveThermal},
        {"mnuFEMStressDeformation", ".sdt", kSaveStress},
        {"mnuFEMStressArrow", ".sdt", kSaveStress},
        {"mnuFEMStressColor", ".sdt", kSaveStress},
        {"mnuFEMStressCrackIndexContour", ".sdt", kSaveStress},
        {"mnuFEMStressMesh", ".sdt", kSaveStress},
        {"mnuCPMStressTimeHistory", ".cm", kSection},
        {"mnuCPMTensileStrength", ".cm", kSection},
        {"mnuCPMStressCrackIndex", ".cm", kSection},
        {"mnuCPMStressContour", ".cm", kSection},
        {"mnuCPMStressCrackIndexContour", ".cm", kSection},
        {"mnuCPMStressMesh", ".cm", kSection},
        {"mnuThermalCalcStart", ".dat", kSaveThermal},
        {"mnuFEMCalcStart", ".stp", kSaveThermal},
        {"mnuCPMCalcStart", ".csp", kSection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        platform.Messages.clear();
        Menu(c.Item);
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, std::string("ファイルが見つかりません。\rnew1") + c.Missing + "\r" + MakerLine(c.Maker));
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
        EXPECT_FALSE(platform.Busy);
        EXPECT_EQ(platform.ProgressLog.ShowCount, 0);
    }
    EXPECT_TRUE(platform.FileDialogs.size() == 2u) << "no command asked for a file";

    // The one message as the Qt platform shows it.
    if (std::getenv("TSA_SHOTS")) {
        platform.Messages.clear();
        Menu("mnuFEMThermalContour");
        const ShownMessage& m = platform.Messages.at(0);
        std::unique_ptr<QMessageBox> box(NewMessageBox(m.Text, m.Icon, m.Title, nullptr));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        Shot(box.get(), "result-before-analysis-message");
    }

    // wall1 itself, saved but not analysed: the meshes show, every result
    // waits for its analysis.
    OpenWall();
    const Case saved[] = {
        {"mnuFEMThermalTimeHistory", ".tmp", kThermal},
        {"mnuFEMThermalContour", ".tmp", kThermal},
        {"mnuFEMThermalMesh", nullptr, nullptr},
        {"mnuFEMStressTimeHistory", ".fem", kStress},
        {"mnuFEMTensileStrength", ".fem", kStress},
        {"mnuFEMStressCrackIndex", ".fem", kStress},
        {"mnuFEMStressDeformation", ".dis", kStress},
        {"mnuFEMStressArrow", ".sre", kStress},
        {"mnuFEMStressColor", ".sre", kStress},
        {"mnuFEMStressCrackIndexContour", ".fem", kStress},
        {"mnuFEMStressMesh", nullptr, nullptr},
        {"mnuCPMStressTimeHistory", ".cm", kSection},
        {"mnuCPMStressContour", ".cm", kSection},
        {"mnuFEMCalcStart", ".del", kThermal},
        {"mnuCPMMaterial", ".cm", kSection},
        {"mnuCPMFixCondition", ".cm", kSection},
        {"mnuCPMCalcStart", ".csp", kSection},
    };
    for (const Case& c : saved) {
        SCOPED_TRACE(c.Item);
        platform.Messages.clear();
        Menu(c.Item);
        if (!c.Missing) {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            ASSERT_NE(Picture(), nullptr);
            Trigger(Picture(), "mnuPicEnd");
            continue;
        }
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, std::string("ファイルが見つかりません。\rwall1") + c.Missing + "\r" + MakerLine(c.Maker));
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
    }
}

TEST_F(FollowTheCommandRoad, EveryResultAndHistoryOfTheWallOneAfterTheOther) {
    OpenWall();
    RunAnalyses();
    const NodalFile tmp = ReadTmpFile(Path(".tmp"));
    const NodalFile fem = ReadFemFile(Path(".fem"));
    const NodalFile cst = ReadCstFile(Path(".cst"));
    const GaussFile sre = ReadSreFile(Path(".sre"));
    const DisFile dis = ReadDisFile(Path(".dis"));
    ASSERT_EQ(tmp.NodeCount, kNodes);
    ASSERT_EQ(static_cast<int>(fem.Record.size()), fem.StepCount);
    ASSERT_EQ(static_cast<int>(sre.Record.size()), fem.StepCount);
    ASSERT_EQ(static_cast<int>(dis.Record.size()), fem.StepCount);

    // The temperature contour of the last step, chosen in the step window.
    Pic* pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    ASSERT_NE(pic, nullptr);
    pic->setGeometry(60, 40, 1000, 760);
    Settle();
    const QRect placed = pic->geometry();
    LastStep(pic);
    ASSERT_EQ(Data.DisplayStep, tmp.StepCount);
    {
        const auto [lo, hi] = TemperatureRange(tmp);
        const NodalRecord& r = tmp.Record.at(tmp.StepCount);
        int cells = 0;
        for (int e = 1; e <= kElements; ++e)
            cells += CheckCornerCells(
                *pic, e, [&](int n) -> std::optional<double> { return r.Temp.at(n - 1); }, lo, hi);
        EXPECT_EQ(cells, 4 * kElements);
    }

    // Each FEM picture by its command, the window left open; the step stays.
    pic = Show("mnuFEMThermalMesh", "ＦＥＭ温度解析（要素分割図）");
    ASSERT_NE(pic, nullptr);
    CheckMeshLines(pic, 0, 5300);
    pic = Show("mnuFEMStressDeformation", "ＦＥＭ応力解析（変形図）");
    ASSERT_NE(pic, nullptr);
    LastStep(pic);
    const int last = fem.StepCount;
    ASSERT_EQ(Data.DisplayStep, last);
    CheckDeformation(pic, dis, last);
    pic = Show("mnuFEMStressArrow", "ＦＥＭ応力解析　応力分布（矢印）");
    ASSERT_NE(pic, nullptr);
    CheckCrosses(pic, sre, last);
    pic = Show("mnuFEMStressColor", "ＦＥＭ応力解析　応力分布（色）");
    ASSERT_NE(pic, nullptr);
    CheckGaussCells(pic, sre, last);
    Shot(pic, "switch-1-stress-colour");
    pic = Show("mnuFEMStressCrackIndexContour", "ＦＥＭ応力解析　ひび割れ指数の分布");
    ASSERT_NE(pic, nullptr);
    Shot(pic, "switch-2-crack-index");
    {
        const NodalRecord& r = fem.Record.at(last);
        int cells = 0;
        for (int e = 1; e <= kElements; ++e)
            cells += CheckCornerCells(
                *pic, e, [&](int n) -> std::optional<double> { return r.CrackIndex.at(n - 1); }, 0, 5);
        EXPECT_EQ(cells, 4 * kElements);
    }
    pic = Show("mnuFEMStressMesh", "ＦＥＭ応力解析（要素分割図）");
    ASSERT_NE(pic, nullptr);
    CheckMeshLines(pic, 0, 5300);

    // The CP pictures: the section of both lifts, without the rock.
    pic = Show("mnuCPMStressMesh", "ＣＰ法応力解析（要素分割図）");
    ASSERT_NE(pic, nullptr);
    CheckMeshLines(pic, 0, 5300 - kSectionBase, kSectionBase);
    const int cpLast = cst.StepCount;
    Data.DisplayStep = cpLast;  // as the step window would give it
    double smallest = 100, largest = -100;
    for (const auto& [j, r] : cst.Record)
        for (double v : r.Stress) smallest = std::min(smallest, v), largest = std::max(largest, v);
    const double lo = smallest <= 0 ? 0 : std::floor(smallest / 10) * 10;
    const double hi = largest < 10 ? std::floor(largest + 1) : (std::floor(largest / 10) + 1) * 10;
    for (const char* item : {"mnuCPMStressContour", "mnuCPMStressCrackIndexContour"}) {
        const bool stress = std::string(item) == "mnuCPMStressContour";
        pic = Show(item, stress ? "ＣＰ法応力解析　応力分布（色）" : "ＣＰ法応力解析　ひび割れ指数の分布");
        ASSERT_NE(pic, nullptr);
        const NodalRecord& r = cst.Record.at(cpLast);
        int cells = 0;
        for (int e = 1; e <= pic->View().Mesh.ElementCount; ++e)
            cells += CheckCornerCells(
                *pic, e,
                [&](int n) -> std::optional<double> {
                    const std::vector<double>& v = stress ? r.Stress : r.CrackIndex;
                    if (n < 1 || n > static_cast<int>(v.size())) return std::nullopt;
                    return stress ? std::max(v[n - 1], 0.0) : v[n - 1];
                },
                stress ? lo : 0, stress ? hi : 5);
        EXPECT_EQ(cells, 4 * kSectionElements);
    }
    EXPECT_EQ(pic->geometry(), placed) << "one window all along, where the user put it";

    // The histories: two nodes picked once on the wall's mesh, then each
    // FEM quantity at them; on the CP section picked anew.
    Menu("mnuFEMThermalTimeHistory");
    frmTimeHistory* graph = Graph();
    ASSERT_NE(graph, nullptr);
    graph->resize(900, 640);
    Settle();
    PickTwoNodes(graph, {3000, 5300}, {0, 3500});
    ResultMesh wall;
    ASSERT_TRUE(LoadResultMesh(wall, MeshSource::ThermalDeck, Data, platform));
    const int top = NodeAt(wall, 3000, 5300), side = NodeAt(wall, 0, 3500);
    ASSERT_GT(top, 0);
    ASSERT_GT(side, 0);
    // A node not placed yet at a step has no value there (0).
    auto value = [](const std::vector<double>& v, int n, double none) {
        return n <= static_cast<int>(v.size()) ? v[n - 1] : none;
    };
    {
        const PlotSeries& s = graph->Series();
        ASSERT_EQ(s.PlotNodeCount, 2);
        EXPECT_EQ(s.PlotNode(1), std::min(top, side));
        EXPECT_EQ(s.PlotNode(2), std::max(top, side));
        ASSERT_EQ(s.StepCount, tmp.StepCount);
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i : {1, 2})
                EXPECT_EQ(s.PlotValue(j, i), value(tmp.Record.at(j).Temp, s.PlotNode(i), 0.0)) << j;
    }
    CheckGraph(graph);
    Shot(graph, "switch-3-temperature-history");
    struct Quantity {
        const char* Item;
        const char* Title;
        std::vector<double> NodalRecord::*Values;
        double None;  // before the node is placed: no stress, no crack (20)
    };
    const Quantity quantities[] = {
        {"mnuFEMStressTimeHistory", "応力（N/mm^2）", &NodalRecord::Stress, 0.0},
        {"mnuFEMTensileStrength", "引張強度（N/mm^2）", &NodalRecord::Strength, 0.0},
        {"mnuFEMStressCrackIndex", "ひび割れ指数", &NodalRecord::CrackIndex, 20.0},
    };
    for (const Quantity& q : quantities) {
        SCOPED_TRACE(q.Item);
        Menu(q.Item);
        ASSERT_EQ(Graph(), graph);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        const PlotSeries& s = graph->Series();
        ASSERT_EQ(s.PlotNodeCount, 2);
        EXPECT_EQ(s.PlotNode(1), std::min(top, side));
        EXPECT_EQ(s.PlotNode(2), std::max(top, side));
        EXPECT_EQ(graph->Axes().AxisYTitle, q.Title);
        ASSERT_EQ(s.StepCount, fem.StepCount);
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i : {1, 2})
                EXPECT_EQ(s.PlotValue(j, i), value(fem.Record.at(j).*q.Values, s.PlotNode(i), q.None))
                    << "record " << j << " node " << s.PlotNode(i);
        CheckGraph(graph);
    }
    Shot(graph, "switch-4-crack-index-history");

    Menu("mnuCPMStressCrackIndex");
    ASSERT_EQ(Graph(), graph);
    EXPECT_EQ(graph->Series().PlotNodeCount, 0) << "the section's nodes are picked anew";
    EXPECT_EQ(platform.OnlyMessage(), frmTimeHistory::NoNodesNotice);
    platform.Messages.clear();
    PickTwoNodes(graph, {3000, 5300 - kSectionBase}, {0, 3500 - kSectionBase});
    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    ASSERT_EQ(s.StepCount, cst.StepCount);
    for (int j = 1; j <= s.StepCount; ++j)
        for (int i : {1, 2}) EXPECT_EQ(s.PlotValue(j, i), value(cst.Record.at(j).CrackIndex, s.PlotNode(i), 0.0)) << j;
    CheckGraph(graph);
    for (const char* item : {"mnuCPMStressTimeHistory", "mnuCPMTensileStrength"}) {
        Menu(item);
        EXPECT_EQ(graph->Series().PlotNodeCount, 2) << item;
        CheckGraph(graph);
    }
    Shot(graph, "switch-5-cp-strength-history");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // Both windows are still the ones first opened.
    EXPECT_EQ(Picture(), pic);
    EXPECT_EQ(OtherWindows().size(), 2u);
}

// "材齢と温度の関係" after the thermal analysis, a band over the middle
// column in "出力節点設定", then "グラフ表示": every node of the column, the
// top of the wall included, follows its curve without turning round at every
// step, as the graph draws it from the result file.  With TSA_SHOTS set the
// graph is saved.
TEST_F(FollowTheCommandRoad, TheMiddleColumnsTemperaturesDoNotRingInTheirGraph) {
    OpenWall();
    Menu("mnuThermalCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    Menu("mnuFEMThermalTimeHistory");
    frmTimeHistory* graph = Graph();
    ASSERT_NE(graph, nullptr);
    graph->resize(900, 640);
    Settle();
    Trigger(graph, "mnuPlotNode");
    auto* picker = graph->findChild<frmNodeSelect*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    Settle();
    Band(picker->View(), kWidth / 2 - kColumn / 2, -100, kWidth / 2 + kColumn / 2, 5400);
    Trigger(picker, "mnuDrawGraph1");
    Shot(graph, "wall1-middle-column-temperature-history");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

    const PlotSeries& s = graph->Series();
    EXPECT_EQ(s.PlotNodeCount, static_cast<int>(std::size(kRows)));
    for (int i = 1; i <= s.PlotNodeCount; ++i) {
        // A node of lift 2 shows 0 until its placing.
        std::vector<std::vector<double>> history;
        for (int j = 1; j <= s.StepCount; ++j)
            if (s.PlotValue(j, i) != 0 || !history.empty()) history.push_back({s.PlotValue(j, i)});
        const Ringing ringing = LargestRinging(history);
        EXPECT_LE(ringing.Swing, 0.2) << "node " << s.PlotNode(i) << ": " << ringing.Differences[0] << ", "
                                      << ringing.Differences[1] << ", " << ringing.Differences[2] << " °C";
    }
    CheckGraph(graph);
}

TEST_F(FollowTheCommandRoad, TheWrongWayRoundGetsOneClearMessageOrJustWorks) {
    // A result before the project is named, the dialog cancelled: one
    // message, no window; the analyses before the data are saved say so.
    platform.CancelFile();
    main->MenuItem("mnuFEMStressColor")->trigger();
    Settle();
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    EXPECT_TRUE(OtherWindows().empty());
    platform.Messages.clear();

    OpenWall();
    Menu("mnuFEMCalcStart");  // before the thermal analysis
    EXPECT_EQ(platform.OnlyMessage(), "ファイルが見つかりません。\rwall1.del\r" + MakerLine(kThermal));
    platform.Messages.clear();
    Menu("mnuThermalCalcStart");
    Menu("mnuFEMCalcStart");
    ASSERT_EQ(platform.MessageTexts(), (std::vector<std::string>{"計算終了", "計算終了"}));
    platform.Messages.clear();

    // A picture with its step window open and an all-period choice made,
    // then the same command again, then another: the first only comes
    // forward; the second closes the step window and the choice.
    Pic* pic = Show("mnuFEMStressColor", "ＦＥＭ応力解析　応力分布（色）");
    ASSERT_NE(pic, nullptr);
    pic->resize(900, 640);
    Trigger(pic, "mnuStepSelect");
    QPointer<QWidget> list = pic->findChild<QWidget*>("frmStepSelect");
    ASSERT_TRUE(list);
    const int drawings = pic->DrawingCount();
    Menu("mnuFEMStressColor");
    EXPECT_EQ(pic->DrawingCount(), drawings);
    EXPECT_TRUE(list);
    Trigger(pic, "mnuStepMaxStress");
    Menu("mnuFEMStressCrackIndexContour");
    EXPECT_FALSE(list) << "the stress steps' window went with the stresses";
    EXPECT_TRUE(Data.MaxViewKind.empty());
    EXPECT_EQ(pic->LoadedMode(), "FEMCrackIndex");

    // A history command while the picture is open, and a picture command
    // while the picker is open with a band in it: each window goes its way.
    Menu("mnuFEMStressTimeHistory");
    frmTimeHistory* graph = Graph();
    ASSERT_NE(graph, nullptr);
    Trigger(graph, "mnuPlotNode");
    QPointer<frmNodeSelect> picker = graph->findChild<frmNodeSelect*>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    BandAround(picker->View(), 3000, 5300);
    Menu("mnuFEMThermalMesh");
    EXPECT_EQ(pic->LoadedMode(), "FEMThermalMesh");
    ASSERT_TRUE(picker);
    // Cancelled midway: the picker's "終了" draws nothing; the CP history
    // before a CP section says what to do and leaves the graph as it was.
    Trigger(picker, "mnuEnd");
    EXPECT_FALSE(picker);
    Menu("mnuCPMStressTimeHistory");
    EXPECT_EQ(platform.OnlyMessage(), "ファイルが見つかりません。\rwall1.cm\r" + MakerLine(kSection));
    EXPECT_EQ(graph->Loaded().HistoryMode, "FEMStress");
    platform.Messages.clear();
    // The export cancelled: its one message.
    platform.CancelFile();
    Trigger(graph, "mnuFileWrite");
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    platform.Messages.clear();
    // An element range cancelled at its first question: nothing changes,
    // and the next command reloads as ever.
    platform.AnswerInput("");
    Trigger(pic, "mnuInputElementNo");
    Menu("mnuFEMStressDeformation");
    EXPECT_EQ(pic->LoadedMode(), "FEMStressDeformation");
    EXPECT_EQ(pic->View().Mesh.FirstDrawElement, 1);
    EXPECT_EQ(pic->View().Mesh.LastDrawElement, kElements);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(OtherWindows().size(), 2u);
}

// A re-run with the crack-index contour, its list of minima and a
// temperature history open: all three show the new run without a window
// closed, in the files' numbers and in pixels.  The same command again
// then only comes forward, unless a file changed since.
// The initial temperatures checked in a spreadsheet and saved there with a
// typo: the saving names the file, the line and the field, and writes nothing.
TEST_F(FollowTheCommandRoad, AHandEditedInitialTemperatureOfLettersIsNamedNotSaved) {
    OpenWall();
    TypoInInitialTemperatures();
    const std::string deck = Bytes(Path(".dat"));

    Menu("mnuSaveTempDat");
    ASSERT_EQ(platform.Messages.size(), 1u);
    const ShownMessage& told = platform.Messages[0];
    EXPECT_EQ(told.Text, "温度解析デ－タを保存できません。\r"
                         "wall1.ini の 3 行目「初期温度」が「abc」です。数値でなければなりません。"
                         "「初期温度・温度固定境界」を入力し直してください。");
    ShotWithMessage(main.get(), told.Text, told.Icon, told.Title, "hand-edited-ini-refused");
    EXPECT_EQ(Bytes(Path(".dat")), deck);
}

TEST_F(FollowTheCommandRoad, ARerunShowsInEveryOpenWindowWithoutClosingOne) {
    OpenWall();
    Menu("mnuThermalCalcStart");
    Menu("mnuFEMCalcStart");
    ASSERT_EQ(platform.MessageTexts(), (std::vector<std::string>{"計算終了", "計算終了"}));
    platform.Messages.clear();

    QPointer<Pic> pic = Show("mnuFEMStressCrackIndexContour", "ＦＥＭ応力解析　ひび割れ指数の分布");
    ASSERT_TRUE(pic);
    pic->setGeometry(40, 40, 900, 640);
    Settle();
    Trigger(pic, "mnuStepMinCrackIndex");
    QPointer<frmMaxList> list = pic->findChild<frmMaxList*>();
    ASSERT_TRUE(list);
    list->move(960, 40);
    list->cmdDraw_Click();
    Settle();
    EXPECT_EQ(list->windowTitle().toStdString(), "全期間を通じての最小ひび割れ指数 - wall1");

    Menu("mnuFEMThermalTimeHistory");
    QPointer<frmTimeHistory> graph = Graph();
    ASSERT_TRUE(graph);
    graph->resize(900, 640);
    Settle();
    PickTwoNodes(graph, {3000, 5300}, {0, 3500});
    ASSERT_EQ(graph->Series().PlotNodeCount, 2);
    EXPECT_EQ(graph->windowTitle().toStdString(), "ＦＥＭ温度解析　材齢と温度の関係 - wall1");

    // What the three show is the files' run.
    const int middle = SmallestAt(ReadMinCrackIndex(Path(".fmx")));
    auto check = [&](const char* run) -> std::vector<double> {
        SCOPED_TRACE(run);
        const std::vector<double> minimum = ReadMinCrackIndex(Path(".fmx"));
        const int marked = SmallestAt(minimum);
        EXPECT_EQ(list->Content().MarkedRow, marked);
        EXPECT_EQ(list->Grid()->currentIndex().row(), marked - 1);
        char text[32];
        for (int n : {1, marked, static_cast<int>(minimum.size())}) {
            std::snprintf(text, sizeof text, "%.2f", minimum[n - 1]);
            EXPECT_EQ(MaxListCell(pic->View(), n, 3), text) << "node " << n;
        }
        list->cmdDraw_Click();
        int cells = 0;
        for (int e = 1; e <= kElements; ++e)
            cells += CheckCornerCells(
                *pic, e, [&](int n) -> std::optional<double> { return minimum.at(n - 1); }, 0, 5);
        EXPECT_EQ(cells, 4 * kElements);
        const NodalFile tmp = ReadTmpFile(Path(".tmp"));
        const PlotSeries& s = graph->Series();
        EXPECT_EQ(s.PlotNodeCount, 2);
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i = 1; i <= s.PlotNodeCount; ++i) {
                const std::vector<double>& t = tmp.Record.at(j).Temp;
                const int n = s.PlotNode(i);
                EXPECT_EQ(s.PlotValue(j, i), n <= static_cast<int>(t.size()) ? t[n - 1] : 0.0) << j;
            }
        CheckGraph(graph);
        return minimum;
    };
    const std::vector<double> before = check("the first run");
    Shot(list, "min-crack-list-before-rerun");
    Shot(pic, "min-crack-picture-before-rerun");

    // The concrete conducts heat better (材料特性値 2.7 -> 5.0 in its work
    // file, as the material window writes it), saved and run again.
    std::string mat = Bytes(Path(".mat"));
    for (std::size_t at = mat.find(" 2.7 "); at != std::string::npos; at = mat.find(" 2.7 ", at))
        mat.replace(at, 5, " 5.0 ");
    std::ofstream(Path(".mat"), std::ios::binary) << mat;
    const std::string fmxBefore = Bytes(Path(".fmx"));
    // The deck saved: the open stress picture and temperature history show
    // the earlier inputs' run, and say what makes theirs anew.
    Menu("mnuSaveTempDat");
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{SavedAnewMessage("wall1.fem", {kThermal, kStress}),
                                                                 SavedAnewMessage("wall1.tmp", kThermal)}));
    if (!platform.Messages.empty()) {
        const ShownMessage& told = platform.Messages[0];
        ShotWithMessage(pic, told.Text, told.Icon, told.Title, "stress-picture-deck-saved-anew-message");
    }
    platform.Messages.clear();
    ASSERT_TRUE(pic);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(pic->ShowsEarlierRun());
    EXPECT_TRUE(graph->ShowsEarlierRun());
    // The temperatures run again: today's in the history; the stresses still
    // those of the earlier temperatures.
    Menu("mnuThermalCalcStart");
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"計算終了", SavedAnewMessage("wall1.fem", kStress)}));
    platform.Messages.clear();
    ASSERT_TRUE(pic);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(pic->ShowsEarlierRun());
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ応力解析　ひび割れ指数の分布 - wall1（前回の計算結果）");
    EXPECT_FALSE(graph->ShowsEarlierRun());
    ShotWithCaption(pic, "stress-picture-marked-after-thermal-run-again");
    Menu("mnuFEMCalcStart");
    ASSERT_EQ(platform.MessageTexts(), (std::vector<std::string>{"計算終了"}));
    platform.Messages.clear();

    ASSERT_TRUE(pic);
    ASSERT_TRUE(list);
    ASSERT_TRUE(graph);
    EXPECT_EQ(Picture(), pic.data());
    EXPECT_EQ(Graph(), graph.data());
    EXPECT_FALSE(pic->ShowsEarlierRun());
    const std::vector<double> after = check("the second run");
    EXPECT_NE(after, before) << "the run changed the numbers";
    EXPECT_NE(after[middle - 1], before[middle - 1]);
    EXPECT_EQ(Data.MaxViewKind, "Crack") << "the all-period view stays";
    Shot(list, "min-crack-list-after-rerun");
    Shot(pic, "min-crack-picture-after-rerun");

    // Nothing changed since: the command only brings the window forward.
    const int drawings = pic->DrawingCount();
    Menu("mnuFEMStressCrackIndexContour");
    EXPECT_EQ(pic->DrawingCount(), drawings);
    EXPECT_TRUE(platform.Messages.empty());
    // The first run's extremes put back in the file's place: the same
    // command reads them, and the list follows.
    {
        std::ofstream(Path(".fmx.old"), std::ios::binary) << fmxBefore;
        fs::rename(Path(".fmx.old"), Path(".fmx"));
    }
    Menu("mnuFEMStressCrackIndexContour");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Content().MarkedRow, SmallestAt(before));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", before[middle - 1]);
    EXPECT_EQ(MaxListCell(pic->View(), middle, 3), text);
}

// New restraint coefficients and a CP re-run with the CP crack-index
// contour, its list of minima and a CP history open: all three show the new
// run's numbers without a window closed, in the files' numbers and in
// pixels; the caption says nothing of an earlier run.
TEST_F(FollowTheCommandRoad, ACPRerunShowsInEveryOpenCPWindowWithoutClosingOne) {
    OpenWall();
    RunAnalyses();
    OpenCPWindows();
    const std::vector<double> before = CheckCPWindows("the charts' coefficients");
    const NodalFile cstBefore = ReadCstFile(Path(".cst"));
    Shot(list_, "cp-min-crack-list-before-rerun");
    Shot(pic_, "cp-min-crack-picture-before-rerun");

    // Each lift restrained less than the charts give, typed in the window.
    RestrainTyped({{"0.2", "0.1", "0.1"}, {"0.3", "0.2", "0.2"}});
    RunCP();
    const std::vector<double> after = CheckCPWindows("the typed coefficients");
    EXPECT_NE(after, before) << "the run changed the numbers";
    EXPECT_NE(ReadCstFile(Path(".cst")).Record.at(cstBefore.StepCount).CrackIndex,
              cstBefore.Record.at(cstBefore.StepCount).CrackIndex);
    EXPECT_EQ(Data.MaxViewKind, "Crack") << "the all-period view stays";
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    Shot(list_, "cp-min-crack-list-after-rerun");
    Shot(pic_, "cp-min-crack-picture-after-rerun");
    Shot(graph_, "cp-crack-index-history-after-rerun");
}

// The section cut out again after a thermal re-run, the CP windows open:
// the same band gives the same section, and the windows follow it and then
// the CP run on its new temperatures.  Another band gives another section,
// on which the CP results no longer lie: that is said once, every CP window
// says that it shows the earlier run and stays on it (no node of the old
// section is picked on the new one), until the CP run on the new section,
// which they all follow.
TEST_F(FollowTheCommandRoad, TheSectionCutOutAgainShowsInTheOpenCPWindows) {
    OpenWall();
    RunAnalyses();
    OpenCPWindows();
    const std::vector<double> before = CheckCPWindows("the first cut");
    const int top = graph_->Series().PlotNode(2), joint = graph_->Series().PlotNode(1);
    ASSERT_EQ(top, 7 * 17 + 9) << "the top middle of the section of both lifts";
    ASSERT_EQ(joint, 4 * 17 + 1) << "the left end of the lifts' joint";

    std::string mat = Bytes(Path(".mat"));
    for (std::size_t at = mat.find(" 2.7 "); at != std::string::npos; at = mat.find(" 2.7 ", at))
        mat.replace(at, 5, " 5.0 ");
    std::ofstream(Path(".mat"), std::ios::binary) << mat;
    // The deck saved: the CP windows show a run of the earlier temperatures,
    // and name, once for both, what makes theirs anew in its order.
    Menu("mnuSaveTempDat");
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{SavedAnewMessage("wall1.cst", {kThermal, kSection, kStrengths, kRestraints, kCP})});
    if (!platform.Messages.empty()) {
        const ShownMessage& told = platform.Messages[0];
        ShotWithMessage(pic_, told.Text, told.Icon, told.Title, "cp-picture-deck-saved-anew-message");
    }
    platform.Messages.clear();
    EXPECT_EQ(CheckCPWindows("the deck saved anew", true), before);
    Menu("mnuThermalCalcStart");
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{"計算終了", SavedAnewMessage("wall1.cst", {kSection, kStrengths, kRestraints, kCP})}));
    platform.Messages.clear();
    EXPECT_EQ(CheckCPWindows("the temperatures run again", true), before);

    // The same band: the section of the new temperatures; the CP files are
    // still the first run's, which the windows keep showing as such.
    CutOutSection(-100, 1900, kWidth + 100, 5400);
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{SavedAnewMessage("wall1.cst", {kStrengths, kRestraints, kCP})});
    platform.Messages.clear();
    EXPECT_EQ(CheckCPWindows("the same section cut again", true), before);
    GiveStrengths();
    RestrainFromCharts();
    RunCP();
    const std::vector<double> after = CheckCPWindows("the CP run on the new temperatures");
    EXPECT_NE(after, before);

    // Another band, with the picker open: the section of lift 1 alone.
    Trigger(graph_, "mnuPlotNode");
    QPointer<frmNodeSelect> picker = graph_->findChild<frmNodeSelect*>();
    ASSERT_TRUE(picker);
    const int sectionNodes = picker->Mesh().NodeCount;
    ASSERT_EQ(sectionNodes, 17 * 8);
    CutOutSection(-100, 1900, kWidth + 100, 3600);
    ASSERT_EQ(platform.Messages.size(), 1u) << "said once: " << ::testing::PrintToString(platform.MessageTexts());
    const std::string said = platform.Messages[0].Text;
    EXPECT_NE(said.find(Path(".cst")), std::string::npos) << said;
    EXPECT_NE(said.find("別のモデルの結果ファイル"), std::string::npos) << said;
    platform.Messages.clear();
    EXPECT_EQ(CheckCPWindows("the earlier section's run", true), after);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->Mesh().NodeCount, sectionNodes) << "the picker stays on the graph's section";
    EXPECT_EQ(graph_->Series().PlotNode(2), top);
    Shot(pic_, "cp-crack-index-picture-after-another-section");
    Shot(graph_, "cp-crack-index-history-after-another-section");
    // A picker opened anew would pick on the new section for the old
    // section's numbers: it says so and does not open.
    Trigger(picker, "mnuEnd");
    Settle();
    EXPECT_FALSE(graph_->findChild<frmNodeSelect*>());
    Trigger(graph_, "mnuPlotNode");
    EXPECT_EQ(platform.OnlyMessage(), said);
    EXPECT_FALSE(graph_->findChild<frmNodeSelect*>());
    platform.Messages.clear();

    // The CP run on the new section: every window follows it, the graph at
    // the node the new section still has.
    GiveStrengths();
    RestrainFromCharts(1);
    RunCP();
    CheckCPWindows("the CP run on the section of lift 1");
    EXPECT_EQ(pic_->View().Mesh.NodeCount, 17 * 5);
    ASSERT_EQ(graph_->Series().PlotNodeCount, 1);
    EXPECT_EQ(graph_->Series().PlotNode(1), joint);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// File Open with windows of the wall open: a window of input says first
// which to finish, and nothing typed for the wall reaches the other
// project; then the other project opens with no window of the wall left.
// File New the same.
TEST_F(FollowTheCommandRoad, AnotherProjectOpensWithNoWindowOfThePreviousOne) {
    // The other project: the wall's files under another name.
    const fs::path other = folder_.Path() / "other";
    fs::create_directory(other);
    CopyWallExample(other, "wall2");
    auto otherPath = [&](const char* extension) { return (other / "wall2").string() + extension; };

    OpenWall();
    Menu("mnuThermalCalcStart");
    platform.Messages.clear();
    Pic* pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    ASSERT_NE(pic, nullptr);
    pic->setGeometry(40, 60, 700, 520);
    LastStep(pic);
    Trigger(pic, "mnuStepSelect");
    Menu("mnuFEMThermalTimeHistory");
    ASSERT_NE(Graph(), nullptr);
    Graph()->setGeometry(760, 60, 600, 420);
    Settle();
    PickTwoNodes(Graph(), {3000, 5300}, {0, 3500});
    Trigger(Graph(), "mnuPlotNode");

    // The thermal materials: every element picked, the dialog filled in,
    // not yet confirmed.
    Menu("mnuMaterial");
    auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
    ASSERT_NE(boundary, nullptr);
    boundary->setGeometry(120, 200, 640, 560);
    ASSERT_TRUE(Activate(boundary));
    Settle();
    Band(boundary->View(), -100, -100, kWidth + 100, 5400);
    boundary->BuildPopup()->findChild<QAction*>("mnuMaterial")->trigger();
    auto* dialog = main->Windows().Find<frmMaterialInput>("frmMaterialInput");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Activate(dialog));
    Fill(Control<QLineEdit>(dialog, "txtProperty_0"), "1.9");
    Fill(Control<QLineEdit>(dialog, "txtProperty_1"), "2350");
    Fill(Control<QLineEdit>(dialog, "txtProperty_2"), "1.05");
    Settle();
    platform.Messages.clear();
    const std::string wallMat = Bytes(Path(".mat")), otherMat = Bytes(otherPath(".mat"));

    // "開く": one message naming the two windows of input, no dialog, and
    // the wall still the project.
    const std::size_t dialogs = platform.FileDialogs.size();
    platform.AnswerFile(otherPath(".dat"));
    Menu("mnuFileOpen");
    ASSERT_EQ(platform.Messages.size(), 1u);
    const std::string said = platform.Messages[0].Text;
    EXPECT_EQ(said.rfind("次の画面が開いています。\r", 0), 0u) << said;
    EXPECT_NE(said.find("「" + boundary->windowTitle().toStdString() + "」"), std::string::npos) << said;
    EXPECT_NE(said.find("「" + dialog->windowTitle().toStdString() + "」"), std::string::npos) << said;
    EXPECT_EQ(said.find("Pic"), std::string::npos) << "the pictures close by themselves";
    EXPECT_EQ(platform.FileDialogs.size(), dialogs);
    EXPECT_EQ(Data.ProjectBase, Path(""));
    platform.Messages.clear();

    // The dialog's OK and the window's "終了" write the wall's file, not
    // the other's.
    Click(Control<QPushButton>(dialog, "cmdOK"));
    Settle();
    ASSERT_TRUE(Activate(boundary));
    boundary->findChild<QAction*>("MeshEnd")->trigger();
    Settle();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_FALSE(main->Windows().IsOpen("frmBoundary"));
    EXPECT_NE(Bytes(Path(".mat")), wallMat) << "the wall's materials stored";
    EXPECT_NE(Bytes(Path(".mat")).find(" 1.9 "), std::string::npos);
    EXPECT_EQ(Bytes(otherPath(".mat")), otherMat) << "nothing of the wall in the other project";

    // Now it opens: no window of the wall stays, the captions say whose.
    Menu("mnuFileOpen");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Data.ProjectBase, otherPath(""));
    EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_EQ(Graph(), nullptr);
    EXPECT_EQ(main->windowTitle().toStdString(), "温度応力解析プログラム - wall2");
    EXPECT_EQ(Bytes(otherPath(".mat")), otherMat);
    Shot(main.get(), "main-window-after-opening-another-project");

    // The other project's windows name it; File New closes them too.
    pic = Show("mnuFEMThermalMesh", "ＦＥＭ温度解析（要素分割図）");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析（要素分割図） - wall2");
    platform.AnswerFile((folder_.Path() / "new3.dat").string());
    Menu("mnuFileNew");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Data.ProjectBase, (folder_.Path() / "new3").string());
    EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
}

}  // namespace

namespace {

// A file cut at the line end nearest `fraction` of its length.
void CutFile(const std::string& path, double fraction) {
    const std::string text = Bytes(path);
    const std::size_t at = text.rfind("\r\n", static_cast<std::size_t>(static_cast<double>(text.size()) * fraction));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, at + 2);
}

// The contour of the wall at a late step, reversed and monochrome: another
// project, opened or new, starts at no step of the wall's run, in the plain
// colours, as after the window's own 終了.
TEST_F(FollowTheCommandRoad, AnotherProjectStartsAtItsOwnStep) {
    const fs::path other = folder_.Path() / "other";
    fs::create_directory(other);
    CopyWallExample(other, "wall2");
    const struct {
        const char* Command;
        std::string File;
    } cases[] = {
        {"mnuFileOpen", (other / "wall2.dat").string()},
        {"mnuFileNew", (folder_.Path() / "new4.dat").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        OpenWall();
        Menu("mnuThermalCalcStart");
        platform.Messages.clear();
        Pic* pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
        ASSERT_NE(pic, nullptr);
        LastStep(pic);
        Trigger(pic, "mnuReverse");
        ASSERT_EQ(Data.DisplayStep, 94);
        ASSERT_TRUE(Data.ReverseColor);
        platform.AnswerFile(c.File);
        Menu(c.Command);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_EQ(Data.DisplayStep, 0);
        EXPECT_FALSE(Data.ReverseColor);
        EXPECT_FALSE(Data.Monochrome);
    }
}

// A graph with two nodes of the wall switched to the CP section's results,
// on which they are no nodes: said once, naming 出力節点設定, and nothing
// drawn; the switch back to a graph of the wall's mesh without nodes is
// quiet, as a new graph is.
TEST_F(FollowTheCommandRoad, AHistoryWithoutNodesForItsResultsSaysSo) {
    OpenWall();
    RunAnalyses();
    Menu("mnuFEMThermalTimeHistory");
    QPointer<frmTimeHistory> graph = Graph();
    ASSERT_TRUE(graph);
    graph->resize(900, 640);
    Settle();
    PickTwoNodes(graph, {3000, 5300}, {0, 3500});
    ASSERT_EQ(graph->Series().PlotNodeCount, 2);
    platform.Messages.clear();
    Menu("mnuCPMStressTimeHistory");
    ASSERT_EQ(Graph(), graph.data());
    EXPECT_EQ(platform.OnlyMessage(), frmTimeHistory::NoNodesNotice);
    EXPECT_EQ(graph->Series().PlotNodeCount, 0);
    platform.Messages.clear();
    Menu("mnuFEMThermalTimeHistory");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// A disk that fills up under an analysis, a file that cannot be put in its
// place when the deck is saved: the report, then one line in words, and
// the files as they were before.
TEST_F(FollowTheCommandRoad, AWriteThatFailsSaysWhatHappenedAndKeepsTheFiles) {
    OpenWall();
    RunThermalAndStress();
    const struct {
        const char* Command;
        const char* File;
        bool DiskFull;  // otherwise a folder where the file is written aside
        int Number;
        const char* Description;
    } cases[] = {
        {"mnuFEMCalcStart", ".fmx", true, Err::DiskFull, "Disk full"},
        {"mnuThermalCalcStart", ".tmp", true, Err::DiskFull, "Disk full"},
        {"mnuSaveTempDat", ".dat", false, Err::PathFileAccess, "Path/File access error"},
    };
    std::string diskFull;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const std::string before = Bytes(Path(c.File)), aside = Path(c.File) + ".part";
        if (c.DiskFull)
            fs::create_symlink("/dev/full", aside);
        else
            fs::create_directory(aside);
        platform.Messages.clear();
        Menu(c.Command);
        const std::string said = platform.OnlyMessage();
        EXPECT_EQ(said, "Error Number =  " + std::to_string(c.Number) + "\r" + c.Description + "\rwall1" + c.File +
                            "\r" + WriteFailureText(c.Number));
        EXPECT_EQ(Bytes(Path(c.File)), before) << "the file as it was";
        if (c.DiskFull && diskFull.empty()) diskFull = said;
        fs::remove(aside);
    }
    EXPECT_NE(WriteFailureText(Err::DiskFull).find("空き容量"), std::string::npos);
    if (std::getenv("TSA_SHOTS")) {
        std::unique_ptr<QMessageBox> box(NewMessageBox(diskFull, MsgIcon::Exclamation, "", nullptr));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        Shot(box.get(), "disk-full-message");
    }
}

// The temperatures removed under an open contour and an open history, and
// the deck saved: both windows read again, and the one missing file is told
// once, with the command that makes it; both say they show the earlier run.
TEST_F(FollowTheCommandRoad, AResultFileRemovedUnderOpenWindowsIsToldOnce) {
    OpenWall();
    Menu("mnuThermalCalcStart");
    platform.Messages.clear();
    QPointer<Pic> pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    Menu("mnuFEMThermalTimeHistory");
    QPointer<frmTimeHistory> graph = Graph();
    ASSERT_TRUE(pic);
    ASSERT_TRUE(graph);
    fs::remove(Path(".tmp"));
    Menu("mnuSaveTempDat");
    const std::string missing = "ファイルが見つかりません。\rwall1.tmp\r" + MakerLine(kThermal);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{missing});
    ASSERT_TRUE(pic);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(pic->ShowsEarlierRun());
    EXPECT_TRUE(graph->ShowsEarlierRun());
    for (const char* item : {"mnuFEMThermalContour", "mnuFEMThermalTimeHistory"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        Menu(item);
        EXPECT_EQ(platform.OnlyMessage(), missing);
    }
}

// A file a window needs, refused when the window opens it: one message
// naming it, no window, and the command that would open the window anew
// gives the same one message and opens nothing either.
TEST_F(FollowTheCommandRoad, ARefusedFileOpensNoWindowAndIsToldOnce) {
    OpenWall();
    RunAnalyses();
    const struct {
        const char* File;
        double Kept;
        const char* Command;  // opens the window
        const char* Item;     // of the window, opens the one that needs the file
        const char* Opened;   // that one's objectName
    } cases[] = {
        {".stp", 0.5, "mnuFEMThermalContour", "mnuStepSelect", "frmStepSelect"},
        {".csp", 0.5, "mnuCPMStressContour", "mnuStepSelect", "frmStepSelect"},
        {".cm", 2.0 / 3, "mnuCPMStressTimeHistory", "mnuPlotNode", "frmNodeSelect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        platform.Messages.clear();
        Menu(c.Command);
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        QWidget* window = Picture() ? static_cast<QWidget*>(Picture()) : Graph();
        ASSERT_NE(window, nullptr);
        const std::string whole = Bytes(Path(c.File));
        CutFile(Path(c.File), c.Kept);
        Trigger(window, c.Item);
        ASSERT_EQ(platform.Messages.size(), 1u) << ::testing::PrintToString(platform.MessageTexts());
        EXPECT_NE(platform.Messages[0].Text.find(std::string("wall1") + c.File), std::string::npos)
            << platform.Messages[0].Text;
        EXPECT_EQ(window->findChild<QWidget*>(c.Opened), nullptr) << "a window on a refused file";
        const std::string said = platform.Messages[0].Text;
        window->close();
        Settle();
        platform.Messages.clear();
        Menu(c.Command);
        EXPECT_EQ(platform.OnlyMessage(), said);
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
        std::ofstream(Path(c.File), std::ios::binary | std::ios::trunc) << whole;
    }
}

// "解析ステップ" → "普通" → "O K", then "温度解析デ－タの保存": the wall's
// schedule saved anew with fewer, longer steps, nothing run on it.
class ScheduleSavedAnew : public FollowTheCommandRoad {
protected:
    void Press(const char* window, const char* button) {
        QWidget* shown = main->Windows().Find(window);
        ASSERT_NE(shown, nullptr) << window << " " << ::testing::PrintToString(platform.MessageTexts());
        ASSERT_TRUE(Activate(shown));
        Click(Control<QPushButton>(shown, button));
        Settle();
    }
    void SaveOrdinarySteps() {
        Menu("mnuStep");
        Press("frmStep", "cmdAuto_0");
        Press("frmStepList", "cndOK");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        // The steps the later inputs are laid on: each gone through as it stands.
        Menu("mnuAmbient");
        auto* places = Control<QComboBox>(main->Windows().Find("frmAmbient"), "cboPlace");
        const int tokyo = places->findText(QString::fromUtf8("東京"));
        places->setCurrentIndex(tokyo);
        emit places->activated(tokyo);
        Press("frmAmbient", "cmdOK");
        Press("frmAmbientList", "cmdOK");
        Menu("mnuThermalConductivity");
        for (const char* next : {"mnuNextLift1", "mnuNextLift2"}) {
            QWidget* boundary = main->Windows().Find("frmConductivity");
            ASSERT_NE(boundary, nullptr) << next;
            boundary->findChild<QAction*>(next)->trigger();
            Settle();
        }
        Menu("mnuTemperatureRise");
        Press("frmTempRiseList", "cmdOK");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        Menu("mnuSaveTempDat");
    }

    // The graph's curves are those of the file's run, at every step.
    static void CheckCurvesOf(const frmTimeHistory* graph, const NodalFile& file, bool temperature) {
        const PlotSeries& s = graph->Series();
        ASSERT_EQ(s.StepCount, file.StepCount);
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i = 1; i <= s.PlotNodeCount; ++i) {
                const NodalRecord& r = file.Record.at(j);
                const std::vector<double>& v = temperature ? r.Temp : r.Stress;
                const int n = s.PlotNode(i);
                ASSERT_EQ(s.PlotValue(j, i), n <= static_cast<int>(v.size()) ? v[n - 1] : 0.0) << j;
            }
    }

    // The schedule's work files edited as their windows write them, then
    // "温度解析デ－タの保存".
    void Replace(const char* extension, const std::string& from, const std::string& to) {
        std::string text = Bytes(Path(extension));
        std::size_t found = 0;
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
            ++found;
        }
        EXPECT_GT(found, 0u) << from << " in " << extension;
        std::ofstream(Path(extension), std::ios::binary | std::ios::trunc) << text;
    }
    // Every placing and the end a month later (the lift dialog's ".lf2" and
    // ".wk4", the step window's end ".wk9"), the same hours.
    void AMonthLater() {
        for (const WallTextEdit& edit : kWallAMonthLater) Replace(edit.File, edit.From, edit.To);
    }
    // Every hour of the step table ".wk5" 0.4 % longer, as many steps.
    void EveryHourLonger() {
        std::string wk5 = Bytes(Path(".wk5")), longer;
        const int lifts = 2;
        int line = 0;
        for (std::size_t at = 0; at < wk5.size(); ++line) {
            const std::size_t end = wk5.find("\r\n", at);
            std::string text = wk5.substr(at, end - at);
            if (line >= 2 + lifts)
                text = FieldLine().Field(std::round(std::stod(text) * 100.4) / 100, "##0.00", 5).Str();
            longer += text + "\r\n";
            at = end + 2;
        }
        ASSERT_EQ(line, 2 + lifts + 95);
        std::ofstream(Path(".wk5"), std::ios::binary | std::ios::trunc) << longer;
    }
    std::map<std::string, std::string> ScheduleWorkFiles() const {
        std::map<std::string, std::string> files;
        for (const char* e : {".lf2", ".wk4", ".wk5", ".wk9"}) files[e] = Bytes(Path(e));
        return files;
    }
    void PutBack(const std::map<std::string, std::string>& files) {
        for (const auto& [extension, text] : files)
            std::ofstream(Path(extension.c_str()), std::ios::binary | std::ios::trunc) << text;
    }
};



// The open contour stays on the run it shows and says so; neither its step
// window nor any result command shows a record of that run under the new
// steps, each saying once why; the meshes still show.  The thermal run on
// the new steps mends the thermal pictures, the stress run the stress ones.
TEST_F(ScheduleSavedAnew, NoRecordOfTheEarlierRunShowsUnderTheNewSteps) {
    OpenWall();
    RunThermalAndStress();
    QPointer<Pic> pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    ASSERT_TRUE(pic);
    pic->resize(900, 640);
    LastStep(pic);
    ASSERT_EQ(Data.DisplayStep, 94);

    SaveOrdinarySteps();
    ASSERT_NE(Bytes(Path(".stp")).find("\r\n   43\r\n"), std::string::npos) << "fewer steps saved";
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{SavedAnewMessage("wall1.tmp", kThermal)});
    platform.Messages.clear();
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->ShowsEarlierRun());
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - wall1（前回の計算結果）");
    Shot(pic, "result-window-after-schedule-saved-anew");
    if (std::getenv("TSA_SHOTS")) {
        std::unique_ptr<QMessageBox> box(
            NewMessageBox(SavedAnewMessage("wall1.tmp", kThermal), MsgIcon::Exclamation, "解析結果", nullptr));
        Shot(box.get(), "schedule-saved-anew-message");
    }

    Trigger(pic, "mnuStepSelect");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.tmp", kThermal));
    EXPECT_EQ(pic->findChild<QWidget*>("frmStepSelect"), nullptr);
    platform.Messages.clear();
    // Nor the extremes of the earlier run: the view stays the step's.
    Trigger(pic, "mnuStepMaxTemp");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.tmp", kThermal));
    EXPECT_EQ(pic->findChild<QWidget*>("frmMaxList"), nullptr);
    EXPECT_EQ(Data.MaxViewKind, "");
    EXPECT_TRUE(pic->ShowsEarlierRun());
    platform.Messages.clear();
    // Nor goes its picture to the clipboard, where no caption marks it.
    platform.Clipboard.reset();
    Trigger(pic, "mnuClipBoard");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.tmp", kThermal));
    EXPECT_FALSE(platform.Clipboard);
    platform.Messages.clear();
    Trigger(pic, "mnuPicEnd");

    struct Case {
        const char* Item;
        const char* File;  // of the earlier run; none: the mesh, which shows
        std::vector<const char*> Makers;
    };
    // The stresses are made anew after the temperatures they rest on.
    const Case cases[] = {
        {"mnuFEMThermalContour", "wall1.tmp", {kThermal}},
        {"mnuFEMStressColor", "wall1.sre", {kThermal, kStress}},
        {"mnuFEMStressArrow", "wall1.sre", {kThermal, kStress}},
        {"mnuFEMStressDeformation", "wall1.dis", {kThermal, kStress}},
        {"mnuFEMStressCrackIndexContour", "wall1.fem", {kThermal, kStress}},
        {"mnuFEMThermalMesh", nullptr, {}},
        {"mnuFEMStressMesh", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        platform.Messages.clear();
        Menu(c.Item);
        if (c.File == nullptr) {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            ASSERT_NE(Picture(), nullptr);
            Trigger(Picture(), "mnuPicEnd");
            continue;
        }
        EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage(c.File, c.Makers));
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
    }
    platform.Messages.clear();

    // Run on the new steps: each picture opens and lists them.
    Menu("mnuThermalCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    ASSERT_TRUE(pic);
    Trigger(pic, "mnuStepSelect");
    auto* steps = static_cast<frmStepSelect*>(pic->findChild<QWidget*>("frmStepSelect"));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->RowCount(), 44);
    steps->close();
    Trigger(pic, "mnuPicEnd");
    Menu("mnuFEMStressColor");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.sre", kStress)) << "the stresses are still the earlier run's";
    platform.Messages.clear();
    Menu("mnuFEMCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    for (const char* item : {"mnuFEMStressColor", "mnuFEMStressArrow", "mnuFEMStressDeformation",
                             "mnuFEMStressCrackIndexContour"}) {
        SCOPED_TRACE(item);
        Menu(item);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_NE(Picture(), nullptr);
        Trigger(Picture(), "mnuStepSelect");
        EXPECT_NE(Picture()->findChild<QWidget*>("frmStepSelect"), nullptr);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        Trigger(Picture(), "mnuPicEnd");
    }
}

// The CP section cut out again on the new steps: the CP results of the
// earlier steps are not shown under them, until the CP run on the section.
TEST_F(ScheduleSavedAnew, TheCPResultsFollowTheSectionsSteps) {
    OpenWall();
    RunAnalyses();
    SaveOrdinarySteps();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    Menu("mnuThermalCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    CutOutSection(-100, 1900, kWidth + 100, 5400);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The CP run is greyed until the strengths and the restraints are given
    // the new section: the message names them first.
    for (const char* item : {"mnuCPMStressContour", "mnuCPMStressCrackIndexContour"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        Menu(item);
        EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.cst", {kStrengths, kRestraints, kCP}));
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
    }
    platform.Messages.clear();
    GiveStrengths();
    RestrainFromCharts();
    RunCP();
    for (const char* item : {"mnuCPMStressContour", "mnuCPMStressCrackIndexContour"}) {
        SCOPED_TRACE(item);
        Menu(item);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_NE(Picture(), nullptr);
        Trigger(Picture(), "mnuStepSelect");
        EXPECT_NE(Picture()->findChild<QWidget*>("frmStepSelect"), nullptr);
        Trigger(Picture(), "mnuPicEnd");
    }
}

// The top row of lift 1 given to lift 2 after the steps were set: the
// commands that read the stages say once that the steps must be set again,
// and draw or save nothing; set again, they go on.
TEST_F(ScheduleSavedAnew, StagesFollowTheLifts) {
    OpenWall();
    Menu("mnuLift");
    auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
    ASSERT_NE(boundary, nullptr);
    boundary->resize(640, 560);
    ASSERT_TRUE(Activate(boundary));
    Settle();
    Band(boundary->View(), -100, 3100, kWidth + 100, 3520);
    boundary->BuildPopup()->findChild<QAction*>("mnuLift")->trigger();
    Settle();
    QWidget* dialog = main->Windows().Find("frmLift");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Activate(dialog));
    auto* liftNo = Control<QComboBox>(dialog, "cboLiftNo");
    liftNo->setCurrentIndex(2);
    emit liftNo->activated(2);
    Control<QDateEdit>(dialog, "DTPicker1")->setDate(QDate(2025, 5, 19));
    auto* cement = Control<QComboBox>(dialog, "cboCement");
    const int kind = cement->findText(QString::fromUtf8("中庸熱ポルトランドセメント"));
    cement->setCurrentIndex(kind);
    emit cement->activated(kind);
    Control<QComboBox>(dialog, "cboCementKG")->setEditText("280");
    Control<QComboBox>(dialog, "cboConcreteTemp")->setEditText("20");
    Press("frmLift", "cmdOK");
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(Activate(boundary));
    boundary->findChild<QAction*>("MeshEnd")->trigger();
    Settle();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

    const std::string dat = Bytes(Path(".dat"));
    const std::string said = "解析ステップを設定した後で打設リフトが変更されています。\r"
                             "「ＦＥＭ温度解析」→「解析ステップ」で解析ステップを設定しなおしてください。";
    for (const char* item : {"mnuAmbient", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        Menu(item);
        EXPECT_EQ(platform.OnlyMessage(), said);
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
    }
    EXPECT_EQ(Bytes(Path(".dat")), dat) << "no deck of the old stages";
    platform.Messages.clear();
    SaveOrdinarySteps();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_NE(Bytes(Path(".dat")), dat) << "the deck of the new stages";
}

// The histories follow the rule of the pictures.  An open temperature
// history says at the saving that it shows the earlier run, and keeps that
// run's curves; no history of a run on the earlier steps opens under the
// new ones, each command saying once why; the thermal run mends the open
// history in place, the stress run lets the stress histories open.  The CP
// histories go with the section's steps: the section cut out again on the
// new steps leaves the open one on the earlier run, until the CP run.
TEST_F(ScheduleSavedAnew, TheHistoriesOfTheEarlierRunAreMarkedOrRefused) {
    OpenWall();
    RunAnalyses();
    QPointer<frmTimeHistory> graph = OpenHistory("mnuFEMThermalTimeHistory");
    ASSERT_TRUE(graph);

    SaveOrdinarySteps();
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{SavedAnewMessage("wall1.tmp", kThermal)});
    platform.Messages.clear();
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->ShowsEarlierRun());
    EXPECT_EQ(graph->windowTitle().toStdString(), "ＦＥＭ温度解析　材齢と温度の関係 - wall1（前回の計算結果）");
    CheckCurvesOf(graph, ReadTmpFile(Path(".tmp")), true);
    EXPECT_EQ(graph->Series().StepCount, 94) << "the earlier run's steps";
    ShotWithCaption(graph, "temperature-history-after-schedule-saved-anew");

    // The stresses rest on the temperatures: theirs are made anew first.
    const struct {
        const char* Item;
        const char* File;
        std::vector<const char*> Makers;
    } earlier[] = {
        {"mnuFEMThermalTimeHistory", "wall1.tmp", {kThermal}},
        {"mnuFEMStressTimeHistory", "wall1.fem", {kThermal, kStress}},
        {"mnuFEMTensileStrength", "wall1.fem", {kThermal, kStress}},
        {"mnuFEMStressCrackIndex", "wall1.fem", {kThermal, kStress}},
    };
    for (const auto& c : earlier) {
        SCOPED_TRACE(c.Item);
        Menu(c.Item);
        EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage(c.File, c.Makers));
        platform.Messages.clear();
        ASSERT_TRUE(graph);
        EXPECT_EQ(Graph(), graph.data());
        EXPECT_EQ(graph->Loaded().HistoryMode, "Temperature") << "the window stays as it was";
        EXPECT_TRUE(graph->ShowsEarlierRun());
    }

    // The thermal run on the new steps: the open history shows it.
    Menu("mnuThermalCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    ASSERT_TRUE(graph);
    EXPECT_FALSE(graph->ShowsEarlierRun());
    EXPECT_EQ(graph->windowTitle().toStdString(), "ＦＥＭ温度解析　材齢と温度の関係 - wall1");
    EXPECT_EQ(graph->Series().StepCount, 43);
    CheckCurvesOf(graph, ReadTmpFile(Path(".tmp")), true);
    Trigger(graph, "mnuEnd");
    for (const auto& c : earlier) {
        if (c.File == std::string("wall1.tmp")) continue;
        SCOPED_TRACE(c.Item);
        Menu(c.Item);
        EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage(c.File, kStress)) << "the stresses are still the earlier run's";
        EXPECT_TRUE(OtherWindows().empty()) << OtherWindows().front();
        platform.Messages.clear();
    }
    Menu("mnuFEMCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
    graph = OpenHistory("mnuFEMStressTimeHistory");
    ASSERT_TRUE(graph);
    CheckCurvesOf(graph, ReadFemFile(Path(".fem")), false);
    Trigger(graph, "mnuEnd");

    // The CP section was cut out of the earlier steps' temperatures and run:
    // its history is not of today's inputs, and says the section is to be
    // cut out again first.
    const NodalFile cst = ReadCstFile(Path(".cst"));
    Menu("mnuCPMStressTimeHistory");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.cst", {kSection, kStrengths, kRestraints, kCP}));
    EXPECT_EQ(Graph(), nullptr);
    platform.Messages.clear();
    // Cut out again: the CP run is the one to make anew, once its greyed
    // commands are gone through.
    CutOutSection(-100, 1900, kWidth + 100, 5400);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    Menu("mnuCPMStressCrackIndex");
    EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.cst", {kStrengths, kRestraints, kCP}));
    EXPECT_EQ(Graph(), nullptr);
    platform.Messages.clear();
    GiveStrengths();
    RestrainFromCharts();
    RunCP();
    graph = OpenHistory("mnuCPMStressTimeHistory", kSectionBase);
    ASSERT_TRUE(graph);
    EXPECT_FALSE(graph->ShowsEarlierRun());
    CheckCurvesOf(graph, ReadCstFile(Path(".cst")), false);
    EXPECT_NE(graph->Series().StepCount, cst.StepCount);
}

// The same count of steps, but every placing a month later (the air of
// another month under the same ages), or every hour 0.4 % longer: the
// runs' results are not those of that schedule.  An open history is marked
// at the saving, the pictures and histories say so once; the schedule put
// back as the runs had it shows them as current again.  The CP branch sees
// it when the section is cut out again.
TEST_F(ScheduleSavedAnew, AMonthLaterOrEveryHourLongerIsNotTheRunsSchedule) {
    OpenWall();
    RunAnalyses();
    // Each run kept the record of what it ran from beside its results.
    for (const AnalysisRow& row : AnalysisRows()) EXPECT_TRUE(fs::exists(Path(row.Record))) << row.Word;
    const std::map<std::string, std::string> asRun = ScheduleWorkFiles();
    const char* const kCP = "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」";
    const struct {
        const char* Name;
        bool MonthLater;  // otherwise every hour longer
    } changes[] = {
        {"every placing and the end a month later", true},
        {"every hour 0.4 % longer", false},
    };
    auto changeSchedule = [this](bool monthLater) {
        if (monthLater)
            AMonthLater();
        else
            EveryHourLonger();
    };
    const struct {
        const char* History;
        const char* Picture;
        const char* File;  // of the history
        const char* PictureFile;
        std::vector<const char*> Makers;
        const char* Caption;
    } fem[] = {
        {"mnuFEMThermalTimeHistory", "mnuFEMThermalContour", "wall1.tmp", "wall1.tmp", {kThermal},
         "ＦＥＭ温度解析　材齢と温度の関係 - wall1"},
        {"mnuFEMStressTimeHistory", "mnuFEMStressColor", "wall1.fem", "wall1.sre", {kThermal, kStress},
         "ＦＥＭ温度応力解析　材齢と応力の関係 - wall1"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        for (const auto& c : fem) {
            SCOPED_TRACE(c.History);
            QPointer<frmTimeHistory> graph = OpenHistory(c.History);
            ASSERT_TRUE(graph);
            changeSchedule(change.MonthLater);
            Menu("mnuSaveTempDat");
            EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{SavedAnewMessage(c.File, c.Makers)});
            if (change.MonthLater && c.File == std::string("wall1.tmp")) {
                ASSERT_NE(Bytes(Path(".stp")).find("  2025   7  11"), std::string::npos) << "the list a month later";
                const ShownMessage& told = platform.Messages.at(0);
                ShotWithMessage(graph, told.Text, told.Icon, told.Title, "history-schedule-a-month-later-message");
            }
            platform.Messages.clear();
            ASSERT_TRUE(graph);
            EXPECT_TRUE(graph->ShowsEarlierRun());
            EXPECT_EQ(graph->windowTitle().toStdString(), std::string(c.Caption) + "（前回の計算結果）");
            if (change.MonthLater) ShotWithCaption(graph, (std::string(c.History) + "-a-month-later").c_str());
            Menu(c.Picture);
            EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage(c.PictureFile, c.Makers));
            EXPECT_EQ(Picture(), nullptr);
            platform.Messages.clear();

            PutBack(asRun);
            Menu("mnuSaveTempDat");
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            ASSERT_TRUE(graph);
            EXPECT_FALSE(graph->ShowsEarlierRun()) << "the schedule of the run again";
            Trigger(graph, "mnuEnd");
        }

        // The CP history, open as the temperatures it rests on are saved
        // anew and run again and the section is cut out again: marked at
        // each, naming what is left to make anew, in order.
        QPointer<frmTimeHistory> graph = OpenHistory("mnuCPMStressCrackIndex", kSectionBase);
        ASSERT_TRUE(graph);
        changeSchedule(change.MonthLater);
        Menu("mnuSaveTempDat");
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{SavedAnewMessage(
                                               "wall1.cst", {kThermal, kSection, kStrengths, kRestraints, kCP})});
        platform.Messages.clear();
        ASSERT_TRUE(graph);
        EXPECT_TRUE(graph->ShowsEarlierRun());
        Menu("mnuThermalCalcStart");
        EXPECT_EQ(platform.MessageTexts(),
                  (std::vector<std::string>{"計算終了", SavedAnewMessage("wall1.cst", {kSection, kStrengths, kRestraints, kCP})}));
        platform.Messages.clear();
        CutOutSection(-100, 1900, kWidth + 100, 5400);
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{SavedAnewMessage("wall1.cst", {kStrengths, kRestraints, kCP})});
        platform.Messages.clear();
        ASSERT_TRUE(graph);
        EXPECT_TRUE(graph->ShowsEarlierRun());
        for (const char* item : {"mnuCPMStressTimeHistory", "mnuCPMStressContour"}) {
            Menu(item);
            EXPECT_EQ(platform.OnlyMessage(), SavedAnewMessage("wall1.cst", {kStrengths, kRestraints, kCP})) << item;
            platform.Messages.clear();
        }
        // The schedule put back, run and cut out as the CP run had them: its
        // results are of today's inputs again.
        PutBack(asRun);
        Menu("mnuSaveTempDat");
        platform.Messages.clear();
        Menu("mnuThermalCalcStart");
        ASSERT_EQ(platform.MessageTexts().at(0), "計算終了");
        platform.Messages.clear();
        CutOutSection(-100, 1900, kWidth + 100, 5400);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_TRUE(graph);
        EXPECT_FALSE(graph->ShowsEarlierRun()) << "the section's steps of the CP run again";
        Trigger(graph, "mnuEnd");
    }

    // Results of before the runs kept records or their schedule: the ages
    // alone judge them, and a month later is not told.
    fs::remove(Path(".trd"));
    fs::remove(Path(RecordLedger));
    AMonthLater();
    Menu("mnuSaveTempDat");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    OpenHistory("mnuFEMThermalTimeHistory");
    EXPECT_TRUE(platform.Messages.empty());
}

// The project folder copied elsewhere after the runs: every picture and
// every history opens there as current.
TEST_F(FollowTheCommandRoad, AProjectCopiedElsewhereKeepsItsResults) {
    OpenWall();
    RunAnalyses();
    const fs::path other = folder_.Path() / "copied";
    fs::create_directory(other);
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), other / entry.path().filename());
    platform.AnswerFile((other / "wall1.dat").string());
    Menu("mnuFileOpen");
    ASSERT_EQ(Data.ProjectBase, (other / "wall1").string());
    platform.Messages.clear();
    for (const PictureCommand& command : PictureCommands) {
        SCOPED_TRACE(command.Item);
        Menu(command.Item);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_NE(Picture(), nullptr);
        Trigger(Picture(), "mnuPicEnd");
    }
    for (const HistoryCommand& command : HistoryCommands) {
        SCOPED_TRACE(command.Item);
        Menu(command.Item);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_NE(Graph(), nullptr);
        Trigger(Graph(), "mnuEnd");
    }
}

// "温度解析デ－タの保存" refused over a work file edited by hand, and
// "応力解析デ－タの保存" refused before the mesh is read: each says why
// once, writes no file and has no open window read anything anew.
TEST_F(FollowTheCommandRoad, ARefusedSaveWritesNothingAndReloadsNoWindow) {
    OpenWall();
    RunThermalAndStress();
    QPointer<Pic> pic = Show("mnuFEMThermalContour", "ＦＥＭ温度解析　温度分布");
    ASSERT_TRUE(pic);
    QPointer<frmTimeHistory> graph = OpenHistory("mnuFEMThermalTimeHistory");
    ASSERT_TRUE(graph);
    TypoInInitialTemperatures();

    auto files = [&] {
        std::map<std::string, std::string> all;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            all[entry.path().filename().string()] = Bytes(entry.path().string());
        return all;
    };
    const struct {
        const char* Item;
        const char* Said;  // in its one message
    } saves[] = {
        {"mnuSaveTempDat", "温度解析デ－タを保存できません。"},
        {"mnuSaveStressDat", "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。"},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.Item);
        const std::map<std::string, std::string> before = files();
        const int pictures = pic->DrawingCount(), graphs = graph->Drawings();
        Menu(c.Item);
        ASSERT_EQ(platform.Messages.size(), 1u) << ::testing::PrintToString(platform.MessageTexts());
        EXPECT_NE(platform.Messages[0].Text.find(c.Said), std::string::npos) << platform.Messages[0].Text;
        platform.Messages.clear();
        EXPECT_EQ(files(), before) << "no file written";
        ASSERT_TRUE(pic);
        ASSERT_TRUE(graph);
        EXPECT_EQ(pic->DrawingCount(), pictures) << "the picture read nothing anew";
        EXPECT_EQ(graph->Drawings(), graphs) << "the graph read nothing anew";
        EXPECT_FALSE(pic->ShowsEarlierRun());
        EXPECT_FALSE(graph->ShowsEarlierRun());
    }
}

}  // namespace

namespace {

// Temperatures typed in the ambient list and dropped by Esc are gone: the
// list opened again from the menu shows the file the deck is saved from,
// and memory holds the same.  "いいえ" to the question keeps them in view.
TEST_F(ScheduleSavedAnew, TemperaturesDroppedFromTheAmbientListAreNotShownAgain) {
    OpenWall();
    Menu("mnuAmbient");
    Press("frmAmbient", "cmdManual");
    auto* list = main->Windows().Find<frmAmbientList>("frmAmbientList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    const QString saved = list->Grid()->CellText(1, 5);
    const double held = Data.AmbientTemp(1);
    ASSERT_FALSE(saved.isEmpty()) << "the example's own temperatures";
    ASSERT_TRUE(Activate(list));
    list->Grid()->setCurrentCell(1, 5);
    list->Grid()->setFocus();
    Type("30");
    Key(Qt::Key_Return);
    ASSERT_EQ(list->Grid()->CellText(1, 5), "30.00");
    platform.AnswerQuestion(false);
    Key(Qt::Key_Escape);
    Settle();
    ASSERT_EQ(platform.Questions.size(), 1u);
    ASSERT_TRUE(main->Windows().IsOpen("frmAmbientList"));
    EXPECT_EQ(list->Grid()->CellText(1, 5), "30.00");
    platform.AnswerQuestion(true);
    Key(Qt::Key_Escape);
    Settle();
    ASSERT_EQ(platform.Questions.size(), 2u);
    EXPECT_FALSE(main->Windows().IsOpen("frmAmbientList"));
    EXPECT_EQ(Data.AmbientTemp(1), held);

    Menu("mnuAmbient");
    Press("frmAmbient", "cmdManual");
    list = main->Windows().Find<frmAmbientList>("frmAmbientList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Grid()->CellText(1, 5), saved);
    EXPECT_EQ(Data.AmbientTemp(1), held);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

}  // namespace
