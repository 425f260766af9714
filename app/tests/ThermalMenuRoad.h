// The thermal road through the main menu and the windows, driven by object
// names, typed cells and mouse bands as a user drives them: File New, the
// block windows, the mesh window's modes with their dialogs, then the step,
// ambient and heat-transfer windows, the temperature rise, the save and the
// thermal analysis.  Shared by the roads that compare its files.
#pragma once

#include "app/tests/ScheduleProject.h"

#include "app/MeshCommands.h"
#include "app/ModelCommands.h"
#include "app/ScheduleCommands.h"
#include "app/ThermalDeck.h"
#include "app/ThermalCommands.h"
#include "app/frmMDImain.h"
#include "editor/frmBoundary.h"
#include "editor/frmConductivity.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/testing/WindowDriver.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <memory>

// The extensions Results reads back. They keep their leading dot so that they match the keys
// ProjectFiles makes.
inline constexpr const char* kResults[] = {".dat", ".stp", ".tmp", ".del"};

// One stretch of the wall's surface, given as a band in mm around it, and what is typed for it in
// the heat-transfer dialog. An invalid Second means no date is typed.
struct Side {
    double X1, Y1, X2, Y2;
    const char* Coef[3];  // the three boxes; null: left empty
    QDate Second;         // the period-2 picker when its box is filled
};

