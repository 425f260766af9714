// The OK and Cancel buttons at the foot of a dialog, right-aligned, named
// "cmdOK" and "cmdCancel" so that tests and event procedures find them;
// Esc and Enter work them as platform/DialogKeys.h tells.
#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct OkCancelRow {
    QHBoxLayout* Row = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The row is not yet in any layout: the caller places it.
OkCancelRow MakeOkCancelRow(QWidget* parent, const QString& okCaption = QStringLiteral("O K"));
