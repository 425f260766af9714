/*
 * Edits a table of correction factors, one row for each day of age, directly in the shared
 * ProgramData. Form_Load reads the factors through LoadYoungCorrection and shows them; the grid's
 * column rule writes typed values back to memory at once, before any OK. OK finishes the open
 * cell, checks the factors, saves them to the project's file and tells the guard that they were
 * taken. On a close without that, the guard's callback puts the loaded factors back, so Form_Load
 * has to run before the guard is built.
 */
#include "frmCorrection.h"

#include "MaterialFiles.h"
#include "MaterialInput.h"
#include "platform/ErrorTraps.h"
#include "platform/GridEdit.h"
#include "platform/NumberFormat.h"
#include "platform/OkCancelRow.h"
#include "project/ProgramData.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kHelpLines[] = {
    "ヤング係数の補正係数を設定します。",
    "材齢７日までの補正係数を入力してください。",
    "各材齢間は線形補間されます。",
    "なお、補正係数は１パタ－ンのみで、要素ごとの設定はできません。",
};

// Two empty lines after the first line, one between the others.
std::string HelpText() {
    std::string text = kHelpLines[0];
    text += "\r\r\r";
    text += kHelpLines[1];
    for (int i = 2; i < 4; ++i) (text += "\r\r") += kHelpLines[i];
    return text;
}

QString FactorText(double factor) { return QString::fromStdString(FormatNumber(factor, "0.000")); }

}  // namespace

frmCorrection::frmCorrection(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform) {
    setObjectName("frmCorrection");
    setWindowTitle(QString::fromUtf8("ヤング係数の補正係数の入力"));
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    auto* mnuHelp = menuBar->addAction(QString::fromUtf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");
    auto* mnuEnd = menuBar->addAction(QString::fromUtf8("終了"));
    mnuEnd->setObjectName("mnuEnd");
    layout->setMenuBar(menuBar);
    mnuPopup = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup->setObjectName("mnuPopup");
    auto* mnuPopupHelp = mnuPopup->addAction(QString::fromUtf8("ヘルプ"));
    mnuPopupHelp->setObjectName("mnuPopupHelp");

    MSFlexGrid1 = new GridEdit(platform, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    layout->addWidget(MSFlexGrid1);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("O K"));
    auto* cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    layout->addLayout(buttons.Row);

    const auto ok = Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, ok);
    // The menu entry 終了 takes the OK path: it checks and saves, and is not a plain close.
    connect(mnuEnd, &QAction::triggered, this, ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuPopupHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    // The guard below copies data_.YoungCorrection at its construction. Built before this call, it
    // would hold, and later restore, whatever was in memory before the load.
    Form_Load();
    // Factors typed and never saved leave memory as the file has them.
    new TypedCellsGuard(this, platform, {MSFlexGrid1}, "O K",
                        [this, loaded = data_.YoungCorrection] { data_.YoungCorrection = loaded; });
}

void frmCorrection::Form_Load() {
    LoadYoungCorrection(data_);
    GridEdit& grid = *MSFlexGrid1;
    grid.SetShape(CorrectionAgeCount, {QString::fromUtf8("補正係数")}, QString::fromUtf8("材齢（日）"));
    QStringList ages;
    for (int i = 1; i <= CorrectionAgeCount; ++i) {
        ages << QStringLiteral(" %1").arg(i);
        const double factor = data_.YoungCorrection(i);
        // A factor of 0 means none is given and shows as an empty cell; 0.73 shows as 0.730. Grid
        // rows count from 0 and ages from 1.
        grid.SetCellText(i - 1, 0, factor == 0 ? QString() : FactorText(factor));
    }
    grid.SetRowTitles(ages);
    grid.SetRowHeightTwips(300);
    grid.SetColumnWidthTwips(-1, 1000);
    grid.SetColumnWidthTwips(0, 1200);
    // Store and Declared get the grid row and add 1 for the age: the third row, row 2, is age 3.
    grid.SetColumnRule(0, {.Format = FactorText,
                           .Store = [this](int row, double value) { data_.YoungCorrection(row + 1) = value; },
                           .Declared = [](int row) {
                               return NumberBoxDeclaration{YoungCorrectionName(row + 1), YoungCorrectionRange};
                           }});
    grid.setCurrentCell(0, 0);
    grid.setFocus();
    // The whole table in view, without scroll bars.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes last because the size follows from the row height and column widths set above.
    grid.setFixedSize(grid.ContentSize());
}

std::string frmCorrection::NotANumberMessage(int age) { return NotANumberText(YoungCorrectionName(age)); }

void frmCorrection::cmdOK_Click() {
    // A cell still being edited has to be finished before the check and the save; if that fails,
    // the window stays open and nothing is saved.
    if (!MSFlexGrid1->FinishEdit()) return;
    // Stands before the save so that factors raising an error here do not reach the file.
    CheckYoungCorrection(data_.YoungCorrection);
    SaveYoungCorrection(YoungCorrectionPath(data_.ProjectBase), data_.YoungCorrection);
    // Has to come before close(), since closing with values not marked as taken is the case in
    // which the guard restores the loaded ones.
    TypedCellsGuard::Of(this)->Taken();
    close();
}

void frmCorrection::cmdCancel_Click() { close(); }

void frmCorrection::mnuHelp_Click() { platform_.MsgBox(HelpText()); }

void frmCorrection::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // popup() returns at once and takes screen coordinates, hence the global position. Other
        // buttons go on to the base class.
        mnuPopup->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}
