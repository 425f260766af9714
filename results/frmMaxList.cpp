/*
 * Builds and runs the window that shows a result window's all-period list in a read-only grid. The
 * constructor takes the content from the owner's view before it makes a widget, fills the grid
 * through ShowContent, and only then sizes the window from the width the grid asks for.
 * ShowContent turns content_ into caption, rows and marked cell, so content_ must be rebuilt
 * before it is called, as FollowReload does. The cell texts come through a callback that asks the
 * owner's current view.
 */
#include "frmMaxList.h"

#include "Pic.h"
#include "platform/DialogKeys.h"
#include "platform/Platform.h"
#include "platform/ReadOnlyTable.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Twips to pixels at 15 twips a pixel, as the window's layout is given.
int Px(int twips) { return (twips + 7) / 15; }

}  // namespace

frmMaxList::frmMaxList(Pic& owner, Platform& platform)
    : QMainWindow(&owner, Qt::Window), owner_(owner), platform_(platform), content_(BuildMaxList(owner.View())) {
    // Closing also deletes the window, so it must live on the heap and nobody may keep using it
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmMaxList");

    QAction* help = menuBar()->addAction(QStringLiteral("ヘルプ"));
    help->setObjectName("mnuHelp");
    connect(help, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    QAction* end = menuBar()->addAction(QStringLiteral("終了"));
    end->setObjectName("mnuEnd");
    connect(end, &QAction::triggered, this, [this] { mnuEnd_Click(); });

    auto* client = new QWidget(this);
    setCentralWidget(client);

    // The etched rule under the menu bar.
    auto* rule = new QFrame(client);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    QFont gridFont = font();
    gridFont.setPointSizeF(9);
    grid_ = new ReadOnlyTable(client);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setFont(gridFont);
    grid_->horizontalHeader()->setFont(gridFont);
    grid_->SetRowHeightTwips(300);
    // The grid must be filled before it is measured: its columns get their widths in here, and
    // SizeFor below depends on them.
    ShowContent();
    // Five columns and the vertical scroll bar are wider than the grid's
    // place: the grid and the window widen to them rather than hide the
    // last column behind a horizontal scroll bar.
    const int gridWidth = std::max(Px(7692), grid_->SizeFor(0).width());
    grid_->setGeometry(Px(120), Px(180), gridWidth, Px(6312));
    // With the grid at its least width the sum is 8 + 513 + 8 = 529, ClientWidth itself, so the
    // window grows exactly when the grid does.
    const int clientWidth = std::max(ClientWidth, Px(120) + gridWidth + Px(123));
    client->setFixedSize(clientWidth, ClientHeight);
    rule->setGeometry(0, 0, clientWidth, 2);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(10.5);
    auto* draw = new QPushButton(QStringLiteral("分布の表示"), client);
    draw->setObjectName("cmdDraw");
    draw->setFont(buttonFont);
    draw->setGeometry(Px(420), Px(6720), Px(2412), Px(552));
    connect(draw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("閉じる"), client);
    cancel->setObjectName("cmdCancel");
    cancel->setFont(buttonFont);
    cancel->setGeometry(Px(5100), Px(6720), Px(2172), Px(552));
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Nothing to accept: Esc is "閉じる", Enter presses the button it is typed on.
    UseDialogKeys(this, nullptr, cancel);

    adjustSize();
}

void frmMaxList::ShowContent() {
    setWindowTitle(CaptionWithProject(Text(content_.Caption), owner_.LoadedBase()));
    QStringList titles;
    for (std::string_view header : content_.Headers) titles << Text(header);
    const Pic* view = &owner_;
    // The model counts rows from 0 and MaxListCell from 1, hence row + 1; the column goes through
    // unchanged.
    grid_->Model().SetTable(titles, content_.Rows, [view](int row, int column) {
        return QString::fromStdString(MaxListCell(view->View(), row + 1, column));
    });
    for (int c = 0; c < titles.size(); ++c) grid_->SetColumnWidthTwips(c, 1500);
    // MarkedRow counts from 1, and a value below 1 marks nothing. A MarkedRow of 3 selects grid
    // row 2.
    if (content_.MarkedRow >= 1) {
        const QModelIndex marked = grid_->Model().index(content_.MarkedRow - 1, content_.MarkedColumn);
        grid_->setCurrentIndex(marked);
        grid_->scrollTo(marked);
    }
}

void frmMaxList::FollowReload() {
    content_ = BuildMaxList(owner_.View());
    ShowContent();
}

// An empty caption stands for content without a list, and then there is no picture to ask for.
void frmMaxList::cmdDraw_Click() {
    if (!content_.Caption.empty()) owner_.Draw(content_.Drawer);
}

void frmMaxList::cmdCancel_Click() { close(); }
void frmMaxList::mnuEnd_Click() { close(); }
void frmMaxList::mnuHelp_Click() { platform_.MsgBox(MaxListHelpText); }
