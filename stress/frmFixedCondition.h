// The support dialog "固定条件の設定": the nodes of the mesh window's last
// rubber band are fixed in x, in y or in both.  Modeless; its OK acts on
// the band as it stands when OK is pressed.
#pragma once

#include <QWidget>

class Platform;
class QRadioButton;
struct ProgramData;

class frmFixedCondition : public QWidget {
public:
    frmFixedCondition(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    ProgramData& data_;
    QRadioButton* optX;
    QRadioButton* optY;
    QRadioButton* optXY;
};
