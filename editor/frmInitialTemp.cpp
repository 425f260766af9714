/*
 * Takes one temperature and a YES/NO choice and applies them to the nodes of the current band
 * through AssignInitialTemp. The dialog keeps no copy of the selection, so the nodes are settled
 * when OK is pressed, not when it opens. Number and range are both checked first, and a refusal
 * leaves the dialog open with nothing stored.
 */
#include "frmInitialTemp.h"

#include "editor/ModelInput.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/OkCancelRow.h"
#include "platform/TypedNumber.h"
#include "project/Quantities.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmInitialTemp::frmInitialTemp(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform) {
    setObjectName("frmInitialTemp");
    setWindowTitle(QString::fromUtf8("初期温度・温度固定境界の設定"));
    auto* layout = new QGridLayout(this);

    auto* Label1 = new QLabel(QString::fromUtf8("初期温度（℃）："), this);
    Label1->setObjectName("Label1");
    txtTemperature = new QLineEdit(this);
    txtTemperature->setObjectName("txtTemperature");
    Label1->setBuddy(txtTemperature);
    // The box is declared with the quantity that cmdOK_Click tests, so both use the same limits.
    DeclareNumberBox(txtTemperature, "初期温度（℃）", quantity::InitialTemperature);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtTemperature, 0, 1);

    auto* Label2 = new QLabel(QString::fromUtf8("温度固定境界"), this);
    Label2->setObjectName("Label2");
    optYes = new QRadioButton(QStringLiteral("YES"), this);
    optYes->setObjectName("optYes");
    optNo = new QRadioButton(QStringLiteral("NO"), this);
    optNo->setObjectName("optNo");
    // The group makes the two buttons exclude each other, which is why cmdOK_Click needs to read
    // only optYes.
    auto* fixed = new QButtonGroup(this);
    fixed->addButton(optYes);
    fixed->addButton(optNo);
    auto* options = new QHBoxLayout;
    options->addWidget(optYes);
    options->addWidget(optNo);
    options->addStretch();
    layout->addWidget(Label2, 1, 0);
    layout->addLayout(options, 1, 1);

    const OkCancelRow buttons = MakeOkCancelRow(this);
    cmdOK = buttons.cmdOK;
    new TypedBoxesGuard(this, platform, cmdOK->text().toStdString());
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row, 2, 0, 1, 2);
    setTabOrder(txtTemperature, optYes);
    setTabOrder(optYes, optNo);
    setTabOrder(optNo, cmdOK);
    setTabOrder(cmdOK, buttons.cmdCancel);

    // Enter in the box moves on to O K.
    connect(txtTemperature, &QLineEdit::returnPressed, this, [this] { cmdOK->setFocus(Qt::TabFocusReason); });
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Starting from NO means that nodes become fixed only by a deliberate choice.
    optNo->setChecked(true);
}

void frmInitialTemp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Set at each showing, so typing can begin at once even when the dialog was hidden and shown
    // again.
    txtTemperature->setFocus(Qt::OtherFocusReason);
}

void frmInitialTemp::cmdOK_Click() {
    const std::optional<double> temperature = TypedNumber(txtTemperature->text());
    // The optional tells "no number" from a typed 0, which goes on to the range check like other
    // numbers.
    if (!temperature) {
        platform_.MsgBox("初期温度（℃）に数値を入力してください。", MsgIcon::Exclamation);
        txtTemperature->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!quantity::InitialTemperature.Holds(*temperature)) {
        platform_.MsgBox(OutOfRangeMessage(), MsgIcon::Exclamation);
        txtTemperature->setFocus(Qt::OtherFocusReason);
        // The refused number is selected, so the next key typed replaces it.
        txtTemperature->selectAll();
        return;
    }
    // If this throws, the close below is not reached and the typed values stay on screen.
    AssignInitialTemp(data_, *temperature, optYes->isChecked());
    CloseWithInputTaken(this);
}

std::string frmInitialTemp::OutOfRangeMessage() {
    return InRangeText("初期温度（℃）", quantity::InitialTemperature);
}

// Closes without marking the input as taken, unlike OK.
void frmInitialTemp::cmdCancel_Click() { close(); }
