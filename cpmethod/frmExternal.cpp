/*
 * Draws a fixed-size explanatory figure once, in the constructor, and shows it as a label's pixmap
 * under a one-item menu bar. The canvas is kept as a member because Picture() reads the image from
 * it later.
 */
#include "frmExternal.h"

#include "ExternalFigure.h"
#include "platform/QImageCanvas.h"

#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

frmExternal::frmExternal(ProgramData&, QWidget* parent)
    : QWidget(parent, Qt::Window), canvas_(std::make_unique<QImageCanvas>(ExternalFigureWidth, ExternalFigureHeight)) {
    setObjectName("frmExternal");
    setWindowTitle(QStringLiteral("L/H, Ec/Er の考え方"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    QAction* mnuEnd = bar->addAction(QString::fromUtf8("終了"));
    mnuEnd->setObjectName("mnuEnd");
    layout->setMenuBar(bar);
    // Must precede setPixmap, which takes the image as it is at that moment.
    DrawExternalFigure(*canvas_);
    auto* picture = new QLabel(this);
    picture->setObjectName("picFigure");
    picture->setPixmap(QPixmap::fromImage(canvas_->Image()));
    picture->setFixedSize(ExternalFigureWidth, ExternalFigureHeight);
    layout->addWidget(picture);
    connect(mnuEnd, &QAction::triggered, this, [this] { mnuEnd_Click(); });
}

// Defined here, where QImageCanvas is complete; unique_ptr cannot delete the type the header
// merely declares.
frmExternal::~frmExternal() = default;

void frmExternal::mnuEnd_Click() { close(); }

QImage frmExternal::Picture() { return canvas_->Image(); }