// Fixture whose steps build on each other through Data and main_. The full road is Headless,
// BlocksThroughTheWindows, ModelThroughTheWindows, ThroughTheMenus(false). The restart road is
// HeadlessThenModel, then ThroughTheMenus(true), which opens the main window itself. The headless
// run must come first, because it resets Data when it is done.
class ThermalMenuRoad : public ScheduleProjectTest {
protected:
    // The commands are connected to the window object, so each new main window needs all four
    // calls again.
    void NewMain() {
        main_ = std::make_unique<frmMDImain>(Data, platform);
        ConnectMeshCommands(*main_);
        ConnectModelCommands(*main_);
        ConnectThermalCommands(*main_);
        ConnectScheduleCommands(*main_);
    }
    // A disabled QAction ignores trigger(), so the check turns a silent no-op into a failure.
    // ASSERT_TRUE leaves only this method; the caller goes on with its next step.
    void Menu(const char* item) {
        QAction* action = main_->MenuItem(item);
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // Looks the window up by name among the main window's open ones and activates it. A missing
    // window is a non-fatal failure and returns null, so callers that cannot go on must test the
    // result.
    QWidget* Window(const char* name) {
        QWidget* window = main_->Windows().Find(name);
        EXPECT_NE(window, nullptr) << name;
        if (window) Activate(window);
        return window;
    }
    // Takes any button class, which is why it also serves the option button optYes.
    void Click(QWidget* window, const char* name) { Control<QAbstractButton>(window, name)->click(); }

    // A band dragged with the left button from (x1, y1) to (x2, y2), mm.
    static void Band(MeshView* view, double x1, double y1, double x2, double y2) {
        // The pixel positions are cut to whole numbers, so a band should clear the nodes it is
        // meant to catch by some margin; the callers leave 100 mm.
        QImageCanvas& c = view->Canvas();
        const QPoint from(static_cast<int>(c.ToPixelX(x1)), static_cast<int>(c.ToPixelY(y1)));
        const QPoint to(static_cast<int>(c.ToPixelX(x2)), static_cast<int>(c.ToPixelY(y2)));
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // A drag is a move with no button as its cause but the left button among those held. The
        // event is built by hand to carry exactly that state.
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    void Drag(frmConductivity* window, const Side& side) {
        Band(window->View(), side.X1, side.Y1, side.X2, side.Y2);
        // The item works on the band just drawn, so the order is band, item, dialog. The trigger
        // returns with the dialog open, which lets the next lines fill it in.
        window->findChild<QAction*>("mnuConductivity")->trigger();
        QWidget* dialog = Window("frmConductIn");
        for (int p = 0; p < 3; ++p)
            if (side.Coef[p])
                Control<QLineEdit>(dialog, ("txtConductivity_" + std::to_string(p)).c_str())->setText(side.Coef[p]);
        if (side.Second.isValid()) TypeDate(Control<QDateEdit>(dialog, "DTPicker2ndHeatTrans"), side.Second, "yyyy.M.d");
        Click(dialog, "cmdOK");
        // The next side opens a dialog of the same name, so the closed one has to be gone before
        // Window looks it up again.
        ReleaseClosed();
    }

    // ---- The model through the windows ----------------------------------
    // File New names the project; "メッシュ作成" opens the block windows:
    // the count, the corners typed into the grids, equal divisions from the
    // drawing window's pop-up, "メッシュ作成" and "終了".
    void BlocksThroughTheWindows(const std::filesystem::path& folder) {
        NewMain();
        // The answer is queued before the menu item is triggered, because the file question is
        // asked during the trigger. The project base is this path without its extension.
        platform.AnswerFile((folder / "dam.dat").string());
        Menu("mnuFileNew");
        ASSERT_EQ(Data.ProjectBase, (folder / "dam").string());
        Menu("mnuThermalMesh");
        WindowDriver::Settle();
        QWidget* block = WindowDriver::Window("frmBlock");
        auto* count = WindowDriver::Find<QComboBox>(block, "cboRectangular");
        // Empties the box first, so that the typed 2 does not join a number already there.
        count->setEditText(QString());
        WindowDriver::TypeText(count->lineEdit(), "2");
        WindowDriver::Click(block, "cmdOK");
        WindowDriver::Settle();

        // Two rectangles stacked into a wall 4000 mm wide and 3000 mm high. The divisions 8 by 2
        // and 8 by 4 both give elements of 500 by 500 mm, and the shared line at y = 1000 is cut
        // into 8 parts from either side.
        struct Block {
            double X0, Y0, X1, Y1;
            const char *Nx, *Ny;
        } const blocks[] = {{0, 0, 4000, 1000, "8", "2"}, {0, 1000, 4000, 3000, "8", "4"}};
        QWidget* corner = WindowDriver::Window("frmCorner");
        for (int b = 0; b < 2; ++b) {
            const Block& r = blocks[b];
            // Corners go counter-clockwise from the lower left, one grid row each, with x in
            // column 0 and y in column 1.
            const double corners[4][2] = {{r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
            // Each block has its own tab and grid. The tab is brought to the front before cells
            // are typed into.
            WindowDriver::Find<QTabWidget>(corner, "SSTab1")->setCurrentIndex(b);
            auto* grid = WindowDriver::Find<GridEdit>(corner, QStringLiteral("MSFlexGrid1_%1").arg(b));
            for (int k = 0; k < 4; ++k)
                for (int d = 0; d < 2; ++d)
                    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, k, d, QString::number(corners[k][d])));
        }
        WindowDriver::Click(corner, "cmdOK");
        WindowDriver::Settle();

        QWidget* area = WindowDriver::Window("frmDrawArea");
        ASSERT_NE(area, nullptr);
        auto* view = WindowDriver::Find<MeshView>(area, "Picture");
        for (const Block& r : blocks) {
            const std::pair<const char*, const char*> divisions[] = {{"mnuXDivide_Regular", r.Nx},
                                                                     {"mnuYDivide_Regular", r.Ny}};
            for (const auto& [item, parts] : divisions) {
                const QPoint at(static_cast<int>(view->Canvas().ToPixelX((r.X0 + r.X1) / 2)),
                                static_cast<int>(view->Canvas().ToPixelY((r.Y0 + r.Y1) / 2)));
                // The pop-up items are the same for both blocks, so the mouse position at the
                // block's centre is what tells them apart.
                WindowDriver::MoveMouse(view, at);
                QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at);
                QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at);
                // The item is triggered by name below, so the open pop-up is only in the way and
                // is hidden.
                if (auto* popup = area->findChild<QMenu*>("mnuPopup")) popup->hide();
                // Queued before the trigger, like the file name: the number of parts is asked for
                // while the item runs.
                platform.AnswerInput(parts);
                WindowDriver::Trigger(area, item);
                WindowDriver::Settle();
                WindowDriver::Click(WindowDriver::Window("frmInputDividedPoint"), "cmdOK");
                WindowDriver::Settle();
            }
        }
        WindowDriver::Trigger(area, "MeshGene");
        EXPECT_EQ(platform.MessageTexts().back(), "メッシュ分割完了");
        Shot(area, "frmDrawArea_mesh");
        WindowDriver::Trigger(area, "MeshEnd");
        WindowDriver::Settle();
    }

