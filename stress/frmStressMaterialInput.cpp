/*
 * Collects a material from a type list and number boxes and gives it to the project in two stages
 * on OK: the fields are read and made into a StressMaterial, then that is applied. The chosen type
 * decides which boxes are in view, and visibility in turn decides how OK reads a box. Choosing a
 * cement, coefficient or direct-input type also opens a second window through the registry,
 * working on the same project data.
 */
#include "frmStressMaterialInput.h"

#include "MaterialInput.h"
#include "StrengthRow.h"
#include "platform/InputWindow.h"
#include "platform/WindowRegistry.h"
#include "project/ProgramData.h"
#include "frmCoefficient.h"
#include "frmManualInput.h"
#include "platform/ErrorTraps.h"
#include "platform/TypedNumber.h"
#include "project/Quantities.h"
#include "platform/OkCancelRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A box in view, once a material is chosen, must hold a number: letters are
// refused by the box's name, never read as 0 (an expansion coefficient of 0
// is no thermal stress at all).  A hidden box is not the chosen material's,
// but the plane-strain thickness goes to the elements from it: it reads as
// the number its whole text is, or 0.
double NumberIn(QLineEdit* box, std::string_view name, bool chosen) {
    // isVisibleTo asks whether the box would show with its window, so the answer follows hide()
    // and setVisible() even when the window itself is not on screen.
    if (chosen && box->isVisibleTo(box->window())) return RequiredNumber(box, name);
    return TypedNumberOrZero(box->text());
}

}  // namespace

frmStressMaterialInput::frmStressMaterialInput(ProgramData& Data, Platform& platform, WindowRegistry& windows,
                                               QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmStressMaterialInput");
    setWindowTitle(QString::fromUtf8("材料特性値（ＦＥＭ応力解析）の入力"));
    auto* layout = new QGridLayout(this);
    auto addLabel = [&](const char* name, const char* caption, int row) {
        return AddRowCaption(this, layout, name, caption, row);
    };
    auto addBox = [&](const char* name, int row, QLabel* label) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        label->setBuddy(box);
        layout->addWidget(box, row, 1);
        return box;
    };
    auto addHint = [&](const char* text, int row) {
        auto* hint = new QLabel(QString::fromUtf8(text), this);
        layout->addWidget(hint, row, 2);
    };

    QLabel* lblMaterialType = addLabel("lblMaterialType", "材料の種類：", 0);
    cboMaterialType = new QComboBox(this);
    cboMaterialType->setObjectName("cboMaterialType");
    lblMaterialType->setBuddy(cboMaterialType);
    layout->addWidget(cboMaterialType, 0, 1, 1, 2);

    strength_ = AddStrengthRow(this, layout, 1);

    lblYoung = addLabel("lblYoung", "ヤング係数（N/mm2）：", 2);
    txtYoung = addBox("txtYoung", 2, lblYoung);
    txtPoisson = addBox("txtPoisson", 3, addLabel("lblPoisson", "ポアソン比：", 3));
    addHint("一般的なコンクリ－トのポアソン比は、 0.16 です。", 3);
    txtExpansion = addBox("txtExpansion", 4, addLabel("lblExpansion", "線膨張係数：", 4));
    addHint("一般のコンクリ－トの熱膨張率は、0.00001 です。", 4);
    lblThick = addLabel("lblThick", "版厚（mm）：", 5);
    txtThick = addBox("txtThick", 5, lblThick);
    DeclareNumberBox(strength_.txtStrength, "圧縮強度", quantity::CompressiveStrength);
    DeclareNumberBox(txtYoung, "ヤング係数", quantity::YoungModulus);
    DeclareNumberBox(txtPoisson, "ポアソン比", quantity::Poisson);
    DeclareNumberBox(txtExpansion, "線膨張係数", quantity::Expansion);
    DeclareNumberBox(txtThick, "版厚", quantity::Thickness);

    const OkCancelRow buttons = MakeOkCancelRow(this);
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    // Enter on the focused OK presses it; Enter in a field only moves on.
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row, 6, 0, 1, 3);

    auto onEnter = [this](QLineEdit* box, QWidget* next) {
        // The tab reason makes a line edit select its text on arrival, so typing replaces the old
        // value.
        connect(box, &QLineEdit::returnPressed, this, [next] { next->setFocus(Qt::TabFocusReason); });
    };
    onEnter(strength_.txtStrength, txtPoisson);
    // Strength and Young's modulus are alternatives that are not shown together, so both lead on
    // to Poisson's ratio.
    onEnter(txtYoung, txtPoisson);
    onEnter(txtPoisson, txtExpansion);
    onEnter(txtExpansion, cmdOK);

    // activated is sent for a user's choice only, so filling the list in Form_Load opens no
    // window; it is also sent when the same entry is picked again, which runs the handler anew.
    signals_.Connect(cboMaterialType, &QComboBox::activated,
                     Trapped(platform, Trap::RunTimeError, [this] { cboMaterialType_Click(); }));
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmStressMaterialInput::Form_Load() {
    for (const MaterialType& type : StressMaterialTypes) cboMaterialType->addItem(Utf8(type.Text));
    // Adding the first entry to an empty combo box selects it; -1 takes that back, so no type
    // stands chosen until the user picks one.
    cboMaterialType->setCurrentIndex(-1);
    strength_.opt91->setChecked(true);
    ShowYoung(false);
    txtExpansion->setText(QStringLiteral("0.00001"));
    txtPoisson->setText(QStringLiteral("0.16"));
    if (data_.AnalysisType == 2) {
        // The hidden box is still read on OK, through NumberIn's second branch, so its thickness
        // is a number or 0.
        lblThick->hide();
        txtThick->hide();
    }
    // Last, as it may fail to write the correction file: the user is told,
    // and the dialog is usable all the same.
    RunWithRunTimeErrorTrap(platform_, [this] { BeginStressMaterialInput(data_); });
}

