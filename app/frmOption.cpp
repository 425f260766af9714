/*
 * Lets the user choose the equation solver of the thermal and of the stress analysis, each from
 * its own group of three radio buttons. The constructor builds both groups, then checks the
 * buttons that match the codes in the data block. Clicking a button changes nothing there: O.K.
 * writes both codes back together, and cancel closes the window with the stored codes as they
 * were.
 */
#include "frmOption.h"

#include "platform/InputWindow.h"
#include "platform/OkCancelRow.h"
#include "project/ProgramData.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// By solver code: 0 band Gauss elimination, 1 band LDL^T, 2 ICCG.
constexpr const char* kSolverCaptions[3] = {"ガウスの消去法（バンドマトリクス）", "コレスキ－法（バンドマトリクス）",
                                            "ＩＣＣＧ法"};

// A button's place in the array, its id in the group and the number in its object name are all the
// solver code, so code 2 of "optT" is named "optT_2".
std::array<QRadioButton*, 3> AddSolverFrame(QVBoxLayout* layout, QWidget* parent, const char* caption,
                                            const char* name) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* frameLayout = new QVBoxLayout(frame);
    // Exclusive, yet with no button checked when the stored code is out of range.
    auto* group = new QButtonGroup(frame);
    std::array<QRadioButton*, 3> buttons{};
    for (int code = 0; code < 3; ++code) {
        buttons[code] = new QRadioButton(QString::fromUtf8(kSolverCaptions[code]), frame);
        buttons[code]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(code));
        group->addButton(buttons[code], code);
        frameLayout->addWidget(buttons[code]);
    }
    layout->addWidget(frame);
    return buttons;
}

// The code of the first checked button; `current` when none is checked.
int CheckedCode(const std::array<QRadioButton*, 3>& buttons, int current) {
    // With a stored code of 5 no button is checked, so unless the user picks one, O.K. writes 5
    // back and does not turn it into 0.
    for (int code = 0; code < 3; ++code)
        if (buttons[code]->isChecked()) return code;
    return current;
}

// The range test keeps a code such as -1 or 3 from indexing outside the three buttons.
void CheckCode(const std::array<QRadioButton*, 3>& buttons, int code) {
    if (code >= 0 && code < 3) buttons[code]->setChecked(true);
}

}  // namespace

frmOption::frmOption(ProgramData& Data, Platform& platform, QWidget* parent) : QWidget(parent, Qt::Dialog), data_(Data) {
    setObjectName("frmOption");
    setWindowTitle(QString::fromUtf8("オプション"));
    auto* layout = new QVBoxLayout(this);
    optT = AddSolverFrame(layout, this, "温度解析における連立一次方程式の解法", "optT");
    optS = AddSolverFrame(layout, this, "応力解析における連立一次方程式の解法", "optS");

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("O.K."));
    auto* cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    cmdOK->setDefault(true);
    layout->addLayout(buttons.Row);
    new TypedBoxesGuard(this, platform, cmdOK->text().toStdString());

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

// Needs optT and optS filled, so the constructor calls it after both frames are built.
void frmOption::Form_Load() {
    CheckCode(optT, data_.ThermalSolver);
    CheckCode(optS, data_.StressSolver);
}

void frmOption::cmdOK_Click() {
    data_.ThermalSolver = CheckedCode(optT, data_.ThermalSolver);
    data_.StressSolver = CheckedCode(optS, data_.StressSolver);
    CloseWithInputTaken(this);
}

void frmOption::cmdCancel_Click() { close(); }
