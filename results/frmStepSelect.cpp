#include "frmStepSelect.h"

#include "Pic.h"
#include "platform/DialogKeys.h"
#include "platform/GridEdit.h"
#include "platform/ReadOnlyTable.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRowsShown = 15;  // the list's height in rows

QStringList Titles() {
    return {QStringLiteral("ステップ"), QStringLiteral("経過時間(h)"), QStringLiteral("経過日数(day)"),
            QStringLiteral("年"),       QStringLiteral("月"),          QStringLiteral("日"),
            QStringLiteral("時")};
}

// The list's widths, widened where a title needs more.
void GiveColumnWidths(ReadOnlyTable* grid) {
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, std::max(frmStepSelect::ColumnWidths[c], ColumnHeadWidth(grid->horizontalHeader(), c)));
}

}  // namespace

std::string StepCellNumber(double value) { return NumberText(value); }

std::string StepAgeText(double days) { return NumberText(LeadingNumber(FormatRight(days, "#0.00", 5))); }

frmStepSelect::frmStepSelect(Pic& owner, Platform& platform)
    : QWidget(&owner, Qt::Window), owner_(owner), platform_(platform) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmStepSelect");
    setWindowTitle(CaptionWithProject(QStringLiteral("解析ステップ"), owner.LoadedBase()));

    label_ = new QLabel(QStringLiteral("表示するステップを選んでからＯＫを押してください。"), this);
    label_->setObjectName("Label1");

    grid_ = new ReadOnlyTable(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->Model().SetTable(Titles(), 0, {});
    grid_->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    GiveColumnWidths(grid_);
    // The titles and years stand whole in their narrow columns: the
    // blank before every number is clipped rather than a digit elided.
    grid_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    grid_->setTextElideMode(Qt::ElideNone);
    // Fifteen rows high however many steps the list holds, now or after a
    // reload: the table is still empty here.
    grid_->setFixedSize(grid_->SizeForRows(kRowsShown));
    // Form_Load: the list of the window's own mode, whatever DisplayMode
    // holds by now.
    ReadList(-1);

    auto* ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setObjectName("cndOK");
    connect(ok, &QPushButton::clicked, this, [this] { cndOK_Click(); });
    auto* all = new QPushButton(QStringLiteral("全ステップ表示"), this);
    all->setObjectName("CmdAll");
    connect(all, &QPushButton::clicked, this, [this] { CmdAll_Click(); });
    // Enter in the list draws the step it is on; Esc closes it as its close
    // box does, drawing nothing.
    UseDialogKeys(this, ok, nullptr);

    timer_.setObjectName("Timer1");
    timer_.setInterval(TimerInterval);
    // A tick is one event however late it is taken, so ticks that fell due
    // while a step was drawn are not made up.
    connect(&timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(all);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmStepSelect::ReadList(int row) {
    const Pic& owner = owner_;
    stamps_ = FileStamps();
    stamps_.Take(StepListFile(owner.LoadedMode(), owner.LoadedBase()));
    steps_ = StepList();
    ReadStepList(steps_, owner.LoadedMode(), owner_.ProgramBlock(), platform_);
    ReadOnlyTableModel& model = grid_->Model();
    model.SetTable(Titles(), RowCount(), [this](int r, int column) { return QString::fromStdString(CellText(r, column)); });
    // A new table takes the header's default widths.
    GiveColumnWidths(grid_);
    if (RowCount() > 0) {
        const QModelIndex current = model.index(row >= 0 && row < RowCount() ? row : RowCount() - 1, 0);
        grid_->setCurrentIndex(current);
        grid_->scrollTo(current);
    }
}

void frmStepSelect::FollowReload() {
    const QModelIndex current = grid_->currentIndex();
    ReadList(current.isValid() ? current.row() : -1);
}

std::string frmStepSelect::CellText(int s, int column) const {
    if (!steps_.HasStep(s)) return {};
    switch (column) {
    case 0: return StepCellNumber(s);
    case 1: return StepCellNumber(steps_.StepHour(s));
    case 2: return StepAgeText(steps_.StepDayList(s));
    case 3:
    case 4:
    case 5:
    case 6: return StepCellNumber(steps_.StepDateList(s, column - 2));
    default: return {};
    }
}

void frmStepSelect::cndOK_Click() {
    timer_.stop();
    const QModelIndex current = grid_->currentIndex();
    Pic& owner = owner_;
    close();
    if (!current.isValid() || !steps_.HasStep(current.row())) return;
    owner.ProgramBlock().DisplayStep = current.row();
    owner.DrawPerStep();
}

void frmStepSelect::CmdAll_Click() {
    hide();
    owner_.ProgramBlock().DisplayStep = 0;
    if (RowCount() == 0) {
        close();
        return;
    }
    timer_.start();
}

void frmStepSelect::Timer1_Timer() {
    if (ticking_ || !timer_.isActive()) return;
    ticking_ = true;
    int& step = owner_.ProgramBlock().DisplayStep;
    const DrawStatus status = owner_.DrawPerStep();
    ticking_ = false;
    if (status == DrawStatus::Drawn && step < RowCount() - 1) {
        ++step;
        return;
    }
    timer_.stop();
    close();
}

void frmStepSelect::closeEvent(QCloseEvent* event) {
    timer_.stop();
    QWidget::closeEvent(event);
}
