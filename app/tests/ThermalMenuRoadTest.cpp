// The thermal road from "解析ステップ" to "温度解析" through the main menu and
// the windows, driven by object names and mouse bands as a user drives them,
// against the headless road: the deck, the schedule and the results must be
// the same files.  The second run restarts the program after the step list
// and goes on from File Open, with no step calendar in memory.
#include "ScheduleProject.h"

#include "app/ScheduleCommands.h"
#include "app/ThermalDeck.h"
#include "app/ThermalCommands.h"
#include "app/frmMDImain.h"
#include "editor/frmConductivity.h"
#include "platform/MeshView.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <map>
#include <memory>

namespace {

const char* const kResults[] = {".dat", ".stp", ".tmp", ".del"};

struct Side {
    double X1, Y1, X2, Y2;
    const char* Coef[3];  // the three boxes; null: left empty
    QDate Second;         // the period-2 picker when its box is filled
};

class ThermalMenuRoad : public ScheduleProjectTest {
protected:
    void NewMain() {
        main_ = std::make_unique<frmMDImain>(Data, platform);
        ConnectThermalCommands(*main_);
        ConnectScheduleCommands(*main_);
    }
    void Menu(const char* item) {
        QAction* action = main_->MenuItem(item);
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    QWidget* Window(const char* name) {
        QWidget* window = main_->Windows().Find(name);
        EXPECT_NE(window, nullptr) << name;
        if (window) Activate(window);
        return window;
    }
    void Click(QWidget* window, const char* name) { Control<QPushButton>(window, name)->click(); }

    void Drag(frmConductivity* window, const Side& side) {
        MeshView* view = window->View();
        QImageCanvas& c = view->Canvas();
        const QPoint from(static_cast<int>(c.ToPixelX(side.X1)), static_cast<int>(c.ToPixelY(side.Y1)));
        const QPoint to(static_cast<int>(c.ToPixelX(side.X2)), static_cast<int>(c.ToPixelY(side.Y2)));
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        window->findChild<QAction*>("mnuConductivity")->trigger();
        QWidget* dialog = Window("frmConductIn");
        for (int p = 0; p < 3; ++p)
            if (side.Coef[p])
                Control<QLineEdit>(dialog, ("txtConductivity_" + std::to_string(p)).c_str())->setText(side.Coef[p]);
        if (side.Second.isValid()) Control<QDateEdit>(dialog, "DTPicker2ndHeatTrans")->setDate(side.Second);
        Click(dialog, "cmdOK");
        ReleaseClosed();
    }

    // The road through the windows, on the model the mesh windows left.
    void ThroughTheMenus(bool restartAfterStepList) {
        NewMain();
        Menu("mnuStep");
        QWidget* step = Window("frmStep");
        Control<QDateEdit>(step, "DTPicker1")->setDate(QDate(2024, 7, 29));
        Click(step, "cmdAuto_0");
        Click(Window("frmStepList"), "cndOK");
        ReleaseClosed();

        if (restartAfterStepList) {
            main_.reset();
            const std::string base = Data.ProjectBase;
            Data = ProgramData();
            SetDefaults(Data);
            ArrayIni(Data);
            Data.ProjectBase = base;  // File Open names the same project
            Data.WorkFlow.AfterFileOpen();
            NewMain();
        }

        Menu("mnuAmbient");
        QWidget* ambient = Window("frmAmbient");
        auto* places = Control<QComboBox>(ambient, "cboPlace");
        const int tokyo = places->findText(QString::fromUtf8("東京"));
        places->setCurrentIndex(tokyo);
        emit places->activated(tokyo);
        Click(ambient, "cmdOK");
        Click(Window("frmAmbientList"), "cmdOK");
        ReleaseClosed();

        Menu("mnuThermalConductivity");
        auto* boundary = static_cast<frmConductivity*>(Window("frmConductivity"));
        boundary->resize(700, 600);
        QApplication::processEvents();
        const QDate none;
        const Side lift1[] = {{-100, -100, 100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {3900, -100, 4100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {-100, 900, 4100, 1100, {"5", nullptr, nullptr}, none}};
        for (const Side& s : lift1) Drag(boundary, s);
        boundary->findChild<QAction*>("mnuNextLift1")->trigger();
        const Side lift2[] = {{-100, -100, 100, 1100, {"14", nullptr, nullptr}, none},
                              {3900, -100, 4100, 1100, {"14", nullptr, nullptr}, none},
                              {-100, 900, 100, 3100, {"8", "14", nullptr}, QDate(2024, 7, 11)},
                              {3900, 900, 4100, 3100, {"8", "14", nullptr}, QDate(2024, 7, 11)},
                              {-100, 2900, 4100, 3100, {"5", "14", nullptr}, QDate(2024, 7, 15)}};
        for (const Side& s : lift2) Drag(boundary, s);
        if (!restartAfterStepList) Shot(boundary, "frmConductivity_lift2");
        boundary->findChild<QAction*>("mnuNextLift2")->trigger();
        ReleaseClosed();

        Menu("mnuTemperatureRise");
        QWidget* rise = Window("frmTempRiseList");
        if (!restartAfterStepList) Shot(rise, "frmTempRiseList");
        Click(rise, "cmdOK");
        Menu("mnuSaveTempDat");
        Menu("mnuThermalCalcStart");
        EXPECT_EQ(platform.MessageTexts().back(), "計算終了");
        main_.reset();
    }

    std::map<std::string, std::string> Results() {
        std::map<std::string, std::string> files;
        for (const char* ext : kResults) files[ext] = File(ext);
        return files;
    }

    // The headless road's files, then a fresh project with the same model.
    std::map<std::string, std::string> HeadlessThenModel(const char* folder) {
        BuildTwoLiftWall();
        SaveTempData(Data);
        mnuThermalCalcStart_Click(Data, platform);
        const auto headless = Results();
        Data = ProgramData();
        SetDefaults(Data);
        ArrayIni(Data);
        std::filesystem::create_directories(dir_ / folder);
        Data.ProjectBase = (dir_ / folder / "dam").string();
        Data.WorkFlow.AfterFileNew();
        platform.Messages.clear();
        TwoLiftWallModel();
        return headless;
    }

    std::unique_ptr<frmMDImain> main_;
};

TEST_F(ThermalMenuRoad, TwoLiftWallThroughTheWindowsGivesTheHeadlessFiles) {
    const auto headless = HeadlessThenModel("menu");
    ThroughTheMenus(false);
    for (const char* ext : kResults) {
        EXPECT_FALSE(headless.at(ext).empty()) << ext;
        EXPECT_TRUE(File(ext) == headless.at(ext)) << ext << " differs";
    }
}

TEST_F(ThermalMenuRoad, ARestartAfterTheStepListGivesTheSameFiles) {
    const auto headless = HeadlessThenModel("restart");
    ThroughTheMenus(true);
    for (const char* ext : kResults) EXPECT_TRUE(File(ext) == headless.at(ext)) << ext << " differs";
}

}  // namespace
