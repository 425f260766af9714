// The FEM stress result road through the main window, offscreen: the
// two-lift wall of the thermal road, its supports and stress materials
// given in the mesh window and its dialogs, "応力解析デ－タの保存" and
// "ＦＥＭ温度応力解析", then the four stress pictures and a crack-index
// history of picked nodes, exported; the values shown are checked against
// ".fem" as this test reads it.  Then every result window, the time-history
// window and the node picker opened and closed over a model changed in
// memory and a mesh window with a selection: nothing of them changes, and
// the next save writes them.
#include "MainWindowRoad.h"
#include "ResultRoad.h"
#include "StressRoadProject.h"

#include "app/HistoryCommands.h"
#include "app/ModelCommands.h"
#include "app/ResultCommands.h"
#include "app/StressCommands.h"
#include "app/ThermalDeck.h"
#include "app/frmMDImain.h"
#include "editor/frmBoundary.h"
#include "platform/testing/Shots.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"
#include "stress/frmCoefficient.h"
#include "stress/frmFixedCondition.h"
#include "stress/frmStressMaterialInput.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using result_road::Trigger;

// What the mesh windows hold in memory: the model being edited, the
// supports and materials given, and the selection of the open window.
struct EditedModel {
    int NodeCount, ElementCount, FixNodeCount, BandDrawn;
    double MeshExtent, BandX1, BandY1, BandX2, BandY2;
    Array<double> NodeX, NodeY, ElementMaterial, StrengthCoef;
    Array<int> ElementNode, FixCondition, FixNode, FixFlag, MaterialCode, NodeInBand, ElementInBand, NodePick,
        ElementPick;
    std::string InputMode;

    explicit EditedModel(const ProgramData& D)
        : NodeCount(D.NodeCount), ElementCount(D.ElementCount), FixNodeCount(D.FixNodeCount),
          BandDrawn(D.BandDrawn), MeshExtent(D.MeshExtent), BandX1(D.BandX1), BandY1(D.BandY1), BandX2(D.BandX2),
          BandY2(D.BandY2), NodeX(D.NodeX), NodeY(D.NodeY), ElementMaterial(D.ElementMaterial),
          StrengthCoef(D.StrengthCoef), ElementNode(D.ElementNode), FixCondition(D.FixCondition), FixNode(D.FixNode),
          FixFlag(D.FixFlag), MaterialCode(D.MaterialCode), NodeInBand(D.NodeInBand),
          ElementInBand(D.ElementInBand), NodePick(D.NodePick), ElementPick(D.ElementPick),
          InputMode(D.InputMode) {}
    bool operator==(const EditedModel&) const = default;
};

class StressResultRoad : public StressRoad {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void MakeMain() {
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectModelCommands(*main);
        ConnectStressCommands(*main);
        ConnectResultCommands(*main);
        ConnectHistoryCommands(*main);
        main->show();
    }

    void Menu(const char* item) { ChooseMenu(*main, item); }

    frmBoundary* MeshWindow() {
        auto* window = main->Windows().Find<frmBoundary>("frmBoundary");
        EXPECT_NE(window, nullptr);
        if (window) {
            window->resize(640, 560);
            EXPECT_TRUE(Activate(window));
            Settle();
        }
        return window;
    }

    // A band dragged with the mouse over the mesh window, from (x1, y1) to
    // (x2, y2), mm.
    void Band(frmBoundary* window, double x1, double y1, double x2, double y2) const {
        QImageCanvas& c = window->View()->Canvas();
        auto pixel = [&](double x, double y) {
            return QPoint(static_cast<int>(c.ToPixelX(x + OffsetX)), static_cast<int>(c.ToPixelY(y + OffsetY)));
        };
        QTest::mousePress(window->View(), Qt::LeftButton, {}, pixel(x1, y1));
        QTest::mouseMove(window->View(), pixel((x1 + x2) / 2, (y1 + y2) / 2));
        QTest::mouseMove(window->View(), pixel(x2, y2));
        QTest::mouseRelease(window->View(), Qt::LeftButton, {}, pixel(x2, y2));
        Settle();
    }

