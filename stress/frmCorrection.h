// The correction table "ヤング係数の補正係数の入力": the factor φ of Young's
// modulus for the ages 1 to 7 days, one table for every element, kept in the
// project's ".wc1".  Edits change YoungCorrection at once; only OK (or the
// menu's "終了") writes the file.  Modeless.
#pragma once

#include <QWidget>

#include <string>

class GridEdit;
class Platform;
class QMenu;
struct ProgramData;

class frmCorrection : public QWidget {
public:
    frmCorrection(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    // The refusal of letters in the factor of an age (1..7 days).
    static std::string NotANumberMessage(int age);
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuHelp_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;  // Form_MouseDown

private:
    void Form_Load();

    ProgramData& data_;
    Platform& platform_;
    GridEdit* MSFlexGrid1;
    QMenu* mnuPopup;
};
