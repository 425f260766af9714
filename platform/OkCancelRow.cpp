/*
 * Builds both buttons as children of the given parent and passes them to UseDialogKeys.
 */
#include "OkCancelRow.h"

#include "DialogKeys.h"

#include <QHBoxLayout>
#include <QPushButton>

OkCancelRow MakeOkCancelRow(QWidget* parent, const QString& okCaption) {
    OkCancelRow row;
    // Has no parent, so the caller owns it until placing it.
    row.Row = new QHBoxLayout;
    row.cmdOK = new QPushButton(okCaption, parent);
    row.cmdOK->setObjectName("cmdOK");
    row.cmdCancel = new QPushButton(QStringLiteral("Cancel"), parent);
    row.cmdCancel->setObjectName("cmdCancel");
    // Comes first so that spare width gathers left of the buttons.
    row.Row->addStretch();
    row.Row->addWidget(row.cmdOK);
    row.Row->addWidget(row.cmdCancel);
    UseDialogKeys(parent, row.cmdOK, row.cmdCancel);
    return row;
}