    static void PopupItem(frmBoundary* window, const char* name) {
        QMenu* popup = window->BuildPopup();
        auto* item = popup->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        Settle();
    }

    // A band, then the support dialog with its option and "O K".
    void Support(frmBoundary* window, double x1, double y1, double x2, double y2, const char* option) {
        Band(window, x1, y1, x2, y2);
        PopupItem(window, "mnuFix");
        auto* dialog = main->Windows().Find<frmFixedCondition>("frmFixedCondition");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Activate(dialog));
        Click(Control<QRadioButton>(dialog, option));
        Click(Control<QPushButton>(dialog, "cmdOK"));
        Settle();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }

    // A band, then the material dialog: ordinary Portland cement (the
    // coefficient dialog that opens, with its values), 24 N/mm2 at 28
    // days, the Poisson's ratio typed, "O K".  The coefficient dialog's
    // "O K" stores the strength coefficients.
    void Material(frmBoundary* window, double x1, double y1, double x2, double y2, const char* poisson) {
        Band(window, x1, y1, x2, y2);
        PopupItem(window, "mnuStressMaterial");
        auto* dialog = main->Windows().Find<frmStressMaterialInput>("frmStressMaterialInput");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Activate(dialog));
        auto* list = Control<QComboBox>(dialog, "cboMaterialType");
        list->setCurrentIndex(1);
        emit list->activated(1);
        auto* coefficients = main->Windows().Find<frmCoefficient>("frmCoefficient");
        ASSERT_NE(coefficients, nullptr);
        ASSERT_TRUE(Activate(coefficients));
        Click(Control<QPushButton>(coefficients, "cmdOK"));
        ASSERT_TRUE(Activate(dialog));
        Fill(Control<QLineEdit>(dialog, "txtStrength"), "24");
        Click(Control<QRadioButton>(dialog, "opt28"));
        Fill(Control<QLineEdit>(dialog, "txtPoisson"), poisson);
        Fill(Control<QLineEdit>(dialog, "txtExpansion"), "0.00001");
        Click(Control<QPushButton>(dialog, "cmdOK"));
        Settle();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }

    void EndMeshWindow() {
        frmBoundary* window = MeshWindow();
        ASSERT_NE(window, nullptr);
        Trigger(window, "MeshEnd");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_FALSE(main->Windows().IsOpen("frmBoundary"));
    }

    // The wall analysed, its slab held on rock, both lifts of ordinary
    // cement; the stress deck saved and analysed through the menus.
    void AnalyseThroughTheMenus() {
        BuildTwoLiftWall();
        SaveTempData(Data);
        RunThermal();
        MakeMain();
        Menu("mnuFEMMesh");
        Menu("mnuFEMFixCondition");
        frmBoundary* window = MeshWindow();
        ASSERT_NE(window, nullptr);
        Support(window, -100, -100, 4100, 100, "optXY");
        EndMeshWindow();
        EXPECT_EQ(Data.FixNodeCount, 9);
        Menu("mnuFEMMaterial");
        window = MeshWindow();
        ASSERT_NE(window, nullptr);
        Material(window, -100, -100, 4100, 3100, "0.2");
        EndMeshWindow();
        Menu("mnuSaveStressDat");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        Menu("mnuFEMCalcStart");
        ASSERT_EQ(platform.OnlyMessage(), "計算終了");
        platform.Messages.clear();
    }

    // The result window of a picture command, made large enough for its
    // legend.
    Pic* OpenPicture(const char* item) {
        Menu(item);
        auto* pic = main->Windows().Find<Pic>("Pic");
        EXPECT_NE(pic, nullptr) << item;
        if (pic) {
            pic->resize(1000, 720);
            Settle();
        }
        return pic;
    }

    // The time-history window of a history command, its node picker with a
    // band around each node, and "グラフ表示".
    // picks: the nodes the bands must take; -1 one a band, 0 some.
    frmTimeHistory* PickedHistory(const char* item, std::initializer_list<std::pair<double, double>> points,
                                  const char* shot = nullptr, int picks = -1) {
        Menu(item);
        auto* graph = main->Windows().Find<frmTimeHistory>("frmTimeHistory");
        EXPECT_NE(graph, nullptr) << item;
        if (!graph) return nullptr;
        graph->resize(900, 640);
        Trigger(graph, "mnuPlotNode");
        auto* picker = graph->findChild<frmNodeSelect*>();
        EXPECT_NE(picker, nullptr);
        if (!picker) return graph;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        Settle();
        for (const auto& [x, y] : points) result_road::BandAround(picker->View(), x, y);
        if (picks == 0)
            EXPECT_GT(picker->State().PickedCount(), 0);
        else
            EXPECT_EQ(picker->State().PickedCount(), picks < 0 ? static_cast<int>(points.size()) : picks);
        if (shot) Shot(picker, shot);
        Trigger(picker, "mnuDrawGraph1");
        EXPECT_EQ(graph->findChild<frmNodeSelect*>(), nullptr) << "the picker closes";
        return graph;
    }

    std::unique_ptr<frmMDImain> main;
};

