// The CP branch of the example wall (examples/wall1, analysed) through the
// main window's menus and the CP windows, as a user goes it: the section cut
// out of the wall by a band in the mesh window, every element of it given
// ordinary cement of 24 N/mm2 at 28 days, the lifts restrained from the
// shipped charts, and the CP analysis run.
#pragma once

#include "MainWindowRoad.h"
#include "RestraintChartRoad.h"

#include "app/frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "editor/frmBoundary.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/frmCoefficient.h"
#include "stress/tests/WindowTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wall_section {

// examples/wall1: 6 m wide, rock 0..2000 mm, lift 1 2000..3500, lift 2
// 3500..5300; the CP section of both lifts is moved down by the rock.
constexpr double kWidth = 6000, kTop = 5300, kSectionBase = 2000;

// A band dragged with the mouse over a mesh picture, mm.
inline void Band(MeshView* view, double x1, double y1, double x2, double y2) {
    QImageCanvas& c = view->Canvas();
    auto pixel = [&](double x, double y) {
        return QPoint(static_cast<int>(c.ToPixelX(x)), static_cast<int>(c.ToPixelY(y)));
    };
    QTest::mousePress(view, Qt::LeftButton, {}, pixel(x1, y1));
    QTest::mouseMove(view, pixel((x1 + x2) / 2, (y1 + y2) / 2));
    QTest::mouseMove(view, pixel(x2, y2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, pixel(x2, y2));
    Settle();
}

// "メッシュ作成" of the CP branch: a band over the wall (mm), then the
// pop-up's "ＣＰ法解析領域選択".
inline void CutOutSection(frmMDImain& main, double x1, double y1, double x2, double y2) {
    ChooseMenu(main, "mnuCPMMesh");
    auto* boundary = main.Windows().Find<frmBoundary>("frmBoundary");
    ASSERT_NE(boundary, nullptr);
    boundary->resize(640, 560);
    ASSERT_TRUE(Activate(boundary));
    Settle();
    Band(boundary->View(), x1, y1, x2, y2);
    boundary->BuildPopup()->findChild<QAction*>("mnuCPMMeshSelect")->trigger();
    Settle();
    ASSERT_FALSE(main.Windows().IsOpen("frmBoundary"));
}

// "強度設定": every element of the section of ordinary cement, 24 N/mm2
// at 28 days, or the strength typed (at 91 days with at91) and the
// expansion coefficient typed (none: the box's own).  The band takes a
// section of the width and height given (mm), the example wall's at first.
inline void GiveStrengths(frmMDImain& main, ScriptedPlatform& platform, const char* strength = "24",
                          const char* expansion = nullptr, bool at91 = false, double width = kWidth,
                          double height = kTop - kSectionBase) {
    ChooseMenu(main, "mnuCPMMaterial");
    auto* cpm = main.Windows().Find<frmCPM>("frmCPM");
    ASSERT_NE(cpm, nullptr);
    cpm->resize(640, 560);
    ASSERT_TRUE(Activate(cpm));
    Settle();
    // The section's lower-left corner lies at the origin.
    Band(cpm->View(), -100, -100, width + 100, height + 100);
    cpm->findChild<QAction*>("mnuStrength")->trigger();
    auto* window = main.Windows().Find<frmStrength>("frmStrength");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Activate(window));
    auto* type = Control<QComboBox>(window, "cboMaterialType");
    type->setCurrentIndex(0);
    emit type->activated(0);
    auto* coefficient = main.Windows().Find<frmCoefficient>("frmCoefficient");
    ASSERT_NE(coefficient, nullptr);
    ASSERT_TRUE(Activate(coefficient));
    Click(Control<QPushButton>(coefficient, "cmdOK"));
    ASSERT_TRUE(Activate(window));
    Fill(Control<QLineEdit>(window, "txtStrength"), strength);
    Click(Control<QRadioButton>(window, at91 ? "opt91" : "opt28"));
    if (expansion) Fill(Control<QLineEdit>(window, "txtExpansion"), expansion);
    Click(Control<QPushButton>(window, "cmdOK"));
    Settle();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(Activate(cpm));
    cpm->findChild<QAction*>("MeshEnd")->trigger();
    Settle();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// "拘束条件（外部拘束係数）": the lower lift as a slab on rock (of the L/H
// given), the upper ones (when the section has them) as a wall on it, read
// off the charts.
inline void RestrainFromCharts(frmMDImain& main, ScriptedPlatform& platform, int lifts = 2, const char* slabLH = "4") {
    ChooseMenu(main, "mnuCPMFixCondition");
    auto* rnrm = main.Windows().Find<frmRNRM>("frmRNRM");
    ASSERT_NE(rnrm, nullptr);
    ASSERT_TRUE(Activate(rnrm));
    FromChart(main, rnrm, 0, 0, slabLH, "2");
    for (int page = 1; page < lifts; ++page) FromChart(main, rnrm, page, 1, "3.333", "1");
    ASSERT_TRUE(Activate(rnrm));
    Click(Control<QPushButton>(rnrm, "cmdOK"));
    Settle();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// "ＣＰＭ温度応力解析".
inline void RunCP(frmMDImain& main, ScriptedPlatform& platform) {
    ChooseMenu(main, "mnuCPMCalcStart");
    ASSERT_EQ(platform.OnlyMessage(), "計算終了");
    platform.Messages.clear();
}

}  // namespace wall_section
