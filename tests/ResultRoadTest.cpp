// The result pictures of a two-lift wall through the main window, offscreen:
// the temperature contour played step by step from the step window, the
// deformed mesh and the stress crosses of a step chosen in it, and the
// extreme list with its "分布の表示", as a user goes.  With TSA_SHOTS set the
// windows are saved as screenshots.
#include "ResultRoad.h"
#include "StressRoadProject.h"

#include "app/ResultCommands.h"
#include "app/frmMDImain.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "results/Pic.h"
#include "results/frmMaxList.h"
#include "results/frmStepSelect.h"
#include "app/ThermalDeck.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

using result_road::Trigger;

// A window of the result window by its objectName (the windows have no
// meta-object of their own, so findChild cannot tell them by type).
template <typename Window>
Window* Child(QWidget* owner, const char* name) {
    return static_cast<Window*>(owner->findChild<QWidget*>(name));
}

void Click(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
    Settle();
}

class ResultRoad : public StressRoad {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The wall of the stress road, analysed for temperatures and stresses.
    void AnalysedWall() {
        BuildTwoLiftWall();
        SaveTempData(Data);
        RunThermal();
        OpenFEMMesh();
        Supports({{-100, -100, 4100, 100, 3}});
        OpenStressMaterials();
        CementMaterial(-100, -100, 4100, 1100, "普通ポルトランドセメント", 24, 0.2, 10e-6);
        CementMaterial(-100, 900, 4100, 3100, "中庸熱ポルトランドセメント", 24, 0.2, 10e-6);
        EndMeshInput(Data);
        SaveStressData(Data);
        StressAnalysis(Data, platform);
        platform.Messages.clear();
    }

    Pic* OpenPicture(frmMDImain& main, const char* item) {
        main.MenuItem(item)->trigger();
        Settle();
        Pic* pic = main.Windows().Find<Pic>("Pic");
        EXPECT_NE(pic, nullptr) << item;
        if (pic) pic->resize(1000, 760);  // room for the legend labels at the window's font
        Settle();
        return pic;
    }

    // "表示ステップ選択", then the last step's "O K".
    void ShowLastStep(Pic* pic) {
        Trigger(pic, "mnuStepSelect");
        auto* list = Child<frmStepSelect>(pic, "frmStepSelect");
        ASSERT_NE(list, nullptr);
        Click(list, "cndOK");
    }
};

TEST_F(ResultRoad, TheWallsPicturesThroughTheResultMenus) {
    AnalysedWall();
    frmMDImain main(Data, platform);
    ConnectResultCommands(main);
    main.show();

    // The temperature contour, all steps played.
    QPointer<Pic> pic = OpenPicture(main, "mnuFEMThermalContour");
    ASSERT_TRUE(pic);
    Trigger(pic, "mnuStepSelect");
    QPointer<frmStepSelect> list = Child<frmStepSelect>(pic, "frmStepSelect");
    ASSERT_TRUE(list);
    const int steps = list->RowCount();
    ASSERT_GT(steps, 8);
    EXPECT_EQ(list->Grid()->currentIndex().row(), steps - 1);
    Shot(list, "road_step_list");

    std::vector<int> drawn;
    pic->SetDrawnHook([&](ResultDrawer drawer, int step) {
        EXPECT_EQ(drawer, ResultDrawer::ThermalColor);
        drawn.push_back(step);
    });
    Click(list, "CmdAll");
    const int frames[] = {steps / 5, steps / 2, steps - 1};
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(RunUntil([&] { return !drawn.empty() && drawn.back() >= frames[f]; }));
        const std::string name = "road_animation_frame_" + std::to_string(f + 1);
        Shot(pic, name.c_str());
    }
    ASSERT_TRUE(RunUntil([&] { return list.isNull(); }));
    ASSERT_EQ(static_cast<int>(drawn.size()), steps);
    for (int s = 0; s < steps; ++s) EXPECT_EQ(drawn[s], s);
    EXPECT_EQ(Data.DisplayStep, steps - 1);
    pic->SetDrawnHook({});
    Trigger(pic, "mnuPicEnd");
    EXPECT_TRUE(pic.isNull());

    // The deformed mesh and the crosses of the last step.
    pic = OpenPicture(main, "mnuFEMStressDeformation");
    ASSERT_TRUE(pic);
    ShowLastStep(pic);
    Shot(pic, "road_deformed_mesh");
    pic->close();
    Settle();

    pic = OpenPicture(main, "mnuFEMStressArrow");
    ASSERT_TRUE(pic);
    ShowLastStep(pic);
    Shot(pic, "road_stress_crosses");
    pic->close();
    Settle();

    // The extreme list of the stresses and its picture.
    pic = OpenPicture(main, "mnuFEMStressColor");
    ASSERT_TRUE(pic);
    Trigger(pic, "mnuStepMaxStress");
    auto* extremes = Child<frmMaxList>(pic, "frmMaxList");
    ASSERT_NE(extremes, nullptr);
    Shot(extremes, "road_extreme_list");
    Click(extremes, "cmdDraw");
    Shot(pic, "road_extreme_picture");
    pic->close();
    Settle();
    EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;
}

}  // namespace
