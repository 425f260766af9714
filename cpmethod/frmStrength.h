// The CP strength dialog "ＣＰ法　強度設定": the elements of the CP mesh
// window's last band get a material code, their compressive strength at 91
// days and their linear expansion coefficient.  A cement or "強度係数の入力"
// opens the coefficient dialog for a..f; "弾性係数、引張強度の直接入力" opens
// the direct-input table of one row per CP step.  Modeless.
#pragma once

#include <QWidget>

class Platform;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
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
    void ShowStrength(bool shown);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    QComboBox* cboMaterialType;
    QLabel* lblStrength;
    QLineEdit* txtStrength;
    QRadioButton* opt91;
    QRadioButton* opt28;
    QLineEdit* txtExpansion;
    QPushButton* cmdOK;
};
