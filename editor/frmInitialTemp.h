// The initial-temperature dialog "初期温度・温度固定境界の設定": the nodes of
// the mesh window's last rubber band get a temperature and, with "YES",
// become fixed-temperature nodes.  Modeless; its OK acts on the band as it
// stands when OK is pressed.
#pragma once

#include <QWidget>

#include <string>

class Platform;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ProgramData;

class frmInitialTemp : public QWidget {
public:
    frmInitialTemp(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    // A box without a number, or with one the thermal deck cannot hold, is
    // refused by name and nothing is stored.
    void cmdOK_Click();
    static std::string OutOfRangeMessage();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramData& data_;
    Platform& platform_;
    QLineEdit* txtTemperature;
    QRadioButton* optYes;
    QRadioButton* optNo;
    QPushButton* cmdOK;
};
