/*
 * Builds the dialog row for the compressive strength: a caption, an edit box and the choice
 * between 91 and 28 days. AddStrengthRow returns pointers to the widgets, and StrengthRow::Show
 * uses them to hide or show the row as a whole.
 */
#include "StrengthRow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// The dialog is the label's parent and deletes it, so callers must not.
QLabel* AddRowCaption(QWidget* dialog, QGridLayout* grid, const char* name, const char* caption, int row) {
    auto* label = new QLabel(QString::fromUtf8(caption), dialog);
    label->setObjectName(name);
    grid->addWidget(label, row, 0, Qt::AlignRight);
    return label;
}

StrengthRow AddStrengthRow(QWidget* dialog, QGridLayout* grid, int row) {
    StrengthRow line;
    line.lblStrength = AddRowCaption(dialog, grid, "lblStrength", "圧縮強度（N/mm2）：", row);
    line.txtStrength = new QLineEdit(dialog);
    line.txtStrength->setObjectName("txtStrength");
    line.lblStrength->setBuddy(line.txtStrength);
    grid->addWidget(line.txtStrength, row, 1);

    // Created without a parent; addLayout below hands it to the grid.
    auto* ages = new QHBoxLayout;
    line.opt91 = new QRadioButton(QString::fromUtf8("材齢９１日"), dialog);
    line.opt91->setObjectName("opt91");
    line.opt28 = new QRadioButton(QString::fromUtf8("材齢２８日"), dialog);
    line.opt28->setObjectName("opt28");
    // Makes the two ages exclude each other independently of other radio buttons in the dialog.
    // Neither is checked here, so the caller has to set the initial choice.
    auto* ageGroup = new QButtonGroup(dialog);
    ageGroup->addButton(line.opt91);
    ageGroup->addButton(line.opt28);
    ages->addWidget(line.opt91);
    ages->addWidget(line.opt28);
    ages->addStretch();
    grid->addLayout(ages, row, 2);
    return line;
}

// Hiding leaves the typed text and the chosen age in place, so they return when the row is shown
// again.
void StrengthRow::Show(bool shown) const {
    lblStrength->setVisible(shown);
    txtStrength->setVisible(shown);
    opt91->setVisible(shown);
    opt28->setVisible(shown);
}
