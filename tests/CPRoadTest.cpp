// The CP branch after the thermal one, through the main window's menus and
// the CP windows offscreen: the section cut out of the analysed wall (the
// mesh window's band and pop-up item), strengths given in the CP mesh
// window by bands and the strength dialog, restraint coefficients read off
// the shipped charts, and the CP analysis to its end.
#include "RestraintChartRoad.h"
#include "ResultRoad.h"
#include "RoadProject.h"
#include "WallSectionRoad.h"

#include "app/CPCommands.h"
#include "app/HistoryCommands.h"
#include "app/ModelCommands.h"
#include "app/ResultCommands.h"
#include "app/ThermalDeck.h"
#include "app/frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "editor/frmBoundary.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/testing/Shots.h"
#include "project/DeckReaders.h"
#include "project/RestraintCharts.h"
#include "stress/frmCoefficient.h"
#include "stress/frmManualInput.h"
#include "stress/tests/WindowTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>
#include <sstream>

namespace {

class CPRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // "メッシュ作成" of the CP branch, a band over the section in the mesh
    // window and its pop-up item "ＣＰ法解析領域選択", which cuts the section
    // out and closes the window; or, refused with the message that begins
    // with `refusal`, writes nothing and leaves the window open.
    void CutOutSection(double x1, double y1, double x2, double y2, const char* refusal = nullptr) {
        main->MenuItem("mnuCPMMesh")->trigger();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        ASSERT_NE(boundary, nullptr);
        EXPECT_EQ(Data.DofPerNode, 2);
        EXPECT_TRUE(main->MenuItem("mnuCPMMaterial")->isEnabled());
        EXPECT_FALSE(main->MenuItem("mnuCPMFixCondition")->isEnabled());
        EXPECT_FALSE(main->MenuItem("mnuCPMCalcStart")->isEnabled());
        boundary->resize(640, 560);
        ASSERT_TRUE(Activate(boundary));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        Band(boundary, x1, y1, x2, y2);
        Look(boundary, "frmBoundary-cpm-road");
        QMenu* popup = boundary->BuildPopup();
        auto* select = popup->findChild<QAction*>("mnuCPMMeshSelect");
        ASSERT_NE(select, nullptr);
        // What the section's files hold, "" for none yet.
        auto section = [this] {
            std::vector<std::string> files;
            for (const char* extension : {".cm", ".csp", ".cdt"})
                files.push_back(FileExists(Path(extension)) ? File(extension) : "");
            return files;
        };
        const std::vector<std::string> before = section();
        select->trigger();
        if (refusal) {
            ASSERT_EQ(platform.OnlyMessage().rfind(refusal, 0), 0u) << platform.OnlyMessage();
            platform.Messages.clear();
            EXPECT_TRUE(main->Windows().IsOpen("frmBoundary"));
            EXPECT_EQ(section(), before);
            return;
        }
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(main->Windows().IsOpen("frmBoundary"));
        for (const char* extension : {".cm", ".csp", ".cdt"}) ASSERT_TRUE(FileExists(Path(extension))) << extension;
    }

