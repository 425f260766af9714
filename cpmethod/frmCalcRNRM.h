// The chart window "外部拘束係数の自動計算": RN, RM1 and RM2 interpolated in
// the restraint charts of the structure type whose button opened it, from
// the typed L/H and Ec/Er; the three charts shown as read-only tables; OK
// copies the shown coefficients into the page of the restraint-coefficient
// window that was selected when the button was pressed.  Modeless.
#pragma once

#include "RestraintInterpolation.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class Platform;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTabWidget;
struct ProgramData;

// What OK hands back: the page to fill and the RN, RM1 and RM2 texts shown.
using CoefficientTaker = std::function<void(int page, const std::array<QString, 3>& texts)>;

class frmCalcRNRM : public QWidget {
public:
    frmCalcRNRM(ProgramData& Data, Platform& platform, CoefficientTaker take, QWidget* parent = nullptr);

    static constexpr const char* LHMessage = "L/Hには正の値を入力してください。";
    static constexpr const char* EcErMessage = "Ec/Erには０以上の値を入力してください。";
    static constexpr const char* LHNotANumberMessage = "L/Hは数値で入力してください。";
    static constexpr const char* EcErNotANumberMessage = "Ec/Erは数値で入力してください。";
    // The largest ratios the box takes: a structure's L/H, the charts' Ec/Er.
    static constexpr double kLargestLH = 1000;
    static constexpr double kLargestEcEr = 50;
    // An L/H below the first column of the structure's charts.
    static std::string LHBelowChartMessage(double firstLH);

    // Refuses an L/H or Ec/Er that is not a number, an L/H that is not
    // positive or lies below the charts' first column, a negative Ec/Er
    // (with the result boxes emptied); otherwise interpolates in the charts.
    void cmdCalc_Click();
    void Option_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuHelp_Click();

private:
    void Form_Load();
    void FillChart(int coef);
    void ShowCoefficients();
    void Calculate(double lh, double ecEr);

    ProgramData& data_;
    Platform& platform_;
    CoefficientTaker take_;
    int structureType_ = 0;
    int page_ = 0;  // the page of the restraint-coefficient window to fill
    QLineEdit* txtLH;
    QLineEdit* txtEcEr;
    std::array<QLineEdit*, 3> txtRNRM{};
    QGroupBox* Frame3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QTabWidget* SSTab1;
    std::array<QTableWidget*, 3> MSFlexGrid1{};
    RestraintResult result_;
    int CoefCalculated = 0;
};
