// The direct-input table "弾性係数、引張強度のマニュアル設定": Young's
// modulus and tensile strength of a material for every step, typed into a
// grid beside the steps' elapsed hours and dates.  Its OK saves the table as
// the next numbered ".yg" file, whose number the material dialog's OK then
// gives the selected elements.  Modeless.
#pragma once

#include <QWidget>

#include <string>

class GridEdit;
class Platform;
struct ProgramData;

class frmManualInput : public QWidget {
public:
    frmManualInput(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    // The refusal of letters in a step's modulus (grid column 5) or tensile
    // strength (grid column 6).
    static std::string NotANumberMessage(int step, int column);

private:
    void Form_Load();

    ProgramData& data_;
    GridEdit* MSFlexGrid1;
};
