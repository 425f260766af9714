// The splash window, up while the program starts.  Loading it reads the
// restraint charts.  They ship beside the program, so the start says nothing
// of them: a missing or short file leaves them unloaded, with the reason in
// the data block for the window that would use them.
#pragma once

#include "SplashHold.h"

#include <QWidget>


class QPainter;
struct ProgramData;

// The splash picture: a block placed in three lifts on its foundation, coloured
// by a temperature field warmest in the core of the youngest lift, with the
// program's title.
void DrawSplashPicture(QPainter& painter, const QRect& area);

class frmSplush : public QWidget {
public:
    explicit frmSplush(ProgramData& Data, QWidget* parent = nullptr);

    // Closes the window once more than two seconds have passed since the call.
    void CloseAfterHold(const SplashClock& clock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load(ProgramData& Data);
};
