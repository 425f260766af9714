// The stress-material dialog "材料特性値（ＦＥＭ応力解析）の入力": the
// elements of the mesh window's last rubber band get a material, by cement
// type (strength-development formulas), by typed coefficients, as rock,
// ground or existing concrete (a fixed Young's modulus) or by a direct-input
// table.  Choosing a type opens the coefficient dialog or the direct-input
// table beside it; each of those OKs acts on its own.  Modeless.
#pragma once

#include "StrengthRow.h"
#include "platform/ControlSignals.h"

#include <QWidget>

class Platform;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowRegistry;
struct ProgramData;

class frmStressMaterialInput : public QWidget {
public:
    frmStressMaterialInput(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cboMaterialType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    void ShowYoung(bool shown);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    QComboBox* cboMaterialType;
    StrengthRow strength_;
    QLabel* lblYoung;
    QLineEdit* txtYoung;
    QLineEdit* txtPoisson;
    QLineEdit* txtExpansion;
    QLabel* lblThick;
    QLineEdit* txtThick;
    QPushButton* cmdOK;
    ControlSignals signals_;  // last: the first to go
};