    // A band dragged with the mouse over the CP mesh window's picture.
    template <typename MeshWindow>
    static void Band(MeshWindow* window, double x1, double y1, double x2, double y2) {
        MeshView* view = window->View();
        QImageCanvas& canvas = view->Canvas();
        auto pixel = [&](double x, double y) {
            return QPoint(static_cast<int>(canvas.ToPixelX(x)), static_cast<int>(canvas.ToPixelY(y)));
        };
        QTest::mousePress(view, Qt::LeftButton, {}, pixel(x1, y1));
        QTest::mouseMove(view, pixel((x1 + x2) / 2, (y1 + y2) / 2));
        QTest::mouseMove(view, pixel(x2, y2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, pixel(x2, y2));
    }

    frmStrength* OpenStrength(frmCPM* window) {
        window->findChild<QAction*>("mnuStrength")->trigger();
        auto* strength = main->Windows().Find<frmStrength>("frmStrength");
        EXPECT_NE(strength, nullptr);
        EXPECT_TRUE(Activate(strength));
        return strength;
    }

    static void Choose(QWidget* window, int entry) {
        auto* list = Control<QComboBox>(window, "cboMaterialType");
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    // The two-lift wall saved and analysed for temperatures, the restraint
    // charts read, the main window made with the CP commands.
    void AnalysedWallInTheMainWindow() {
        BuildTwoLiftWall();
        SaveTempData(Data);
        RunThermal();
        Data.AppPath = ExecutableFolder();
        ASSERT_FALSE(LoadRestraintCharts(Data).has_value());
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectModelCommands(*main);
        ConnectCPCommands(*main);
        ConnectResultCommands(*main);
        ConnectHistoryCommands(*main);
    }

    // Every number of a result file, which must all be finite.
    std::vector<double> Numbers(const std::string& extension) const {
        std::istringstream in(File(extension));
        std::vector<double> values;
        std::string item;
        while (in >> item) values.push_back(std::strtod(item.c_str(), nullptr));
        return values;
    }

    // The CP result pictures and a crack-index history of two nodes picked
    // on the section's mesh (".cm"), against ".cst" as read here.
    void CPResultsShowTheCstFile() {
        using namespace result_road;
        const NodalFile cst = ReadCstFile(Path(".cst"));
        ASSERT_EQ(static_cast<int>(cst.Record.size()), cst.StepCount);
        ASSERT_GT(cst.StepCount, 2);
        // A record of the wall's lift, its core warm (as the step window
        // would give it): the one nearest day 10.
        int shown = 1;
        for (const auto& [j, r] : cst.Record)
            if (std::abs(r.Day - 10) < std::abs(cst.Record.at(shown).Day - 10)) shown = j;
        const NodalRecord& record = cst.Record.at(shown);
        double smallest = 100, largest = -100;
        for (const auto& [j, r] : cst.Record)
            for (double v : r.Stress) smallest = std::min(smallest, v), largest = std::max(largest, v);
        const double lo = smallest <= 0 ? 0 : std::floor(smallest / 10) * 10;
        const double hi = largest < 10 ? std::floor(largest + 1) : (std::floor(largest / 10) + 1) * 10;

        const struct {
            const char* Item;
            const char* Caption;
            const char* Shot;
        } pictures[] = {
            {"mnuCPMStressMesh", "ＣＰ法応力解析（要素分割図）", "cp-mesh"},
            {"mnuCPMStressContour", "ＣＰ法応力解析　応力分布（色）", "cp-stress-colour"},
            {"mnuCPMStressCrackIndexContour", "ＣＰ法応力解析　ひび割れ指数の分布", "cp-crack-index"},
        };
        for (const auto& p : pictures) {
            SCOPED_TRACE(p.Item);
            Data.DisplayStep = shown;
            main->MenuItem(p.Item)->trigger();
            Settle();
            auto* pic = main->Windows().Find<Pic>("Pic");
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->windowTitle(), QString::fromUtf8(p.Caption) + " - dam");
            pic->resize(1000, 720);
            Settle();
            Look(pic, p.Shot);
            const std::string item = p.Item;
            if (item != "mnuCPMStressMesh") {
                const bool stress = item == "mnuCPMStressContour";
                auto value = [&](int n) -> std::optional<double> {
                    const std::vector<double>& v = stress ? record.Stress : record.CrackIndex;
                    if (n < 1 || n > static_cast<int>(v.size())) return std::nullopt;
                    // The CP stress contour paints compression as 0.
                    return stress ? std::max(v[n - 1], 0.0) : v[n - 1];
                };
                int cells = 0;
                for (int e = 1; e <= pic->View().Mesh.ElementCount; ++e)
                    cells += CheckCornerCells(*pic, e, value, stress ? lo : 0, stress ? hi : 5);
                EXPECT_GT(cells, 0);
            }
            Trigger(pic, "mnuPicEnd");
        }
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

        main->MenuItem("mnuCPMStressCrackIndex")->trigger();
        Settle();
        auto* graph = main->Windows().Find<frmTimeHistory>("frmTimeHistory");
        ASSERT_NE(graph, nullptr);
        graph->resize(900, 640);
        Trigger(graph, "mnuPlotNode");
        auto* picker = graph->findChild<frmNodeSelect*>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        Settle();
        // The section's first node, and its last, which only the wall's
        // records carry.
        const ResultMesh& section = picker->Mesh();
        EXPECT_EQ(section.Path, Path(".cm"));
        const int first = 1, last = section.NodeCount;
        for (int n : {first, last}) BandAround(picker->View(), section.NodeCoord(n, 1), section.NodeCoord(n, 2));
        ASSERT_EQ(picker->State().PickedCount(), 2);
        Look(picker, "cp-picker");
        Trigger(picker, "mnuDrawGraph1");
        const PlotSeries& s = graph->Series();
        ASSERT_EQ(s.PlotNodeCount, 2);
        EXPECT_EQ(s.PlotNode(1), first);
        EXPECT_EQ(s.PlotNode(2), last);
        ASSERT_EQ(s.StepCount, cst.StepCount);
        // A node a record does not reach shows 0 in the history.
        auto expected = [&](int j, int i) {
            const std::vector<double>& v = cst.Record.at(j).CrackIndex;
            const int n = s.PlotNode(i);
            return n <= static_cast<int>(v.size()) ? v[n - 1] : 0.0;
        };
        int unreached = 0;
        for (int j = 1; j <= s.StepCount; ++j)
            for (int i : {1, 2}) {
                EXPECT_EQ(s.StepDay(j), cst.Record.at(j).Day) << j;
                EXPECT_EQ(s.PlotValue(j, i), expected(j, i)) << "record " << j << " node " << s.PlotNode(i);
                unreached += s.PlotNode(i) > static_cast<int>(cst.Record.at(j).CrackIndex.size());
            }
        EXPECT_GT(unreached, 0) << "the wall's nodes have no record of the slab's steps";
        Look(graph, "cp-crack-graph");
        const std::string txt = Path("-cp-crack.txt");
        platform.AnswerFile(txt);
        Trigger(graph, "mnuFileWrite");
        CheckExport(txt, s, expected);
        EXPECT_TRUE(platform.Messages.empty());
    }

    // A screenshot of the wall's own road; the boundary road keeps them.
    void Look(QWidget* window, const char* name) const {
        if (shots_) Shot(window, name);
    }

    std::unique_ptr<frmMDImain> main;
    bool shots_ = true;
};

TEST_F(CPRoad, TwoLiftWallFromTheCutOutToTheCPAnalysis) {
    ASSERT_NO_FATAL_FAILURE(AnalysedWallInTheMainWindow());
    // The whole wall, slab and wall lift, is the section.
    CutOutSection(-100, -100, 4100, 3100);

    // "強度設定": the slab of ordinary cement, 24 N/mm2 at 28 days; the wall
    // by a direct-input table of one row per CP step.
    main->MenuItem("mnuCPMMaterial")->trigger();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    auto* cpm = main->Windows().Find<frmCPM>("frmCPM");
    ASSERT_NE(cpm, nullptr);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_TRUE(main->MenuItem("mnuCPMFixCondition")->isEnabled());
    EXPECT_FALSE(main->MenuItem("mnuCPMCalcStart")->isEnabled());
    cpm->resize(640, 560);
    ASSERT_TRUE(Activate(cpm));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();

    Band(cpm, -100, -100, 4100, 1100);
    frmStrength* strength = OpenStrength(cpm);
    Choose(strength, 0);
    auto* coefficient = main->Windows().Find<frmCoefficient>("frmCoefficient");
    ASSERT_NE(coefficient, nullptr);
    ASSERT_TRUE(Activate(coefficient));
    Click(Control<QPushButton>(coefficient, "cmdOK"));
    ASSERT_TRUE(Activate(strength));
    Fill(Control<QLineEdit>(strength, "txtStrength"), "24");
    Click(Control<QRadioButton>(strength, "opt28"));
    Click(Control<QPushButton>(strength, "cmdOK"));
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(Activate(cpm));
    Band(cpm, -100, 900, 4100, 3100);
    strength = OpenStrength(cpm);
    Choose(strength, 5);
    auto* table = main->Windows().Find<frmManualInput>("frmManualInput");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Activate(table));
    auto* grid = Control<GridEdit>(table, "MSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), Data.CPMeshStepCount);
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setCurrentCell(r, 5);
        grid->setFocus();
        Type("22000");
        Key(Qt::Key_Return);
        grid->setCurrentCell(r, 6);
        Type("2");
        Key(Qt::Key_Return);
    }
    Click(Control<QPushButton>(table, "cmdOK"));
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(Activate(strength));
    Click(Control<QPushButton>(strength, "cmdOK"));
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Activate(cpm));
    cpm->findChild<QAction*>("PlotElementNo")->trigger();
    Shot(cpm, "frmCPM-road");
    cpm->findChild<QAction*>("MeshEnd")->trigger();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(FileExists(Path(".cpm")));
    ASSERT_TRUE(FileExists(Path(".yg1")));

    // "拘束条件（外部拘束係数）": the slab as a slab on rock, the wall as the
    // first layer of a wall on it.
    main->MenuItem("mnuCPMFixCondition")->trigger();
    auto* rnrm = main->Windows().Find<frmRNRM>("frmRNRM");
    ASSERT_NE(rnrm, nullptr);
    EXPECT_TRUE(main->MenuItem("mnuCPMCalcStart")->isEnabled());
    ASSERT_TRUE(Activate(rnrm));
    FromChart(*main, rnrm, 0, 0, "4", "2");
    FromChart(*main, rnrm, 1, 1, "1.333", "1");
    for (int page = 0; page < 2; ++page)
        for (int k = 0; k < 3; ++k) {
            const double value = rnrm->Box(k, page)->text().toDouble();
            EXPECT_GT(value, 0) << page << k;
            EXPECT_LE(value, 1) << page << k;
        }
    ASSERT_TRUE(Activate(rnrm));
    Click(Control<QPushButton>(rnrm, "cmdOK"));
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_EQ(FileLines(".rnm").size(), 3u);

    // "ＣＰＭ温度応力解析".
    main->MenuItem("mnuCPMCalcStart")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "計算終了");
    for (const char* result : {".cst", ".cmx"}) {
        const std::vector<double> values = Numbers(result);
        EXPECT_GT(values.size(), 100u) << result;
        for (double v : values) ASSERT_TRUE(std::isfinite(v)) << result;
    }
    const std::string cst = File(".cst");
    EXPECT_EQ(cst.find("NaN"), std::string::npos);
    EXPECT_EQ(cst.find("Inf"), std::string::npos);
    platform.Messages.clear();

    CPResultsShowTheCstFile();
}

