/*
 * Takes a concrete type, a compressive strength and an expansion coefficient and applies them as a
 * CP strength to the data block. Choosing a type acts at once: it opens the direct-input window,
 * or sets CurrentCoef and opens the coefficient window. OK then gathers the fields, builds the
 * strength with MakeCPStrength and hands it to ApplyCPStrength. The strength row's visibility is
 * shared state: the type choice sets it, and NumberIn uses it to decide whether a number is
 * required.
 */
#include "frmStrength.h"

#include "CPInputDeck.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/OkCancelRow.h"
#include "platform/TypedNumber.h"
#include "project/Quantities.h"
#include "platform/WindowRegistry.h"
#include "project/ProgramData.h"
#include "stress/MaterialInput.h"
#include "stress/StrengthRow.h"
#include "stress/frmCoefficient.h"
#include "stress/frmManualInput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A box in view must hold a number: letters are refused by the box's name,
// never read as 0 (a strength of 0, an expansion coefficient of 0 and so no
// stress, without a word).  The strength box hidden for a direct-input
// table is not read for it.
double NumberIn(QLineEdit* box, std::string_view name) {
    // isVisibleTo asks whether the box would show if its window did, so the answer does not depend
    // on the dialog itself being on screen.
    if (box->isVisibleTo(box->window())) return RequiredNumber(box, name);
    return TypedNumberOrZero(box->text());
}

}  // namespace

frmStrength::frmStrength(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmStrength");
    setWindowTitle(QString::fromUtf8("ＣＰ法　強度設定"));
    auto* layout = new QGridLayout(this);
    auto addLabel = [&](const char* name, const char* caption, int row) {
        return AddRowCaption(this, layout, name, caption, row);
    };
    auto addNote = [&](const char* name, const char* caption, int row) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(name);
        layout->addWidget(label, row, 0, 1, 3);
    };

    addNote("Label2", "コンクリ－トの種類を入力してください。", 0);
    QLabel* lblMaterialType = addLabel("lblMaterialType", "材料の種類：", 1);
    // A list only: just its six entries select an action.
    cboMaterialType = new QComboBox(this);
    cboMaterialType->setObjectName("cboMaterialType");
    lblMaterialType->setBuddy(cboMaterialType);
    layout->addWidget(cboMaterialType, 1, 1, 1, 2);
    addNote("Label3", "弾性係数、引張強度を直接入力することもできます。", 2);

    strength_ = AddStrengthRow(this, layout, 3);

    QLabel* lblExpansion = addLabel("lblExpansion", "線膨張係数：", 4);
    txtExpansion = new QLineEdit(this);
    txtExpansion->setObjectName("txtExpansion");
    lblExpansion->setBuddy(txtExpansion);
    // cmdOK_Click repeats these two names as literals for its own refusals; change them together,
    // or one box is called by two names.
    DeclareNumberBox(strength_.txtStrength, "圧縮強度（N/mm2）", quantity::CPCompressiveStrength);
    DeclareNumberBox(txtExpansion, "線膨張係数", quantity::CPExpansion);
    layout->addWidget(txtExpansion, 4, 1);
    addNote("Label1", "一般的なコンクリ－トの線膨張係数は、0.00001 です。", 5);

    const OkCancelRow buttons = MakeOkCancelRow(this);
    cmdOK = buttons.cmdOK;
    new TypedBoxesGuard(this, platform, cmdOK->text().toStdString());
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row, 6, 0, 1, 3);

    connect(strength_.txtStrength, &QLineEdit::returnPressed, this, [this] { txtExpansion->setFocus(Qt::TabFocusReason); });
    connect(txtExpansion, &QLineEdit::returnPressed, this, [this] { cmdOK->setFocus(Qt::TabFocusReason); });
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the list in
    // Form_Load opens no window. It also fires when the same entry is chosen again, which lets the
    // user reopen its window.
    signals_.Connect(cboMaterialType, &QComboBox::activated,
                     Trapped(platform, Trap::RunTimeError, [this] { cboMaterialType_Click(); }));
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmStrength::Form_Load() {
    for (const char* type : CPMaterialTypes) cboMaterialType->addItem(QString::fromUtf8(type));
    // Has to follow the filling, since adding the first entry to an empty list selects it. Until
    // the user chooses, currentText() is empty, and OK passes that on as the type.
    cboMaterialType->setCurrentIndex(-1);
    strength_.opt91->setChecked(true);
    txtExpansion->setText(QStringLiteral("0.00001"));
    // Last, as writing the correction file may fail: the user is told, and
    // the dialog is usable all the same.
    RunWithRunTimeErrorTrap(platform_, [this] { BeginCPStrengthInput(data_); });
}

void frmStrength::cboMaterialType_Click() {
    const std::string text = cboMaterialType->currentText().toStdString();
    if (text == CPDirectInputType) {
        windows_.Open<frmManualInput>("frmManualInput", [this] { return new frmManualInput(data_, platform_); });
        // Hiding the row also lifts the demand for a number in it, as NumberIn requires one just
        // from a box in view.
        strength_.Show(false);
        return;
    }
    const MaterialType* type = FindMaterialType(text);
    // A text that is neither direct input nor a known material type changes nothing and opens
    // nothing.
    if (!type) return;
    if (type->Kind == MaterialKind::Cement) {
        // The coefficients are stored before frmCoefficient is created, which is given the same
        // data block.
        data_.CurrentCoef(1) = type->A;
        data_.CurrentCoef(2) = type->B;
        // Brings the row back if direct input was chosen earlier.
        strength_.Show(true);
    } else {
        // Zeros replace the pair a cement chosen earlier may have left.
        data_.CurrentCoef(1) = 0;
        data_.CurrentCoef(2) = 0;
    }
    windows_.Open<frmCoefficient>("frmCoefficient", [this] { return new frmCoefficient(data_, platform_, windows_); });
}

// Everything is read and built before ApplyCPStrength runs, so a refused box leaves the strength
// unapplied and the dialog open.
void frmStrength::cmdOK_Click() {
    CPStrengthFields fields;
    fields.Type = cboMaterialType->currentText().toStdString();
    fields.Strength = NumberIn(strength_.txtStrength, "圧縮強度（N/mm2）");
    // One flag carries the age: true for opt28, false for opt91, the preset.
    fields.Strength28Days = strength_.opt28->isChecked();
    fields.Expansion = NumberIn(txtExpansion, "線膨張係数");
    ApplyCPStrength(data_, MakeCPStrength(data_, fields));
    CloseWithInputTaken(this);
}

void frmStrength::cmdCancel_Click() { close(); }
