/*
 * Builds the About window as one column of wrapped labels, the title enlarged, above a
 * right-aligned OK button. The constructor makes the labels and the button children of the window,
 * and the button's click runs cmdOK_Click, which closes it.
 */
#include "frmVersion.h"

#include "platform/DialogKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label through Qt, so the caller does not delete it, and the object name lets
// findChild reach it.
QLabel* AddLabel(QVBoxLayout* layout, QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

}  // namespace

frmVersion::frmVersion(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("frmVersion");
    setWindowTitle(QString::fromUtf8("バ－ジョン情報"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = AddLabel(layout, this, "lblTitle", QString::fromUtf8("温度応力解析プログラム"));
    // font() gives a read-only reference, so a copy is scaled and set back.
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    AddLabel(layout, this, "lblEdition", QString::fromUtf8("マスコンクリートの温度・温度応力解析（２次元断面）"));
    AddLabel(layout, this, "lblVersion", QString::fromUtf8("バージョン %1").arg(QString::fromUtf8(ProgramVersion)));
    AddLabel(layout, this, "lblNotice",
             QString::fromUtf8("解析結果は入力条件と解析モデルに基づく予測値です。"
                               "設計への適用は、技術者が結果を確かめたうえで判断してください。"));
    // The charts are ours, not a published set: say so where the product
    // speaks of itself.
    AddLabel(layout, this, "lblCharts",
             QString::fromUtf8("ＣＰ法の外部拘束係数の図表（rnrm.dat）は、公表された図表ではなく、"
                               "本プログラム独自の有限要素解析（弾性岩盤上のブロックの平面応力解析、"
                               "ポアソン比0.2、RM2は引張を伝えない接合面と自重）で求めた近似値です。"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    UseDialogKeys(this, cmdOK, nullptr);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    setMinimumWidth(420);
}

// close() hides the window; it also deletes it only under Qt::WA_DeleteOnClose, which the
// constructor does not set.
void frmVersion::cmdOK_Click() { close(); }
