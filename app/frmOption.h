// The options window "オプション": the equation solver of each analysis.
// The choice lives in memory only and goes back to band Gauss elimination
// at start and on File New.
#pragma once

#include <QWidget>

#include <array>

class Platform;
class QRadioButton;
struct ProgramData;

class frmOption : public QWidget {
public:
    frmOption(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();

    ProgramData& data_;
    std::array<QRadioButton*, 3> optT;  // by solver code
    std::array<QRadioButton*, 3> optS;
};
