// The CP branch after the thermal one, through the main window's menus and
// the CP windows offscreen: the section cut out of the analysed wall (the
// mesh window's band and pop-up item), strengths given in the CP mesh
// window by bands and the strength dialog, restraint coefficients read off
// the shipped charts, and the CP analysis to its end.
#include "RoadProject.h"

#include "app/CPCommands.h"
#include "app/DeckReaders.h"
#include "app/ModelCommands.h"
#include "app/RestraintCharts.h"
#include "app/ThermalDeck.h"
#include "app/frmMDImain.h"
#include "editor/frmBoundary.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmCalcRNRM.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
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
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

class CPRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // "メッシュ作成" of the CP branch, a band over the section in the mesh
    // window and its pop-up item "ＣＰ法解析領域選択", which cuts the section
    // out and closes the window.
    void CutOutSection(double x1, double y1, double x2, double y2) {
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
        if (const char* shots = std::getenv("TSA_SHOTS")) {
            std::filesystem::create_directories(shots);
            boundary->grab().save(QString::fromStdString((std::filesystem::path(shots) / "frmBoundary-cpm-road.png").string()));
        }
        QMenu* popup = boundary->BuildPopup();
        auto* select = popup->findChild<QAction*>("mnuCPMMeshSelect");
        ASSERT_NE(select, nullptr);
        select->trigger();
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

    // A page of the restraint window from its chart window.
    void FromChart(frmRNRM* rnrm, int page, int type, const char* lh, const char* ecEr) {
        rnrm->Tabs()->setCurrentIndex(page);
        Click(Control<QPushButton>(rnrm, ("cmdCalcR_" + std::to_string(type)).c_str()));
        auto* calc = main->Windows().Find<frmCalcRNRM>("frmCalcRNRM");
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(Activate(calc));
        Fill(Control<QLineEdit>(calc, "txtLH"), lh);
        Fill(Control<QLineEdit>(calc, "txtEcEr"), ecEr);
        Click(Control<QPushButton>(calc, "cmdCalc"));
        Click(Control<QPushButton>(calc, "cmdOK"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every number of a result file, which must all be finite.
    std::vector<double> Numbers(const std::string& extension) const {
        std::istringstream in(File(extension));
        std::vector<double> values;
        std::string item;
        while (in >> item) values.push_back(std::strtod(item.c_str(), nullptr));
        return values;
    }

    std::unique_ptr<frmMDImain> main;
};

TEST_F(CPRoad, TwoLiftWallFromTheCutOutToTheCPAnalysis) {
    BuildTwoLiftWall();
    SaveTempData(Data);
    RunThermal();
    Data.AppPath = ExecutableFolder();
    ASSERT_FALSE(LoadRestraintCharts(Data).has_value());
    main = std::make_unique<frmMDImain>(Data, platform);
    ConnectModelCommands(*main);
    ConnectCPCommands(*main);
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
    if (const char* shots = std::getenv("TSA_SHOTS")) {
        std::filesystem::create_directories(shots);
        cpm->grab().save(QString::fromStdString((std::filesystem::path(shots) / "frmCPM-road.png").string()));
    }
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
    FromChart(rnrm, 0, 0, "4", "2");
    FromChart(rnrm, 1, 1, "1.333", "1");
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
}

}  // namespace
