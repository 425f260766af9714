// The thermal-material dialog "材料特性値の入力": the elements of the mesh
// window's last rubber band get a conductivity, density and specific heat,
// with the thickness 1.  Leaving a box whose value lies outside its usual
// range warns and keeps the value.  Modeless; its OK acts on the band as it
// stands when OK is pressed.
#pragma once

#include "platform/ControlSignals.h"

#include <QWidget>

#include <array>
#include <string>

class Platform;
class QLineEdit;
class QPushButton;
struct ProgramData;

class frmMaterialInput : public QWidget {
public:
    frmMaterialInput(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    // A box without a number, or with one the thermal deck cannot hold, is
    // refused by name and nothing is stored.
    void cmdOK_Click();
    static std::string OutOfRangeMessage(int Index);
    void cmdCancel_Click();
    // The range warning of box Index (0 conductivity, 1 density, 2 specific heat).
    void txtProperty_LostFocus(int Index);

private:
    ProgramData& data_;
    Platform& platform_;
    std::array<QLineEdit*, 3> txtProperty{};
    QPushButton* cmdOK;
    ControlSignals signals_;  // last: the first to go
};
