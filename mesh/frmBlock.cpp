/*
 * Builds the block-count dialog and carries the typed count into Data_.BlockCount. The constructor
 * lays out the controls and ties each button and its menu entry to the same trapped handler, then
 * Form_Load fills the list and shows the count held. Picking an entry or leaving the box stores
 * the count without a check; cmdOK_Click is where the limits 1 to 10 are enforced, the file is
 * written and the corner dialog is opened.
 */
#include "frmBlock.h"

#include "BlockExamples.h"
#include "BlockFiles.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/HelpEndMenuBar.h"
#include "platform/MeshView.h"
#include "platform/OkCancelRow.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

frmBlock::frmBlock(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent)
    : QWidget(parent, Qt::Dialog), Data_(Data), platform_(platform), chain_(std::move(chain)) {
    setObjectName("frmBlock");
    setWindowTitle(QString::fromUtf8("矩形領域の数"));

    auto* layout = new QVBoxLayout(this);
    const HelpEndMenuBar menus = MakeHelpEndMenuBar(this);
    layout->setMenuBar(menus.Bar);

    layout->addWidget(NamedLabel(this, "Label1", "矩形領域のメッシュを作成します。"));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(NamedLabel(this, "Label3", "矩形領域の数を入力して下さい"));
    cboRectangular_ = new QComboBox(this);
    cboRectangular_->setObjectName("cboRectangular");
    cboRectangular_->setEditable(true);
    cboRectangular_->setInsertPolicy(QComboBox::NoInsert);
    // No completion: "1" typed must stay 1, not become the list's "10".
    cboRectangular_->setCompleter(nullptr);
    DeclareNumberBox(cboRectangular_->lineEdit(), "矩形領域の数", Between(1, 10), TooFewMessage, TooManyMessage);
    cboRectangular_->setToolTip(QString::fromUtf8("矩形領域の数を入力"));
    left->addWidget(cboRectangular_);
    left->addStretch();
    row->addLayout(left);

    auto* figure = new QVBoxLayout;
    auto* Shape1 = new MeshView(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFixedSize(180, 120);
    MeshViewHandlers handlers;
    handlers.Redraw = [Shape1] { DrawBlockCountExample(Shape1->Canvas()); };
    Shape1->SetHandlers(std::move(handlers));
    figure->addWidget(Shape1);
    figure->addWidget(NamedLabel(this, "Label4", "この図では矩形領域の数は３です"));
    row->addLayout(figure);
    layout->addLayout(row);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("O K"));
    buttons.cmdOK->setToolTip(QString::fromUtf8("次に進みます。"));
    buttons.cmdCancel->setToolTip(QString::fromUtf8("操作を取り消します。"));
    buttons.cmdOK->setDefault(true);
    layout->addLayout(buttons.Row);

    const auto ok = Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); });
    const auto cancel = Trapped(platform_, Trap::RunTimeError, [this] { cmdCancel_Click(); });
    connect(buttons.cmdOK, &QPushButton::clicked, this, ok);
    connect(menus.mnuOK, &QAction::triggered, this, ok);
    connect(buttons.cmdCancel, &QPushButton::clicked, this, cancel);
    connect(menus.mnuCancel, &QAction::triggered, this, cancel);
    connect(menus.mnuHelp, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this] { mnuHelp_Click(); }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list in Form_Load does not overwrite the count.
    signals_.Connect(cboRectangular_, &QComboBox::activated,
                     Trapped(platform_, Trap::RunTimeError, [this] { cboRectangular_Click(); }));
    // Leaving the combo box (not its own line edit for the list) takes the count.
    const auto boxLeft = [this](Qt::FocusReason) {
        // Both the combo box and its line edit report a loss of focus here. While the combo box
        // still holds the focus, nothing is stored.
        if (!cboRectangular_->hasFocus()) RunInTrap(platform_, Trap::RunTimeError, [this] { cboRectangular_LostFocus(); });
    };
    signals_.OnFocusOut(cboRectangular_, boxLeft);
    // Enter in the box moves on to the confirming button, as in every dialog.
    if (QLineEdit* edit = cboRectangular_->lineEdit()) {
        // The lambda copies the button pointer, because the local variable buttons is gone once
        // the constructor returns.
        connect(edit, &QLineEdit::returnPressed, this, [button = buttons.cmdOK] { button->setFocus(); });
        signals_.OnFocusOut(edit, boxLeft);
    }

    // Form_Load has to run before the guard is made: the guard's lambda copies BlockCount at that
    // moment, and this copy is what a dropped input goes back to.
    RunInTrap(platform_, Trap::RunTimeError, [this] { Form_Load(); });
    // The count chosen in the list is held at once; dropped, it is the one loaded.
    new TypedBoxesGuard(this, platform_, buttons.cmdOK->text().toStdString(),
                        [this, loaded = Data_.BlockCount] { Data_.BlockCount = loaded; });
}

void frmBlock::Form_Load() {
    // A missing or unreadable ".wk1" keeps the count in memory.
    LoadBlockCountFile(Data_);
    for (const char* entry : {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"})
        cboRectangular_->addItem(QString::fromLatin1(entry));
    // The first entry added to an empty combo box becomes the current one, so the choice is
    // cleared again. The edit text is set afterwards, since clearing the choice would wipe it; a
    // count of 0 or less leaves the box blank.
    cboRectangular_->setCurrentIndex(-1);
    cboRectangular_->setEditText(Data_.BlockCount > 0 ? QString::fromStdString(NumberText(Data_.BlockCount))
                                                      : QString());
}

int frmBlock::TypedCount() const {
    const double value = TypedNumber(cboRectangular_->currentText()).value_or(0);
    // The clamp comes before the rounding, so that RoundToInt gets no value beyond 16 bits. Typing
    // 1e12 gives 32767, which OK refuses as too many; -1e12 gives -32768, refused as too few.
    // Within the range 10.5 rounds to 10 and passes, while 0.5 rounds to 0 and is refused.
    if (value >= 32767) return 32767;
    if (value <= -32768) return -32768;
    return RoundToInt(value);
}

void frmBlock::cboRectangular_Click() { Data_.BlockCount = TypedCount(); }

// The limits are checked where the count is confirmed, so leaving the box
// with a count being typed shows nothing.
void frmBlock::cboRectangular_LostFocus() { Data_.BlockCount = TypedCount(); }

void frmBlock::cmdOK_Click() {
    // The box's text as it stands: a count typed and confirmed through the
    // menu, without leaving the box, counts too.
    const int count = TypedCount();
    if (count > 10) {
        platform_.MsgBox(TooManyMessage);
        return;
    }
    if (count < 1) {
        platform_.MsgBox(TooFewMessage);
        return;
    }
    // The count must be in the data block before the next two calls: the file is written from
    // there, and the corner dialog enables its pages by it.
    Data_.BlockCount = count;
    SaveBlockCountFile(Data_);
    chain_.ShowCorner();
    CloseWithInputTaken(this);
}

// A plain close, unlike the one in cmdOK_Click, does not mark the input as taken, so a count
// chosen but not confirmed is left to the guard.
void frmBlock::cmdCancel_Click() { close(); }

void frmBlock::mnuHelp_Click() {
    platform_.MsgBox(
        "メッシュ分割を行う矩形ブロックの数を入力します。\r\r\r"
        "メッシュ分割は、矩形ブロックごとに行います。\r\r\r"
        "①矩形ブロックの数を入力します。最大で10ブロックまで選択できます。\r\r"
        "②OK ボタンをクリックします。\r\r"
        "③操作を取り消す場合はCancelボタンをクリックします。");
}
