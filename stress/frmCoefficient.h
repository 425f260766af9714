// The strength-coefficient dialog "強度係数の設定": the coefficients a..f of
// the strength-development formulas for the elements of the last rubber
// band of the mesh window that opened the material dialog,
//   fc'(t) = t / (a + b t) fc'(91),  ft(t) = c fc'(t)^d,  E(t) = φ e fc'(t)^f.
// Its OK also makes them the current set, whose a and b the material
// dialogs use to convert a 28-day strength.  Modeless.  Closed without its
// OK it sets nothing, and the material list of the dialog that opened it,
// which showed the choice that opened it, shows nothing again.
#pragma once

#include <QWidget>

#include <array>

class Platform;
class QLineEdit;
class WindowRegistry;
struct ProgramData;

class frmCoefficient : public QWidget {
public:
    frmCoefficient(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdCorrection_Click();
    void mnuHelp_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The material dialog that opened this one, when it is still open.
    QWidget* Opener() const;
    void ReturnFocusToOpener();

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    std::array<QLineEdit*, 6> txtCoefficient{};  // a..f
    bool applied_ = false;  // its OK stored the coefficients
};
