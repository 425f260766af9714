// The restraint-coefficient window "外部拘束係数の入力": RN, RM1 and RM2 of
// every lift of the CP section, one tab page a lift, typed or computed from
// the restraint charts (frmCalcRNRM), written by OK to ".rnm".  Modeless.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

class Platform;
class QLineEdit;
class QPushButton;
class QTabWidget;
class WindowRegistry;
struct ProgramData;

class frmRNRM : public QWidget {
public:
    frmRNRM(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cmdCalcR_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuHelp_Click();

    QTabWidget* Tabs() const { return SSTab1; }
    QLineEdit* Box(int coef, int page) const { return boxes_[page][coef]; }

private:
    void Form_Load();
    // The chart window's OK: the three texts into the boxes of a page.
    void SetCoefficientTexts(int page, const std::array<QString, 3>& texts);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    QTabWidget* SSTab1;
    std::vector<std::array<QLineEdit*, 3>> boxes_;  // [page][RN, RM1, RM2]
    QPushButton* cmdOK;
};