    // The mesh window of a thermal menu command, its picture at a fixed size.
    frmBoundary* MeshWindow(const char* command) {
        Menu(command);
        auto* window = static_cast<frmBoundary*>(Window("frmBoundary"));
        if (!window) return nullptr;
        // Bands are given in mm and turned into pixels, so the size of the view decides where they
        // land. The pending events are handled before returning, so that the resize has taken
        // effect when the first band is drawn.
        window->resize(700, 600);
        QApplication::processEvents();
        return window;
    }
    // A band, then the item of the right button's pop-up.
    void BandAndChoose(frmBoundary* window, double x1, double y1, double x2, double y2, const char* item) {
        MeshView* view = window->View();
        Band(view, x1, y1, x2, y2);
        // The band has already made the selection; this click only brings up the pop-up, so any
        // point of the view would be as good as its centre.
        const QPoint middle = view->rect().center();
        QTest::mouseClick(view, Qt::RightButton, {}, middle);
        if (auto* popup = window->findChild<QMenu*>("mnuPopup")) popup->hide();
        QAction* action = window->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        QApplication::processEvents();
    }
    // Checks that the window is really gone, since the next MeshWindow call finds its window by
    // the same name. The pointer passed in must not be used afterwards.
    void EndMeshWindow(frmBoundary* window) {
        window->findChild<QAction*>("MeshEnd")->trigger();
        ReleaseClosed();
        EXPECT_EQ(main_->Windows().Find("frmBoundary"), nullptr);
    }

    // "初期温度・温度固定境界", "打設リフト" and "材料特性値": the wall's
    // temperatures, its two lifts from the cement table and its material.
    void ModelThroughTheWindows() {
        frmBoundary* mesh = MeshWindow("mnuInitialTemp");
        ASSERT_NE(mesh, nullptr);
        // The bands overlap, so their order matters. The first gives the whole wall 25; the second
        // starts at y = 1100, so nodes at 1000 keep 25 and those from 1500 up get 28; the last
        // holds just the nodes at y = 0 and fixes them at 20.
        struct Temperature {
            double X1, Y1, X2, Y2;
            const char* Value;
            bool Fixed;
        } const temperatures[] = {{-100, -100, 4100, 3100, "25", false},
                                  {-100, 1100, 4100, 3100, "28", false},
                                  {-100, -100, 4100, 100, "20", true}};
        for (const Temperature& t : temperatures) {
            BandAndChoose(mesh, t.X1, t.Y1, t.X2, t.Y2, "mnuInitialTemp");
            QWidget* dialog = Window("frmInitialTemp");
            Control<QLineEdit>(dialog, "txtTemperature")->setText(t.Value);
            if (t.Fixed) Click(dialog, "optYes");
            Click(dialog, "cmdOK");
            ReleaseClosed();
        }
        EndMeshWindow(mesh);

        mesh = MeshWindow("mnuLift");
        ASSERT_NE(mesh, nullptr);
        // Both bands take in the nodes at y = 1000, but an element 500 mm high lies wholly inside
        // just one of them: up to 1000 in the first, from 1000 up in the second.
        struct Lift {
            double Y1, Y2;
            QDate Placing;
            const char *Cement, *Content, *Temperature, *FinalTemp, *RiseRate;
        } const lifts[] = {
            {-100, 1100, QDate(2024, 7, 1), "普通ポルトランドセメント", "300", "25", " 45.5", " 1.3205"},
            {900, 3100, QDate(2024, 7, 8), "中庸熱ポルトランドセメント", "280", "28", " 39.24", " .8494"}};
        for (int n = 1; n <= 2; ++n) {
            const Lift& l = lifts[n - 1];
            BandAndChoose(mesh, -100, l.Y1, 4100, l.Y2, "mnuLift");
            QWidget* dialog = Window("frmLift");
            auto* liftNo = Control<QComboBox>(dialog, "cboLiftNo");
            liftNo->setCurrentIndex(n);
            // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
            // signal is sent by hand. The same is done for the cement and the place.
            emit liftNo->activated(n);
            // Typed after a click into the day, the second in full-width digits.
            TypeDate(Control<QDateEdit>(dialog, "DTPicker1"), l.Placing, "yyyy/MM/dd", /*wide=*/n == 2);
            auto* cement = Control<QComboBox>(dialog, "cboCement");
            const int kind = cement->findText(QString::fromUtf8(l.Cement));
            // findText returns -1 for an unknown text, and going on with that would clear the
            // choice.
            ASSERT_GE(kind, 0) << l.Cement;
            cement->setCurrentIndex(kind);
            emit cement->activated(kind);
            Control<QComboBox>(dialog, "cboCementKG")->setEditText(l.Content);
            Control<QComboBox>(dialog, "cboConcreteTemp")->setEditText(l.Temperature);
            // The dialog works out the final rise and the rate from cement, content and
            // temperature, so they are read before OK. The expected texts keep their leading
            // blank, and .8494 has no zero before the point.
            EXPECT_EQ(Control<QLineEdit>(dialog, "txtFinalTemp")->text().toStdString(), l.FinalTemp);
            EXPECT_EQ(Control<QLineEdit>(dialog, "txtRiseRate")->text().toStdString(), l.RiseRate);
            Click(dialog, "cmdOK");
            ReleaseClosed();
        }
        Shot(mesh, "frmBoundary_lifts");
        EndMeshWindow(mesh);

        mesh = MeshWindow("mnuMaterial");
        ASSERT_NE(mesh, nullptr);
        BandAndChoose(mesh, -100, -100, 4100, 3100, "mnuMaterial");
        QWidget* dialog = Window("frmMaterialInput");
        const char* const properties[] = {"2.7", "2400", "1.15"};
        for (int p = 0; p < 3; ++p)
            Control<QLineEdit>(dialog, ("txtProperty_" + std::to_string(p)).c_str())->setText(properties[p]);
        Click(dialog, "cmdOK");
        ReleaseClosed();
        EndMeshWindow(mesh);
        // The step menu item being enabled shows that the model entered so far is enough to go on.
        EXPECT_TRUE(main_->MenuItem("mnuStep")->isEnabled());
    }