TEST_F(StressResultRoad, StressPicturesAndACrackIndexHistoryShowTheFemFile) {
    AnalyseThroughTheMenus();
    const NodalFile fem = ReadFemFile(Path(".fem"));
    ASSERT_EQ(fem.NodeCount, 63);
    ASSERT_EQ(static_cast<int>(fem.Record.size()), fem.StepCount);

    // The step of day 10, while the wall's core heats (as the step window
    // would give it).
    int hot = 0;
    for (const auto& [j, r] : fem.Record)
        if (std::abs(r.Day - 10) < 1e-9) hot = j;
    ASSERT_GT(hot, 0);
    const struct {
        const char* Item;
        const char* Caption;
        const char* Shot;
    } pictures[] = {
        {"mnuFEMStressDeformation", "ＦＥＭ応力解析（変形図）", "stress-deformation"},
        {"mnuFEMStressArrow", "ＦＥＭ応力解析　応力分布（矢印）", "stress-arrows"},
        {"mnuFEMStressColor", "ＦＥＭ応力解析　応力分布（色）", "stress-colour"},
        {"mnuFEMStressCrackIndexContour", "ＦＥＭ応力解析　ひび割れ指数の分布", "stress-crack-index"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.Item);
        Data.DisplayStep = hot;
        Pic* pic = OpenPicture(p.Item);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->windowTitle(), QString::fromUtf8(p.Caption) + " - dam");
        EXPECT_GT(pic->DrawingCount(), 0);
        Shot(pic, p.Shot);
        if (std::string(p.Item) == "mnuFEMStressCrackIndexContour") {
            // The crack-index ramp runs from 0 to 5; every element of the
            // step's model carries its corner nodes' indices of ".fem".
            const NodalRecord& record = fem.Record.at(hot);
            int cells = 0;
            for (int e = 1; e <= 48; ++e)
                cells += result_road::CheckCornerCells(
                    *pic, e,
                    [&](int n) -> std::optional<double> {
                        if (n < 1 || n > static_cast<int>(record.CrackIndex.size())) return std::nullopt;
                        return record.CrackIndex[n - 1];
                    },
                    0, 5);
            EXPECT_EQ(cells, 4 * 48);
        }
        Trigger(pic, "mnuPicEnd");
        EXPECT_FALSE(main->Windows().IsOpen("Pic"));
    }

    // "材齢とひび割れ指数の関係" at the top of the wall and the middle of its
    // left side, picked on the mesh.
    const int top = NodeAt(2000, 3000), side = NodeAt(0, 2000);
    ASSERT_GT(top, 0);
    ASSERT_GT(side, 0);
    frmTimeHistory* graph = PickedHistory("mnuFEMStressCrackIndex", {{2000, 3000}, {0, 2000}}, "crack-picker");
    ASSERT_NE(graph, nullptr);
    const PlotSeries& s = graph->Series();
    ASSERT_EQ(s.PlotNodeCount, 2);
    EXPECT_EQ(s.PlotNode(1), std::min(top, side));
    EXPECT_EQ(s.PlotNode(2), std::max(top, side));
    ASSERT_EQ(s.StepCount, fem.StepCount);
    // Before the wall is placed its nodes have no record: no crack (20).
    auto expected = [&](int j, int i) {
        const NodalRecord& r = fem.Record.at(j);
        const int n = s.PlotNode(i);
        return n <= static_cast<int>(r.CrackIndex.size()) ? r.CrackIndex[n - 1] : 20.0;
    };
    int unplaced = 0;
    for (int j = 1; j <= s.StepCount; ++j)
        for (int i : {1, 2}) {
            EXPECT_EQ(s.StepDay(j), fem.Record.at(j).Day) << j;
            EXPECT_EQ(s.PlotValue(j, i), expected(j, i)) << "record " << j << " node " << s.PlotNode(i);
            unplaced += s.PlotNode(i) > static_cast<int>(fem.Record.at(j).CrackIndex.size());
        }
    EXPECT_GT(unplaced, 0) << "the wall's nodes join a week later";
    Settle();
    Shot(graph, "crack-graph");
    const std::string txt = Path("-crack.txt");
    platform.AnswerFile(txt);
    Trigger(graph, "mnuFileWrite");
    result_road::CheckExport(txt, s, expected);
    Trigger(graph, "mnuEnd");
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(StressResultRoad, ModelEditedInMemorySurvivesEveryResultWindowAndTheNextSaveWritesIt) {
    AnalyseThroughTheMenus();
    const std::string savedDeck = File(".sdt");

    // Changed and not saved: the wall's left side held across, every
    // element with another Poisson's ratio; the material window stays open
    // with the slab selected.
    Menu("mnuFEMFixCondition");
    frmBoundary* window = MeshWindow();
    ASSERT_NE(window, nullptr);
    Support(window, -100, 1100, 100, 3100, "optX");
    EndMeshWindow();
    EXPECT_EQ(Data.FixNodeCount, 13);
    Menu("mnuFEMMaterial");
    // The materials of the analysis are entered afresh, and the command says so.
    EXPECT_EQ(platform.OnlyMessage(), StressMaterialsClearedMessage);
    platform.Messages.clear();
    window = MeshWindow();
    ASSERT_NE(window, nullptr);
    Material(window, -100, -100, 4100, 3100, "0.18");
    Band(window, -100, -100, 4100, 1100);
    int selected = 0;
    for (int e = 1; e <= Data.ElementCount; ++e) selected += Data.ElementInBand(e);
    ASSERT_EQ(selected, 16);
    const EditedModel before(Data);
    const QImage meshPicture = window->View()->Canvas().Image().copy();

    auto unchanged = [&](const std::string& after) {
        EXPECT_TRUE(EditedModel(Data) == before) << "after " << after;
        EXPECT_TRUE(main->Windows().IsOpen("frmBoundary")) << after;
    };
    for (const PictureCommand& command : PictureCommands) {
        platform.Messages.clear();
        Menu(command.Item);
        Pic* pic = main->Windows().Find<Pic>("Pic");
        if (std::string_view(command.Word).starts_with("CPM")) {
            // No CP section: one message, no window.
            EXPECT_EQ(platform.Messages.size(), 1u) << command.Item;
            EXPECT_EQ(pic, nullptr) << command.Item;
        } else {
            ASSERT_NE(pic, nullptr) << command.Item;
            pic->close();
            Settle();
        }
        unchanged(command.Item);
    }
    platform.Messages.clear();
    for (const char* item : {"mnuFEMThermalTimeHistory", "mnuFEMStressTimeHistory", "mnuFEMTensileStrength",
                             "mnuFEMStressCrackIndex"}) {
        frmTimeHistory* graph = PickedHistory(item, {{2000, 3000}});
        ASSERT_NE(graph, nullptr) << item;
        unchanged(std::string(item) + " and its picker");
        Trigger(graph, "mnuPlotNode");
        auto* picker = graph->findChild<frmNodeSelect*>();
        ASSERT_NE(picker, nullptr);
        result_road::BandAround(picker->View(), 0, 0);
        Trigger(picker, "mnuEnd");
        unchanged(std::string(item) + " and its picker's 終了");
        graph->close();
        Settle();
        unchanged(item);
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

    // The mesh window still shows its selection as it was drawn.
    window = MeshWindow();
    ASSERT_NE(window, nullptr);
    window->View()->RedrawNow();
    EXPECT_TRUE(window->View()->Canvas().Image() == meshPicture);
    EXPECT_TRUE(EditedModel(Data) == before);

    EXPECT_EQ(File(".sdt"), savedDeck) << "nothing saved the deck behind the user's back";
    EndMeshWindow();
    Menu("mnuSaveStressDat");
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The wall's left side: nodes at x = 0 from 1500 to 3000 held across
    // only; the materials with their new Poisson's ratio.
    const std::string deck = File(".sdt");
    for (double y : {1500.0, 2000.0, 2500.0, 3000.0}) {
        char line[32];
        std::snprintf(line, sizeof line, "%5d    1    0", NodeAt(0, y));
        EXPECT_NE(deck.find(line), std::string::npos) << "support of the node at y = " << y;
    }
    EXPECT_NE(deck.find("1.800E-01"), std::string::npos);
    EXPECT_EQ(deck.find("2.000E-01"), std::string::npos);
}

}  // namespace