// The boundary road of the CP branch: the wall with its corners at the ends
// the corner window takes cut out, given strengths and restraints, run, and
// drawn in every CP picture and history without a refusal.
// Its ground held at the ends the initial-temperature window takes, the
// temperature increments of the steps pass what the CP section's ".cdt"
// holds, which the typed temperature does not tell: the cut-out refuses
// them, naming node, step and increment, and writes nothing.  The mesh
// window keeps the origin in view, so the band of the cut-out takes a
// margin of a few of its pixels around the wall.
// Its strength and expansion at the ends the strength window takes: the
// weakest concrete and one that does not expand run and draw; the strongest
// and the largest expansion stress the section beyond ".cst", an expansion
// nearest 0 gives a crack index beyond it, and the run refuses them at the
// first step, naming node and value, writing no result.
TEST_F(CPRoad, TheWallAtTheEndsTheWindowsTakeThroughTheCPBranch) {
    const struct {
        const char* Name;
        double dx, dy;      // the wall spans 4000 by 3000 mm
        double groundHeld;  // °C
        const char* refusal;  // of the cut-out; none: the branch runs
        // The strength window: the strength at 91 days and the expansion
        // typed (none: 24 N/mm2 at 28 days, the box's expansion).
        const char* strength = nullptr;
        const char* expansion = nullptr;
        const char* runRefusal = nullptr;  // of ＣＰＭ応力解析; none: it runs
    } cases[] = {
        {"lowest x", -99999.99, 0, 20, nullptr},
        {"highest x and y", 995999.99, 996999.99, 20, nullptr},
        {"ground held at the highest temperature", 0, 0, 9999999.99,
         "ＣＰ法の解析領域を取り出せません。\rステップ 1 の節点 10 の温度増分 "},
        {"ground held at the lowest temperature", 0, 0, -999999.99,
         "ＣＰ法の解析領域を取り出せません。\rステップ 1 の節点 10 の温度増分 -4469 ℃ が、"
         "ＣＰ法の温度増分(.cdt)に書ける範囲（-999.999～9999.999 ℃）を越えます。"},
        {"strongest concrete", 0, 0, 20, nullptr, "9.9999e99", nullptr,
         "第 1 リフトのＣＰステップ 1 で、節点 1 の応力 "},
        {"weakest concrete", 0, 0, 20, nullptr, "1e-99", nullptr, nullptr},
        {"largest expansion", 0, 0, 20, nullptr, "24", "9.9999e99",
         "第 1 リフトのＣＰステップ 1 で、節点 1 の応力 "},
        {"no expansion", 0, 0, 20, nullptr, "24", "0", nullptr},
        {"expansion nearest 0", 0, 0, 20, nullptr, "24", "1e-99",
         "第 1 リフトのＣＰステップ 1 で、節点 1 のひび割れ指数 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAgain(c.dx, c.dy, c.groundHeld);
        platform.Messages.clear();  // a failing row's messages are its own
        shots_ = false;
        ASSERT_NO_FATAL_FAILURE(AnalysedWallInTheMainWindow());
        const double margin = c.dx == 0 ? 100 : 6000;
        CutOutSection(c.dx - margin, c.dy - margin, c.dx + 4000 + margin, c.dy + 3000 + margin, c.refusal);
        if (c.refusal) {
            main.reset();
            Settle();
            continue;
        }
        // The section stands at its own origin.
        const std::vector<double> cm = Numbers(".cm");
        ASSERT_FALSE(cm.empty());
        for (double v : cm) ASSERT_LT(std::abs(v), 1e5) << "a coordinate of the section";
        if (c.strength)
            wall_section::GiveStrengths(*main, platform, c.strength, c.expansion, true);
        else
            wall_section::GiveStrengths(*main, platform);
        wall_section::RestrainFromCharts(*main, platform, 2);
        if (c.runRefusal) {
            // Refused before it writes: the section's results stay as they were.
            const std::string before = File(".cst");
            main->MenuItem("mnuCPMCalcStart")->trigger();
            Settle();
            EXPECT_EQ(platform.OnlyMessage().rfind(c.runRefusal, 0), 0u) << platform.OnlyMessage();
            EXPECT_EQ(File(".cst"), before);
            main.reset();
            Settle();
            continue;
        }
        wall_section::RunCP(*main, platform);
        CPResultsShowTheCstFile();
        // The other histories, of the section's first node.
        for (const char* item : {"mnuCPMStressTimeHistory", "mnuCPMTensileStrength"}) {
            SCOPED_TRACE(item);
            main->MenuItem(item)->trigger();
            Settle();
            auto* graph = main->Windows().Find<frmTimeHistory>("frmTimeHistory");
            ASSERT_NE(graph, nullptr);
            graph->resize(900, 640);
            result_road::Trigger(graph, "mnuPlotNode");
            auto* picker = graph->findChild<frmNodeSelect*>();
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
            Settle();
            result_road::BandAround(picker->View(), picker->Mesh().NodeCoord(1, 1), picker->Mesh().NodeCoord(1, 2));
            result_road::Trigger(picker, "mnuDrawGraph1");
            EXPECT_EQ(graph->Series().PlotNodeCount, 1);
            EXPECT_GT(graph->Series().StepCount, 2);
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            result_road::Trigger(graph, "mnuEnd");
        }
        main.reset();
        Settle();
    }
}

}  // namespace
