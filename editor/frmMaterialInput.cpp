#include "frmMaterialInput.h"

#include "editor/ModelInput.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/OkCancelRow.h"
#include "platform/TypedNumber.h"
#include "project/Quantities.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

struct Property {
    const char* LabelName;
    const char* Label;
    const char* Name;  // as the refusal names the box
    const FieldRange* Range;  // what the box holds, refused beyond
    double Lower, Upper;      // the standard range, asked about beyond
    const char* OutOfRange;
};

const Property kProperties[3] = {
    {"lblConductivity", "熱伝導率（W/m℃)　：", "熱伝導率", &quantity::Conductivity, 1, 5,
     "入力された熱伝導率が標準的な範囲(1～5W/m℃）を越えています。"},
    {"Label6", "密度（kg/m3）　：", "密度", &quantity::Density, 500, 3000,
     "入力された密度が標準的な範囲(500～3000kg/m3）を越えています。"},
    {"Label3", "比熱（kJ/kg℃）　：", "比熱", &quantity::SpecificHeat, 0.5, 5,
     "入力された比熱が標準的な範囲(0.5～5kJ/kg℃）を越えています。"},
};

// The hints beside the boxes, by row.
struct Hint {
    const char* Name;
    const char* Text;
    int Row;
};
const Hint kHints[] = {
    {"Label1", "標準的なコンクリ－トの熱伝導率は、2.6～2.8 (W/m℃)です。", 0},
    {"Label2", "岩盤の熱伝導率は、1.7～5.2 (W/m℃)です。", 1},
    {"Label7", "岩盤の密度は、2600～2700 (kg/m3)です。", 3},
    {"Label4", "一般のコンクリ－トの比熱は、1.05～1.26 (kJ/kg℃）です。", 5},
    {"Label5", "岩盤の比熱は、0.71～0.88 (kJ/kg℃)です。", 6},
};
// The row of each box in the grid, its hints beside and under it.
const int kBoxRow[3] = {0, 3, 5};

}  // namespace

frmMaterialInput::frmMaterialInput(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform) {
    setObjectName("frmMaterialInput");
    setWindowTitle(QString::fromUtf8("材料特性値の入力"));
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kProperties[i].Label), this);
        label->setObjectName(kProperties[i].LabelName);
        txtProperty[i] = new QLineEdit(this);
        txtProperty[i]->setObjectName(QStringLiteral("txtProperty_%1").arg(i));
        txtProperty[i]->setMinimumWidth(110);
        label->setBuddy(txtProperty[i]);
        DeclareNumberBox(txtProperty[i], kProperties[i].Name, *kProperties[i].Range);
        layout->addWidget(label, kBoxRow[i], 0, Qt::AlignRight);
        layout->addWidget(txtProperty[i], kBoxRow[i], 1);
        // Leaving a box inside the dialog; switching to another window leaves nothing.
        signals_.OnFocusOut(txtProperty[i], [this, i](Qt::FocusReason reason) {
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
                RunWithRunTimeErrorTrap(platform_, [this, i] { txtProperty_LostFocus(i); });
        });
    }
    for (const Hint& hint : kHints) {
        auto* label = new QLabel(QString::fromUtf8(hint.Text), this);
        label->setObjectName(hint.Name);
        layout->addWidget(label, hint.Row, 2);
    }

    const OkCancelRow buttons = MakeOkCancelRow(this);
    cmdOK = buttons.cmdOK;
    new TypedBoxesGuard(this, platform, cmdOK->text().toStdString());
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row, 7, 0, 1, 3);
    setTabOrder(txtProperty[0], txtProperty[1]);
    setTabOrder(txtProperty[1], txtProperty[2]);
    setTabOrder(txtProperty[2], cmdOK);
    setTabOrder(cmdOK, buttons.cmdCancel);

    // Enter in a box moves on to the next box, from the last to O K.
    for (int i = 0; i < 3; ++i) {
        QWidget* next = i < 2 ? static_cast<QWidget*>(txtProperty[i + 1]) : cmdOK;
        connect(txtProperty[i], &QLineEdit::returnPressed, this, [next] { next->setFocus(Qt::TabFocusReason); });
    }
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmMaterialInput::txtProperty_LostFocus(int Index) {
    // A text that is not a number is told by OK, by name: a question about
    // its range would read it as a value.  So is a number the box does not
    // hold (0 or below, which the thermal run refuses, or one the deck
    // cannot hold, one beyond a double too): OK refuses it whatever a
    // question about the standard range was answered, and asking first
    // whether to go on with it would offer what is then refused.
    const QString text = txtProperty[Index]->text();
    const std::optional<double> typed = TypedNumber(text);
    const Property& p = kProperties[Index];
    if (!typed || !p.Range->Holds(*typed)) return;
    const double value = *typed;
    if (value < p.Lower || value > p.Upper)
        platform_.MsgBox(std::string(p.OutOfRange) + "\rこのまま処理を続けても良いですか。", MsgIcon::Critical);
}

void frmMaterialInput::cmdOK_Click() {
    double values[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = TypedNumber(txtProperty[i]->text());
        if (!value) {
            platform_.MsgBox(std::string(kProperties[i].Name) + "に数値を入力してください。", MsgIcon::Exclamation);
            txtProperty[i]->setFocus(Qt::OtherFocusReason);
            txtProperty[i]->selectAll();
            return;
        }
        if (!kProperties[i].Range->Holds(*value)) {
            platform_.MsgBox(OutOfRangeMessage(i), MsgIcon::Exclamation);
            txtProperty[i]->setFocus(Qt::OtherFocusReason);
            txtProperty[i]->selectAll();
            return;
        }
        values[i] = *value;
    }
    AssignThermalMaterial(data_, values[0], values[1], values[2]);
    CloseWithInputTaken(this);
}

std::string frmMaterialInput::OutOfRangeMessage(int Index) {
    return InRangeText(kProperties[Index].Name, *kProperties[Index].Range);
}

void frmMaterialInput::cmdCancel_Click() { close(); }