// The boundary road: the wall with one value at an end its window takes,
// saved, run and drawn: every picture and history of the temperatures and
// the stresses without a refusal.  Its corners at the ends the corner
// window takes (-99999.99 and 999999.99 mm); its ground held, or its
// concrete placed, at the ends the initial-temperature window takes (an
// expansion so small that the stresses stay within their files); its slab
// of rock of the largest modulus the material dialog takes, which does not
// expand; its slab's ultimate adiabatic rise, its air, its thermal material
// and its curing mat's coefficient at the ends their windows take.  The
// picture keeps the origin in view, so the wall is small in it: its supports
// and materials are given through the functions the mesh window and its
// dialogs call.
TEST_F(StressResultRoad, TheWallAtTheEndsTheWindowsTakeRunsAndDraws) {
    const double placed = std::nan("");  // the concrete at 25 and 28 °C
    const struct {
        const char* Name;
        double dx, dy;       // the wall spans 4000 by 3000 mm
        double groundHeld;   // °C
        double initial;      // °C of the concrete
        double slabRock;     // N/mm2; 0: the slab of cement
        double expansion;
        const char* refusal;  // of the thermal run, then of the stress run; none: both run
        RoadTest::WallValues typed = {};
        const char* file = nullptr;  // and the text the typed value is saved as there
        const char* saved = nullptr;
    } cases[] = {
        {"lowest x", -99999.99, 0, 20, placed, 0, 10e-6, nullptr},
        {"highest x and y", 995999.99, 996999.99, 20, placed, 0, 10e-6, nullptr},
        {"ground held at the highest temperature", 0, 0, 9999999.99, placed, 0, 1e-12, nullptr},
        {"ground held at the lowest temperature", 0, 0, -999999.99, placed, 0, 1e-12, nullptr},
        {"concrete placed at the lowest temperature", 0, 0, 20, -999999.99, 0, 1e-12, nullptr},
        // The heat of the cement lifts the highest initial temperature past
        // what ".mtp" holds: the thermal run stops at that step, naming the
        // node and the temperature.
        {"concrete placed at the highest temperature", 0, 0, 20, 9999999.99, 0, 1e-12, "ステップ "},
        // A rock of that modulus that expands stresses itself beyond every
        // file, as the expansions at the ends do the cement: the run
        // refuses them at their first step, naming the stress, and the
        // results of the run before stay.
        {"slab of the stiffest rock, of no expansion", 0, 0, 20, placed, 9.999e99, 10e-6, nullptr},
        {"largest expansion", 0, 0, 20, placed, 0, 9.999e99, "ステップ 1 で要素 "},
        // The other windows' values at their ends, the expansion small
        // where the temperatures are extreme.
        {"largest ultimate adiabatic rise", 0, 0, 20, placed, 0, 1e-12, nullptr, {.SlabRise = 99999.9999},
         ".lf2", " 99999.9999 "},
        {"no ultimate adiabatic rise", 0, 0, 20, placed, 0, 1e-12, nullptr, {.SlabRise = 0}},
        {"highest air temperature", 0, 0, 20, placed, 0, 1e-12, nullptr, {.Ambient = 99999.99}, ".stp", "99999.99"},
        {"lowest air temperature", 0, 0, 20, placed, 0, 1e-12, nullptr, {.Ambient = -9999.99}, ".stp", "-9999.99"},
        // A wall whose heat spreads at once: its temperatures even out, it
        // never cracks, and its crack-index history still draws.
        {"largest conductivity", 0, 0, 20, placed, 0, 10e-6, nullptr, {.Conductivity = 9.999e99}, ".dat",
         "9.999E+99"},
        {"largest density", 0, 0, 20, placed, 0, 10e-6, nullptr, {.Density = 9.999e99}, ".dat", "9.999E+99"},
        {"largest specific heat", 0, 0, 20, placed, 0, 10e-6, nullptr, {.SpecificHeat = 9.999e99}, ".dat",
         "9.999E+99"},
        {"largest heat-transfer coefficient", 0, 0, 20, placed, 0, 10e-6, nullptr, {.MatCoef = 9999999999.9999},
         ".dat", "9999999999.9999"},
        // And nearest 0, where the heat hardly moves or all but nothing holds it.
        {"smallest conductivity", 0, 0, 20, placed, 0, 10e-6, nullptr, {.Conductivity = 1e-99}, ".dat",
         "1.000E-99"},
        {"smallest density", 0, 0, 20, placed, 0, 10e-6, nullptr, {.Density = 1e-99}, ".dat", "1.000E-99"},
        {"smallest specific heat", 0, 0, 20, placed, 0, 10e-6, nullptr, {.SpecificHeat = 1e-99}, ".dat",
         "1.000E-99"},
        {"no heat-transfer on the mat", 0, 0, 20, placed, 0, 10e-6, nullptr, {.MatCoef = 0}, ".dat", nullptr},
        // A rock so soft beside the cement leaves the equations of its
        // nodes nothing of its own: the run stops when the cement stiffens,
        // naming the moduli.
        {"slab of the softest rock, of no expansion", 0, 0, 20, placed, 1e-99, 10e-6,
         "係数行列が正定値ではありません！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartAgain(c.dx, c.dy, c.groundHeld);
        Typed = c.typed;
        platform.Messages.clear();  // a failing row's messages are its own
        BuildTwoLiftWall();
        if (!std::isnan(c.initial)) {
            OpenMeshWindow("InitialTemp");
            DragBand(-100, -100, 4100, 3100);
            AssignInitialTemp(Data, c.initial, false);
            DragBand(-100, -100, 4100, 100);
            AssignInitialTemp(Data, c.groundHeld, true);
            EndMeshInput(Data);
        }
        SaveTempData(Data);
        if (c.saved) {
            EXPECT_NE(File(c.file).find(c.saved), std::string::npos) << c.file;
        }
        if (c.initial > 0) {
            const std::string before = File(".mtp");
            try {
                RunThermal();
                ADD_FAILURE() << "the thermal run ended well";
            } catch (const UserMessageError& e) {
                EXPECT_EQ(e.Text().rfind(c.refusal, 0), 0u) << e.Text();
                EXPECT_NE(e.Text().find("最高温度のファイル(.mtp)に書ける範囲（-999999.99～9999999.99 ℃）を越えます。"),
                          std::string::npos)
                    << e.Text();
            }
            EXPECT_EQ(File(".mtp"), before);
            continue;
        }
        RunThermal();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        if (c.groundHeld != 20) {  // the held ground is the extreme of its nodes
            EXPECT_NE(File(".mtp").find(c.groundHeld > 0 ? "9999999.99" : "-999999.99"), std::string::npos);
        }
        OpenFEMMesh();
        Supports({{-100, -100, 4100, 100, 3}});
        ASSERT_EQ(Data.FixNodeCount, 9);
        OpenStressMaterials();
        CementMaterial(-100, -100, 4100, 3100, "普通ポルトランドセメント", 24, 0.2, c.expansion);
        if (c.slabRock > 0) RockMaterial(-100, -100, 4100, 1100, c.slabRock, 0.2, 0);
        EndMeshInput(Data);
        SaveStressData(Data);
        double lowX = 1e9, highX = -1e9, highY = -1e9;
        for (int n = 1; n <= Data.NodeCount; ++n) {
            lowX = std::min(lowX, Data.NodeX(n));
            highX = std::max(highX, Data.NodeX(n));
            highY = std::max(highY, Data.NodeY(n));
        }
        if (c.dx != 0) {
            EXPECT_EQ(c.dx < 0 ? lowX : highX, c.dx < 0 ? -99999.99 : 999999.99);
        }
        if (c.dy > 0) {
            EXPECT_EQ(highY, 999999.99);
        }
        if (c.refusal) {
            const std::string before = File(".fem");
            MakeMain();
            Menu("mnuFEMCalcStart");
            EXPECT_EQ(platform.OnlyMessage().rfind(c.refusal, 0), 0u) << platform.OnlyMessage();
            if (c.slabRock > 0) {
                EXPECT_NE(platform.OnlyMessage().find("のヤング係数は、要素 1 の 1E-99 から要素 "), std::string::npos)
                    << platform.OnlyMessage();
            }
            platform.Messages.clear();
            EXPECT_EQ(File(".fem"), before);
            main.reset();
            Settle();
            continue;
        }
        StressAnalysis(Data, platform);
        ASSERT_EQ(platform.OnlyMessage(), "計算終了");
        platform.Messages.clear();

        MakeMain();
        for (const char* item : {"mnuFEMThermalContour", "mnuFEMThermalMesh", "mnuFEMStressDeformation",
                                 "mnuFEMStressArrow", "mnuFEMStressColor", "mnuFEMStressCrackIndexContour",
                                 "mnuFEMStressMesh"}) {
            SCOPED_TRACE(item);
            Data.DisplayStep = 5;
            Pic* pic = OpenPicture(item);
            ASSERT_NE(pic, nullptr);
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            EXPECT_GT(pic->DrawingCount(), 0);
            Trigger(pic, "mnuPicEnd");
        }
        // The wall is a few pixels of the picker: a band around its top
        // takes nodes of it all the same.
        for (const char* item : {"mnuFEMThermalTimeHistory", "mnuFEMStressTimeHistory", "mnuFEMTensileStrength",
                                 "mnuFEMStressCrackIndex"}) {
            SCOPED_TRACE(item);
            frmTimeHistory* graph = PickedHistory(item, {{2000 + c.dx, 3000 + c.dy}}, nullptr, 0);
            ASSERT_NE(graph, nullptr);
            EXPECT_GT(graph->Series().PlotNodeCount, 0);
            EXPECT_EQ(graph->Series().StepCount, Data.StepCount);
            // A wall that never cracks: the crack-index axis of 0 to 5.
            if (c.typed.Conductivity > 1e99 && std::string_view(item) == "mnuFEMStressCrackIndex") {
                Settle();
                Shot(graph, "crack-graph-never-below-5");
            }
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            Trigger(graph, "mnuEnd");
        }
        main.reset();
        Settle();
    }
}
