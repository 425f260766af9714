// The lift dialog "打設リフトの設定を行います。": the elements of the mesh
// window's last rubber band get a lift number and, when they generate heat,
// the heat flag; the lift gets its placing date and the four parameters of
// its adiabatic temperature rise Q(t) = Q∞ (1 − exp(−r (t − t0)^s)), which
// the dialog proposes from the cement, the unit cement content and the
// placing temperature, or the marks of the composite hydration-heat model,
// whose composition dialog it opens.  Modeless; its OK acts on the band as it
// stands when OK is pressed.
#pragma once

#include "platform/ControlSignals.h"

#include <QWidget>

#include <string>

class Platform;
class QCheckBox;
class QComboBox;
class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class WindowRegistry;
struct ProgramData;

class frmLift : public QWidget {
public:
    frmLift(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cboLiftNo_Click();
    void Option1_Click();
    void Option2_Click();
    void cboCement_Click();
    void cboCementKG_Change();
    void cboConcreteTemp_Change();
    void Check1_Click();
    // The placing-date check as the picker is left: a warning only.
    void DTPicker1_LostFocus();
    // Refuses a visible parameter box without a number, a final rise the
    // step schedule cannot hold and a placing date before the previous
    // lift's; then stores and closes.
    void cmdOK_Click();
    void cmdCancel_Click();
    static std::string FinalTempOutOfRangeMessage();
    // A box's name as its refusals give it: its label's text, quoted.
    static std::string BoxName(const QLabel* label);
    static std::string CompositeMarkMessage();

private:
    void Form_Load();
    int LiftNumber() const;
    void CalcAdiabaticTemperatureRise();
    void ShowModel(bool shown);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    std::string cement_, cementContent_, concreteTemp_;  // the texts the proposals use
    QComboBox* cboLiftNo;
    QLabel* Label6;
    DateBox* DTPicker1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QGroupBox* Frame1;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QComboBox* cboCement;
    QComboBox* cboCementKG;
    QComboBox* cboConcreteTemp;
    QLineEdit* txtFinalTemp;
    QLineEdit* txtRiseRate;
    QLineEdit* txtT0;
    QLineEdit* txtS;
    QCheckBox* Check1;
    QLabel* Label2;
    ControlSignals signals_;  // last: the first to go
};