void frmStressMaterialInput::ShowYoung(bool shown) {
    lblYoung->setVisible(shown);
    txtYoung->setVisible(shown);
}

void frmStressMaterialInput::cboMaterialType_Click() {
    const MaterialType* type = FindMaterialType(cboMaterialType->currentText().toStdString());
    // A text that matches no type leaves boxes, coefficients and windows as they are.
    if (!type) return;
    switch (type->Kind) {
    case MaterialKind::FixedModulus:
        ShowYoung(true);
        strength_.Show(false);
        txtYoung->setFocus(Qt::OtherFocusReason);
        break;
    case MaterialKind::Cement:
        // Set before the fall-through, since the coefficient window is opened on the same data;
        // the Coefficients kind enters below and keeps whatever pair is there.
        data_.CurrentCoef(1) = type->A;
        data_.CurrentCoef(2) = type->B;
        [[fallthrough]];
    case MaterialKind::Coefficients:
        windows_.Open<frmCoefficient>("frmCoefficient",
                                      [this] { return new frmCoefficient(data_, platform_, windows_); });
        ShowYoung(false);
        strength_.Show(true);
        break;
    case MaterialKind::DirectInput:
        // cmdOK_Click asks the registry for this same name to learn whether the table is open, so
        // the two strings must change together.
        windows_.Open<frmManualInput>("frmManualInput", [this] { return new frmManualInput(data_, platform_); });
        ShowYoung(false);
        strength_.Show(false);
        break;
    }
}

void frmStressMaterialInput::cmdOK_Click() {
    StressMaterialFields fields;
    fields.Type = FindMaterialType(cboMaterialType->currentText().toStdString());
    const bool chosen = fields.Type != nullptr;  // else refused for that first
    // A fixed-modulus type, for example, requires a number in txtYoung, while the strength box it
    // hides gives 0 for letters.
    fields.Strength = NumberIn(strength_.txtStrength, "圧縮強度（N/mm2）", chosen);
    fields.Strength28Days = strength_.opt28->isChecked();
    fields.Young = NumberIn(txtYoung, "ヤング係数（N/mm2）", chosen);
    fields.Poisson = NumberIn(txtPoisson, "ポアソン比", chosen);
    fields.Expansion = NumberIn(txtExpansion, "線膨張係数", chosen);
    fields.Thickness = NumberIn(txtThick, "版厚（mm）", chosen);
    // Built completely before it is applied: an exception here skips both ApplyStressMaterial and
    // the close, so the typed fields remain for correction.
    const StressMaterial material = MakeStressMaterial(data_, fields, windows_.IsOpen("frmManualInput"));
    ApplyStressMaterial(data_, material);
    CloseWithInputTaken(this);
}

void frmStressMaterialInput::cmdCancel_Click() { close(); }
