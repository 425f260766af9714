/*
 * Gathers heat-transfer coefficients for element sides, one lift at a time, through a mesh window
 * and a coefficient dialog that share their state in ProgramData. A drag leaves its corners in the
 * Band fields, LineOutInCheck turns them into candidates in EdgeInBand, and the dialog's OK hands
 * those to AssignHeatTransferEdges together with the periods. The windows hold no pointers to each
 * other and meet only through the WindowRegistry, by name. HeatTransLift says which lift both work
 * on, so the dialog has to be closed before that number moves on.
 */
#include "frmConductivity.h"

#include "BandEdgePicture.h"
#include "HeatTransferBoundary.h"
#include "WorkFileCheck.h"
#include "mesh/MeshPicture.h"
#include "platform/DateBox.h"
#include "platform/DialogKeys.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/InputWindow.h"
#include "platform/MeshView.h"
#include "platform/Platform.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/ViewMenus.h"
#include "platform/WindowRegistry.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/ProgramData.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
// The index counts from 0 while the labels count from 1: "txtConductivity_2" is the box of the
// third period.
QString Indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(Utf8(name)).arg(index); }

QString LiftCaption(int lift) {
    return Utf8("第") + QString::fromStdString(NumberText(lift)) + Utf8(" リフト　熱伝達率の入力");
}

// The first literal is made a std::string because two bare literals cannot be joined with +.
const std::string kHelp =
    std::string("熱伝達境界の設定を行います。設定はリフトごとに行います。") + "\r\r\r" +
    "①マウスの左ボタンを押しながら熱伝達が行われいる境界を選択してください。" + "\r\r" +
    "②マウスの右ボタンを押して、「熱伝達係数の入力」を選択してください。" + "\r\r" + "③熱伝達係数の入力を行います。" +
    "\r" + "　熱伝達係数は、期間に応じて最大３個まで設定可能です。" + "\r" + "　３っすべてに入力する必要はありません。" +
    "\r\r" + "④入力が終わったら「ＯＫ」ボタンを押してください。" + "\r" +
    "⑤すべての熱伝達境界の設定が終わったら「次のリフトに進む」を選択してください。";

struct Surface {
    const char* Name;
    const char* Coefficient;  // put into the period's box; none for typing
};
// The row order is also the order of the combo box items, so a chosen position indexes this table
// directly. The row count is repeated as the bound in cboConductivity_Click and has to change with
// it.
constexpr Surface kSurfaces[9] = {
    {"マニュアル入力", nullptr},        {"コンクリ－ト露出面", "14"},       {"メタルフォ－ム", "14"},
    {"散水（湛水深さ10mm未満）", "8"}, {"湛水（湛水深さ10～100mm）", "8"}, {"合板", "8"},
    {"シ－ト", "6"},                    {"養生マット", "5"},                {"発泡スチロ－ル＋シ－ト", "2"},
};

QDate ToQDate(DateTime d) { return QDate(d.Year(), d.Month(), d.Day()); }
DateTime FromQDate(QDate d) { return DateTime::FromDate(d.year(), d.month(), d.day()); }

// A date of LiftDate, or the zero date when the array does not reach it.
DateTime LiftDateAt(const ProgramData& Data, int i) {
    const auto& dates = Data.LiftDate;
    // The array is asked for its bound only once it is known to be allocated. The dialog asks for
    // lift + 1 as well, which can lie past the end for the last lift.
    return dates.IsAllocated() && i >= 0 && i <= dates.UBound(1) ? dates(i) : DateTime();
}

QString LongDate(DateTime d) { return LongDateText(d.Year(), d.Month(), d.Day()); }

}  // namespace

QString LongDateText(int year, int month, int day) {
    // Each arg call fills the lowest-numbered marker left, so the six calls must keep the order of
    // the text. Month and day are not padded with zeros.
    return QStringLiteral("%1%2%3%4%5%6").arg(year).arg(Utf8("年")).arg(month).arg(Utf8("月")).arg(day).arg(Utf8("日"));
}

// ---- frmConductivity ----------------------------------------------------------------

