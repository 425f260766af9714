// The heat-transfer boundary window "熱伝達境界の設定" (frmConductivity) and
// its coefficient dialog (frmConductIn).
//
// Lift by lift, the user drags a band over element sides of the lifts placed
// so far; every element with exactly two adjacent corners in the band is a
// candidate, drawn at once.  The pop-up's "熱伝達係数の入力" opens the dialog,
// whose OK stores the candidates with up to three coefficients in the lift's
// list and marks them in the picture.  "次のリフトに進む" past the last lift
// and "終了" write ".wk7" and enable "断熱温度上昇量設定".  Until then the
// sides given are held: the close box asks before it drops them, and the
// coefficient dialog with them (platform/InputWindow.h).
#pragma once

#include "platform/ControlSignals.h"
#include "project/InputArrays.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QComboBox;
class DateBox;
class QLineEdit;
class QMenu;
class QPushButton;
class WindowRegistry;
class ZoomMenu;
struct ProgramData;

class frmConductivity : public QWidget {
public:
    frmConductivity(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);
    ~frmConductivity() override;

    void mnuConductivity_Click();
    void mnuNextLift_Click();
    void mnuEnd_Click();
    void mnuHelp_Click();

    // Draws the lifts up to the one being edited, its marked sides and the
    // candidates of the last band, which a redraw keeps.
    void Redraw();

    MeshView* View() const { return view_; }
    QMenu* Popup() const { return mnuPopup; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the coefficient dialog, which asks first about coefficients
    // typed in it (platform/InputWindow.h): false when the user keeps them.
    bool CoefficientDialogClosed();
    void Form_Load();
    void ShowCaption();
    void BandFinished(double x2, double y2, bool dragged);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    MeshView* view_;
    std::unique_ptr<DeferredMessage> message_;
    QMenu* mnuPopup;
    QAction* PlotElementNo;
    QAction* PlotNodalNo;
    InputArrays opened_;  // the lists as read back, or as last written
};

class frmConductIn : public QWidget {
public:
    frmConductIn(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cboConductivity_Click(int Index, int position);
    // Refuses, with the box in focus, a coefficient that is not a number, is
    // negative or is beyond what the thermal deck holds; otherwise appends
    // the marked edges and closes.
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }


    // The refusals of a period's (1..3) coefficient.
    static std::string NotANumberMessage(int period);
    // A coefficient below 0 or beyond the deck's field: its range.
    static std::string OutOfRangeMessage(int period);

private:
    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    std::array<QComboBox*, 3> cboConductivity{};
    std::array<QLineEdit*, 3> txtConductivity{};
    QLineEdit* txtStart;
    QLineEdit* txtEnd;
    QLineEdit* txtFirstLift;
    DateBox* DTPicker2ndHeatTrans;
    DateBox* DTPicker3rdHeatTrans;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    ControlSignals signals_;  // last: the first to go
};

// The long date form of the dialog's boxes ("2024年7月1日").
QString LongDateText(int year, int month, int day);
