/*
 * Offers three exclusive directions and turns the checked one into a number from 0 to 3, which OK
 * hands to ApplySupport together with the shared project data. The window keeps no result of its
 * own, and Cancel merely closes it.
 */
#include "frmFixedCondition.h"

#include "MaterialInput.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/OkCancelRow.h"
#include "project/ProgramData.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFixedCondition::frmFixedCondition(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data) {
    setObjectName("frmFixedCondition");
    setWindowTitle(QString::fromUtf8("固定条件の設定"));
    auto* layout = new QVBoxLayout(this);

    // No direction is preset: the user chooses one for every band.
    auto* directions = new QButtonGroup(this);
    auto addOption = [&](const char* name, const char* caption) {
        auto* option = new QRadioButton(QString::fromUtf8(caption), this);
        option->setObjectName(name);
        // A button group is exclusive by default, so checking one direction unchecks the other
        // two.
        directions->addButton(option);
        layout->addWidget(option);
        return option;
    };
    optX = addOption("optX", "Ｘ方向固定");
    optY = addOption("optY", "Ｙ方向固定");
    optXY = addOption("optXY", "Ｘ，Ｙ方向固定");

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("O K"));
    auto* cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    new TypedBoxesGuard(this, platform, cmdOK->text().toStdString());
    layout->addLayout(buttons.Row);
    setTabOrder(optX, optY);
    setTabOrder(optY, optXY);
    setTabOrder(optXY, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmFixedCondition::cmdOK_Click() {
    // Gives 1, 2 or 3 for X, Y or both, and 0 when nothing is checked, as in a fresh window; that
    // 0 is passed on, not caught here.
    const int fixCondition = optX->isChecked() ? 1 : optY->isChecked() ? 2 : optXY->isChecked() ? 3 : 0;
    // Comes before the close, so an exception here leaves the window open with its choice.
    ApplySupport(data_, fixCondition);
    CloseWithInputTaken(this);
}

void frmFixedCondition::cmdCancel_Click() { close(); }