frmConductivity::frmConductivity(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmConductivity");
    // The picture's messages of this window have no title.
    message_ = std::make_unique<DeferredMessage>(platform_, this, DeferredMessage::Title::None);

    auto* menuBar = new QMenuBar(this);
    QMenu* mnuNubering = menuBar->addMenu(Utf8("番号表示"));
    mnuNubering->menuAction()->setObjectName("mnuNubering");
    // The toggles keep no state of their own elsewhere: Redraw reads their check marks each time.
    // It also draws on view_, which is created further down, so these callbacks must not run
    // before then.
    PlotElementNo = AddNumberToggle(mnuNubering, "PlotElementNo", ElementNumbersCaption, [this] { Redraw(); });
    PlotNodalNo = AddNumberToggle(mnuNubering, "PlotNodalNo", NodeNumbersCaption, [this] { Redraw(); });
    QAction* mnuNextLift1 = menuBar->addAction(Utf8("次のリフトに進む"));
    mnuNextLift1->setObjectName("mnuNextLift1");
    QAction* mnuHelp = menuBar->addAction(Utf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");
    QAction* mnuEnd = menuBar->addAction(Utf8("終了"));
    mnuEnd->setObjectName("mnuEnd");

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName("mnuPopup");
    QAction* mnuConductivity = mnuPopup->addAction(Utf8("熱伝達係数の入力"));
    mnuConductivity->setObjectName("mnuConductivity");
    mnuPopup->addSeparator();
    QAction* mnuNextLift2 = mnuPopup->addAction(Utf8("次のリフトに進む"));
    mnuNextLift2->setObjectName("mnuNextLift2");
    mnuPopup->addSeparator();
    // The pan step is passed as a function, so it is worked out from the data when it is called
    // and not fixed at construction.
    auto* zoom = new ZoomMenu(this, SharedView(data_), [this] { return MeshPanStep(data_); }, [this] { Redraw(); });
    mnuPopup->addMenu(zoom);

    view_ = new MeshView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(view_);

    // Qt does not support exceptions leaving a slot, so handlers that may throw are wrapped here.
    // The help handler only shows a text and is connected without the wrapper.
    const auto trapped = [this](auto procedure) { return Trapped(platform_, Trap::RunTimeError, procedure); };
    connect(mnuConductivity, &QAction::triggered, this, trapped([this] { mnuConductivity_Click(); }));
    connect(mnuNextLift1, &QAction::triggered, this, trapped([this] { mnuNextLift_Click(); }));
    connect(mnuNextLift2, &QAction::triggered, this, trapped([this] { mnuNextLift_Click(); }));
    connect(mnuEnd, &QAction::triggered, this, trapped([this] { mnuEnd_Click(); }));
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });

    view_->SetHandlers({
        .Redraw = [this] { Redraw(); },
        .BandStarted =
            [this](double x, double y) {
                // A new band: the candidates of the last one are dropped.
                data_.EdgeInBand.ReDim(std::max(data_.ElementCount, 0), 4);
                // The candidates must be emptied before this redraw, because Redraw puts back
                // whatever it finds in EdgeInBand and would paint the old ones again.
                view_->RedrawNow();
                data_.BandX1 = x;
                data_.BandY1 = y;
            },
        .BandMoved =
            [this](const BandEvent& b) {
                // Only the moving corner is recorded during the drag; the sides are tested once,
                // in BandFinished.
                data_.BandX2 = b.X2;
                data_.BandY2 = b.Y2;
            },
        .BandFinished = [this](const BandEvent& b) { BandFinished(b.X2, b.Y2, b.Dragged); },
        .ContextMenuRequested = [this](const QPoint& at, double, double) { mnuPopup->popup(at); },
    });
    resize(800, 640);
    Form_Load();
}

frmConductivity::~frmConductivity() = default;