    // The road through the windows, on the model the mesh windows left.
    void ThroughTheMenus(bool restartAfterStepList) {
        // On the restart road the model was built without windows, so there is no main window yet.
        if (!main_) NewMain();
        Menu("mnuStep");
        QWidget* step = Window("frmStep");
        TypeDate(Control<QDateEdit>(step, "DTPicker1"), QDate(2024, 7, 29), "yyyy-M-d");
        Click(step, "cmdAuto_0");
        QWidget* steps = Window("frmStepList");
        // Pictures are taken only on the road without a restart, so the second run does not make
        // them again.
        if (!restartAfterStepList) Shot(steps, "frmStepList");
        // The button's object name really is spelled cndOK here, unlike the cmdOK of the other
        // windows.
        Click(steps, "cndOK");
        ReleaseClosed();

        if (restartAfterStepList) {
            // Acts as leaving and starting the program. The window goes before the Data it was
            // built on is replaced, and the project base is copied out first. What was only in
            // memory is lost, so the later windows depend on the project's files.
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
        // The side bands are 200 mm wide around x = 0 and x = 4000, so with elements 500 mm wide
        // they hold only the outer edges. The sides change from 8 to 14 on 4 July, three days
        // after placing; the top keeps 5. The base gets no band, its temperature being fixed.
        const Side lift1[] = {{-100, -100, 100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {3900, -100, 4100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {-100, 900, 4100, 1100, {"5", nullptr, nullptr}, none}};
        for (const Side& s : lift1) Drag(boundary, s);
        // Moves the same window on to lift 2. The bands below describe the wall with both lifts
        // standing: lift 1's sides now have 14 from the start, and its former top is no longer a
        // surface.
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
        // The save comes before the analysis, which is to run on the deck and schedule of this
        // road.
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

    // Every file of the project in its folder, by extension.
    static std::map<std::string, std::string> ProjectFiles(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        // Subfolders and files of other names are passed over, so the second project in its own
        // folder does not mix with the first. stem() drops only the last extension, so a name such
        // as dam.dat.part would not count either.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().stem() == "dam")
                files[entry.path().extension().string()] = ReadWholeFile(entry.path().string());
        return files;
    }

    // The headless road's files, then a fresh program without a project.
    std::map<std::string, std::string> Headless(const char* folder) {
        // Calls the build, the save and the analysis directly, with no menu or window between
        // them.
        BuildTwoLiftWall();
        SaveTempData(Data);
        mnuThermalCalcStart_Click(Data, platform);
        // The files are read into memory here, before Data is reset, and serve as the expected
        // result.
        const auto headless = ProjectFiles(dir_);
        Data = ProgramData();
        SetDefaults(Data);
        ArrayIni(Data);
        // The road through the windows gets its own folder, so its files, also named dam, do not
        // overwrite these.
        std::filesystem::create_directories(dir_ / folder);
        // Later checks look at the last message, and one left from this run must not satisfy them.
        platform.Messages.clear();
        return headless;
    }

    // The headless road's files, then a fresh project with the same model.
    std::map<std::string, std::string> HeadlessThenModel(const char* folder) {
        const auto headless = Headless(folder);
        // Does by hand what File New does on the full road: names the project and puts the work
        // flow in its new-project state, before the model is built.
        Data.ProjectBase = (dir_ / folder / "dam").string();
        Data.WorkFlow.AfterFileNew();
        TwoLiftWallModel();
        return headless;
    }

    // Null until NewMain and again after ThroughTheMenus, which relies on that to tell whether a
    // main window is open.
    std::unique_ptr<frmMDImain> main_;
};
