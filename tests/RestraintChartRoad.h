// A page of the restraint window filled from its chart window, as a user
// fills it: the page's chart button for the restraint type, L/H and Ec/Er
// typed, "計算" and "O K".
#pragma once

#include "app/frmMDImain.h"
#include "cpmethod/frmCalcRNRM.h"
#include "cpmethod/frmRNRM.h"
#include "stress/tests/WindowTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>

inline void FromChart(frmMDImain& main, frmRNRM* rnrm, int page, int type, const char* lh, const char* ecEr) {
    rnrm->Tabs()->setCurrentIndex(page);
    Click(Control<QPushButton>(rnrm, ("cmdCalcR_" + std::to_string(type)).c_str()));
    auto* calc = main.Windows().Find<frmCalcRNRM>("frmCalcRNRM");
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(Activate(calc));
    Fill(Control<QLineEdit>(calc, "txtLH"), lh);
    Fill(Control<QLineEdit>(calc, "txtEcEr"), ecEr);
    Click(Control<QPushButton>(calc, "cmdCalc"));
    Click(Control<QPushButton>(calc, "cmdOK"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the chart window is gone
}