void frmConductivity::Form_Load() {
    // What an earlier stay entered is read back, so that it is added to, not
    // lost.  One of other lifts starts anew; one edited by hand is told where
    // it stopped the reading, as every mesh window tells it.
    static constexpr std::string_view kWorkFiles[] = {".wk7"};
    // The second test separates a file with an unreadable field from one that simply belongs to
    // other lifts, which is passed over without a message.
    if (BeginHeatTransferInput(data_) == WorkFileState::DoesNotFit && !WorkFileFieldFault(data_, ".wk7").empty())
        platform_.MsgBox(UnreadWorkFileText(data_, kWorkFiles), MsgIcon::Exclamation);
    // The sides given are held until "終了" (or passing the last lift)
    // writes them; dropped, the lists are the ones read back.
    opened_ = HeldInputArrays(data_, "HeatTransfer");
    // The three functions turn on opened_: Held compares the lists with it, Drop restores them
    // from it, and Taken renews it. asksAtClose is false because closeEvent calls MayDrop itself,
    // after the dialog has had its turn.
    new InputWindow(this, platform_, "終了",
                    {.Held = [this] { return HeldInputArrays(data_, "HeatTransfer") != opened_; },
                     .Drop = [this] { PutBackInputArrays(data_, "HeatTransfer", opened_); },
                     .Taken = [this] { opened_ = HeldInputArrays(data_, "HeatTransfer"); }},
                    // Its caption names the lift only: the question names the step.
                    "熱伝達境界", /*asksAtClose=*/false);
    ShowCaption();
}

