// The ambient-temperature window "外気温の設定" (frmAmbient) and its
// per-step list "外気温" (frmAmbientList).  The window sets where the
// temperature of every step comes from (AmbientMode): the formula of a
// place's or a typed latitude and elevation, one constant, or values typed
// in the list; its OK computes the steps and opens the list, whose "O K"
// writes ".wk8" and enables "熱伝達境界".
#pragma once

#include "platform/Array.h"
#include "platform/ControlSignals.h"
#include "platform/FieldRange.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class GridEdit;
class Platform;
class TypedCellsGuard;
class QComboBox;
class QLineEdit;
class QPushButton;
class WindowRegistry;
struct ProgramData;

class frmAmbient : public QWidget {
public:
    // `checkStages`: the check of the stages the steps were laid on, which
    // raises when the lifts changed since (the command's own, asked again
    // by the list's "O K"); empty: none.
    frmAmbient(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr,
               std::function<void()> checkStages = {});

    void cboPlace_Click(int position);
    // Refuses letters in a box the temperatures are taken from (by the box's
    // name) and temperatures the step schedule cannot hold; otherwise
    // computes every step and opens the list.
    void cmdOK_Click();
    void cmdCancel_Click() { close(); }
    void cmdManual_Click();
    static std::string OutOfRangeMessage();
    static std::string ComputedOutOfRangeMessage();
    void mnuHelp_Click();

private:
    void Form_Load();
    // The preview of lift 1's placing day at the latitude and elevation held.
    void ShowPreview();
    void BoxChanged(QLineEdit* box);
    // The range warning of a box for a value, or null when it is in range.
    const char* RangeWarning(const QLineEdit* box, double v) const;
    void Warn(const char* warning, const QLineEdit* box);
    bool Warned(const QLineEdit* box) const;  // its text has had its warning
    void BoxLeft(QLineEdit* box);
    // Whether OK would refuse the box's value `v` as one that gives
    // temperatures beyond what the step schedule holds: leaving the box
    // then warns of nothing first.
    bool OkRefuses(const QLineEdit* box, double v);
    // At OK, after the steps are computed: at most one warning, for the
    // first value out of range that was not warned about when its box was
    // left; `computed`: the temperatures come from the latitude and elevation.
    void WarnBeforeAccepting(bool computed);
    // Leaving a box warns of a value out of range; typing or clicking in the
    // ambient box makes it the one used, and Enter there moves on to OK.
    bool BoxEvent(QLineEdit* box, QEvent* event);
    // The list open with temperatures typed: whether the user lets them go.
    bool ListMayBeRefilled();
    void OpenList();

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    QComboBox* cboPlace;
    QLineEdit* txtLatitude;
    QLineEdit* txtHeight;
    QLineEdit* txtAmbient;
    QLineEdit* txtRevision;
    QLineEdit* txtAmbientNew;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdManual;
    std::function<void()> checkStages_;
    bool loading_ = false;
    bool ambientTyped_ = false;  // the ambient box was typed in since the preview was shown
    std::map<const QLineEdit*, QString> warnedText_;  // a box's text when it was warned about
    ControlSignals signals_;  // last: the first to go
};

class frmAmbientList : public QWidget {
public:
    frmAmbientList(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr,
                   std::function<void()> checkStages = {});

    // Fills the list from the step table and AmbientTemp; again when the
    // ambient window's OK recomputes while the list is open.
    void Form_Load();
    // Writes ".wk8" from AmbientTemp, enables "熱伝達境界", closes both
    // windows; temperatures of steps laid on stages the lifts no longer have
    // are refused first, as the ambient command refuses them.
    // Closed any other way with temperatures typed, it asks first; dropped,
    // they are gone from AmbientTemp too (TypedCellsGuard).
    void cmdOK_Click();
    // Before the ambient window computes the temperatures anew over those
    // typed in the list: false when the user keeps them.
    bool MayRecompute();
    // The refusals of letters, and of a temperature the step schedule
    // cannot hold, in the temperature of a step (from 0).
    static std::string NotANumberMessage(int step);
    static std::string OutOfRangeMessage(int step);
    static std::string TemperatureName(int step);  // "ステップ 3 の外気温"
    // The range of a typed temperature, as the list keeps it (one decimal).
    static FieldRange ListRange();

    GridEdit* Grid() const { return MSFlexGrid1; }

private:
    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    GridEdit* MSFlexGrid1;
    QPushButton* cmdOK;
    TypedCellsGuard* guard_;
    Array<double> loaded_;  // AmbientTemp as the list was filled
    std::function<void()> checkStages_;
};
