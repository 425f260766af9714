// The compressive-strength line of the material dialogs (the stress
// material's and the CP method's): "圧縮強度（N/mm2）：", its box
// "txtStrength" and the age the strength is given at, "材齢９１日" (opt91)
// or "材齢２８日" (opt28), across one row of the dialog's grid.
#pragma once

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

struct StrengthRow {
    QLabel* lblStrength = nullptr;
    QLineEdit* txtStrength = nullptr;
    QRadioButton* opt91 = nullptr;
    QRadioButton* opt28 = nullptr;

    // Shows or hides the whole line.
    void Show(bool shown) const;
};

// The label in column 0, the box in column 1, the two ages in column 2.
StrengthRow AddStrengthRow(QWidget* dialog, QGridLayout* grid, int row);

// A named caption of a row of those dialogs, right-aligned in column 0.
QLabel* AddRowCaption(QWidget* dialog, QGridLayout* grid, const char* name, const char* caption, int row);