void frmConductivity::closeEvent(QCloseEvent* event) {
    // The coefficient dialog of the lift first, then the sides given.
    if (!CoefficientDialogClosed() || !InputWindow::Of(this)->MayDrop()) {
        // Either refusal keeps the window open. When the user keeps the dialog, the || stops there
        // and the question about the sides is not put.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// HeatTransLift does not update the title by itself, so this has to be called after each change of
// lift.
void frmConductivity::ShowCaption() { setWindowTitle(LiftCaption(data_.HeatTransLift)); }

void frmConductivity::Redraw() {
    // The drawer empties the band's candidates; a redraw on resize or
    // activation must not lose them, so they are put back and drawn again.
    Array<int> candidates = data_.EdgeInBand;
    const DrawStatus status =
        DrawElementMesh(view_->Canvas(), data_, {MeshWindow::Conductivity, PlotElementNo->isChecked(), PlotNodalNo->isChecked()});
    // Candidates are put back only if they still fit the mesh. If they were saved for 120 elements
    // and the mesh now has 80, their rows would no longer match and they are left out.
    if (candidates.IsAllocated() && candidates.Rank() == 2 && candidates.UBound(1) == data_.ElementCount)
        data_.EdgeInBand = std::move(candidates);
    // The candidates lie on top of the mesh, so they are drawn only when the mesh itself was. The
    // status is reported in either case.
    if (status == DrawStatus::Drawn) DrawBandEdges(view_->Canvas(), data_);
    view_->update();
    message_->Report(status);
}

// Also runs for a press without a drag. The candidates then stay empty, as BandStarted left them,
// so a plain click clears the selection.
void frmConductivity::BandFinished(double x2, double y2, bool dragged) {
    if (dragged) {
        data_.BandX2 = x2;
        data_.BandY2 = y2;
        RunInTrap(platform_, Trap::RunTimeError, [this] { LineOutInCheck(data_); });
        // Drawn straight onto the existing picture; the mesh below has not changed and needs no
        // full redraw.
        DrawBandEdges(view_->Canvas(), data_);
        view_->update();
    }
    // The corners are spent once the check has run. From here on EdgeInBand carries the selection,
    // and the dialog works from that.
    data_.BandX1 = data_.BandY1 = data_.BandX2 = data_.BandY2 = 0;
}

void frmConductivity::mnuConductivity_Click() {
    // The dialog's parent is the registry's owner, not this window, so it does not go when this
    // window is destroyed. That is why closing and changing lift go through
    // CoefficientDialogClosed.
    windows_.Open<frmConductIn>("frmConductIn",
                                [this] { return new frmConductIn(data_, platform_, windows_, windows_.Owner()); });
}

bool frmConductivity::CoefficientDialogClosed() {
    QWidget* dialog = windows_.Find("frmConductIn");
    // One closed by its OK goes only at the next turn.
    return !dialog || !dialog->isVisible() || dialog->close();
}

void frmConductivity::mnuNextLift_Click() {
    // The dialog goes with the lift it was opened for, asking first about
    // coefficients typed in it and not yet stored.
    if (!CoefficientDialogClosed()) return;
    // A true result means there is no further lift, so the input is written and the window closes.
    // If the writing throws, the close is not reached and the sides stay held.
    if (NextHeatTransLift(data_)) {
        EndHeatTransferInput(data_);
        CloseWithInputTaken(this);
        return;
    }
    // The candidates belong to the lift just left. They are emptied before the redraw, with one
    // row per element and four sides each; a negative element count is taken as 0.
    data_.EdgeInBand.ReDim(std::max(data_.ElementCount, 0), 4);
    ShowCaption();
    view_->RedrawNow();
}

void frmConductivity::mnuEnd_Click() {
    if (!CoefficientDialogClosed()) return;
    // Writes before closing, as passing the last lift does, but leaves HeatTransLift where it is.
    EndHeatTransferInput(data_);
    CloseWithInputTaken(this);
}

void frmConductivity::mnuHelp_Click() { platform_.MsgBox(kHelp); }

// ---- frmConductIn ---------------------------------------------------------------------

frmConductIn::frmConductIn(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmConductIn");
    // The lift is read once, so caption and dates stay those of the lift at opening.
    const int lift = data_.HeatTransLift;
    setWindowTitle(LiftCaption(lift));
    const DateTime placing = LiftDateAt(data_, lift);
    // The period shown runs from this lift's date to the next one's: for lift 2, from LiftDate(2)
    // to LiftDate(3).
    const DateTime next = LiftDateAt(data_, lift + 1);

    auto* title = new QLabel(Utf8("熱伝達率の入力"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    const auto infoBox = [this](const char* name, const QString& text) {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setMinimumWidth(150);
        return box;
    };
    auto* Label4 = new QLabel(Utf8("第") + QString::fromStdString(NumberText(lift)) + Utf8(" リフト"), this);
    Label4->setObjectName("Label4");
    txtStart = infoBox("txtStart", LongDate(placing));
    txtEnd = infoBox("txtEnd", LongDate(next));
    auto* liftLine = new QHBoxLayout;
    liftLine->addWidget(Label4);
    liftLine->addWidget(txtStart);
    liftLine->addWidget(new QLabel(Utf8("（打設日）～"), this));
    liftLine->addWidget(txtEnd);
    liftLine->addStretch();

    const char* frames[3] = {"熱伝達率１", "熱伝達率２", "熱伝達率３"};
    auto* periods = new QHBoxLayout;
    for (int p = 0; p < 3; ++p) {
        auto* frame = new QGroupBox(Utf8(frames[p]), this);
        auto* grid = new QGridLayout(frame);
        cboConductivity[p] = new QComboBox(frame);
        cboConductivity[p]->setObjectName(Indexed("cboConductivity", p));
        for (const Surface& s : kSurfaces) cboConductivity[p]->addItem(Utf8(s.Name));
        // Adding the first item to an empty combo box makes it current. Resetting to -1 avoids
        // showing a surface nobody chose beside an empty coefficient.
        cboConductivity[p]->setCurrentIndex(-1);
        txtConductivity[p] = new QLineEdit(frame);
        txtConductivity[p]->setObjectName(Indexed("txtConductivity", p));
        // Declared with the same quantity that cmdOK_Click tests, so the box and the check share
        // one range.
        DeclareNumberBox(txtConductivity[p], "熱伝達率" + FullWidthNumber(p + 1), quantity::HeatTransferCoefficient);
        grid->addWidget(new QLabel(Utf8("熱伝達率"), frame), 0, 0);
        grid->addWidget(cboConductivity[p], 0, 1, 1, 2);
        grid->addWidget(txtConductivity[p], 1, 1);
        grid->addWidget(new QLabel(Utf8("（Ｗ/㎡℃）"), frame), 1, 2);
        grid->addWidget(new QLabel(Utf8("期間："), frame), 2, 0);
        QWidget* start = nullptr;
        if (p == 0) {
            txtFirstLift = infoBox("txtFirstLift", LongDate(placing));
            txtFirstLift->setParent(frame);
            start = txtFirstLift;
        } else {
            auto* picker = new DateBox(platform_, std::string(frames[p]) + "の期間", frame);
            // The placing date is only a starting value. It counts for nothing unless the
            // coefficient box of the same period is filled.
            picker->setDate(ToQDate(placing));
            picker->setObjectName(p == 1 ? "DTPicker2ndHeatTrans" : "DTPicker3rdHeatTrans");
            (p == 1 ? DTPicker2ndHeatTrans : DTPicker3rdHeatTrans) = picker;
            start = picker;
        }
        grid->addWidget(start, 2, 1);
        grid->addWidget(new QLabel(Utf8("～"), frame), 2, 2);
        periods->addWidget(frame);
        // activated fires only on a choice by the user, including the same item chosen again, so a
        // coefficient overwritten by hand can be fetched back from the list.
        signals_.Connect(cboConductivity[p], &QComboBox::activated, [this, p](int position) {
            RunInTrap(platform_, Trap::RunTimeError, [this, p, position] { cboConductivity_Click(p, position); });
        });
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    UseDialogKeys(this, cmdOK, cmdCancel);
    new TypedBoxesGuard(this, platform_, cmdOK->text().toStdString());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(Utf8("熱伝達率は、期間に応じて最大３個まで設定できます。"), this));
    layout->addWidget(new QLabel(Utf8("リフト打設期間内で熱伝達率を設定してください。"), this));
    layout->addLayout(liftLine);
    layout->addLayout(periods);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    cboConductivity[0]->setFocus();
}

void frmConductIn::cboConductivity_Click(int Index, int position) {
    if (position < 0 || position >= 9) return;
    // Position 3 puts "8" into the box. Position 0 has no coefficient: the text already there
    // stays and the box gets the focus for typing.
    if (const char* coefficient = kSurfaces[position].Coefficient) txtConductivity[Index]->setText(Utf8(coefficient));
    else txtConductivity[Index]->setFocus();
}

std::string frmConductIn::NotANumberMessage(int period) {
    return "熱伝達率" + FullWidthNumber(period) + "に数値を入力してください。";
}

std::string frmConductIn::OutOfRangeMessage(int period) {
    // The range in the message comes from the quantity used in the check, so the two cannot
    // disagree.
    return InRangeText("熱伝達率" + FullWidthNumber(period), quantity::HeatTransferCoefficient);
}

// All three periods are checked before anything is stored, so a refusal at the third leaves the
// lists as they were. Refusals are thrown, and the wrapper at the button's connection receives
// them.
void frmConductIn::cmdOK_Click() {
    // Period 1 is required, and blanks alone count as missing here. In periods 2 and 3 a box
    // holding blanks is not exactly empty and goes on to the number check.
    if (txtConductivity[0]->text().trimmed().isEmpty()) {
        txtConductivity[0]->setFocus();
        throw UserMessageError("熱伝達率１が入力されていません。", "", MsgIcon::Exclamation);
    }
    HeatTransferPeriods periods;
    for (int p = 0; p < 3; ++p) {
        // An exactly empty box of periods 2 and 3 leaves its period unused.
        if (p > 0 && txtConductivity[p]->text().isEmpty()) continue;
        // A typo is not a coefficient: letters would be 0 (no heat lost
        // through the side, without a word), and a negative coefficient
        // makes the thermal equations unsolvable.
        const std::optional<double> typed = TypedNumber(txtConductivity[p]->text());
        // Nor is one beyond the deck's field of the coefficient.
        if (!typed || !quantity::HeatTransferCoefficient.Holds(*typed))
            RefuseBox(txtConductivity[p],
                      UserMessageError(!typed ? NotANumberMessage(p + 1) : OutOfRangeMessage(p + 1)));
        // An empty optional must not be read here, so RefuseBox has to leave by an exception.
        periods.Coef[p] = *typed;
    }
    // Periods 2 and 3 are independent. With box 2 empty and 5 in box 3, Coef[2] and ThirdStart are
    // set while Coef[1] and SecondStart keep their initial values.
    if (!txtConductivity[1]->text().isEmpty()) periods.SecondStart = FromQDate(DTPicker2ndHeatTrans->TypedDate());
    if (!txtConductivity[2]->text().isEmpty()) periods.ThirdStart = FromQDate(DTPicker3rdHeatTrans->TypedDate());
    AssignHeatTransferEdges(data_, periods);
    // Only sides actually stored are shown as marked.
    MarkBandEdges(data_);
    // The redraw follows the marking so that it shows the new marks. The mesh window is looked up
    // by name and may be absent, in which case only the data change.
    if (auto* boundary = windows_.Find<frmConductivity>("frmConductivity")) boundary->Redraw();
    CloseWithInputTaken(this);
}
