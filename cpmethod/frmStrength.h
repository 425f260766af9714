// The CP strength dialog "ＣＰ法　強度設定": the elements of the CP mesh
// window's last band get a material code, their compressive strength at 91
// days and their linear expansion coefficient.  A cement or "強度係数の入力"
// opens the coefficient dialog for a..f; "弾性係数、引張強度の直接入力" opens
// the direct-input table of one row per CP step.  Modeless.
#pragma once

#include "platform/ControlSignals.h"
#include "stress/StrengthRow.h"

#include <QWidget>

class Platform;
class QComboBox;
class QLineEdit;
class QPushButton;
class WindowRegistry;
struct ProgramData;

class frmStrength : public QWidget {
public:
    frmStrength(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cboMaterialType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    QComboBox* cboMaterialType;
    StrengthRow strength_;
    QLineEdit* txtExpansion;
    QPushButton* cmdOK;
    ControlSignals signals_;  // last: the first to go
};
