// The splash window, up while the program starts.  Loading it reads the
// restraint charts; a missing or short chart file does not stop the start:
// the window keeps the message, which the start-up shows once the main
// window is up.
#pragma once

#include "SplashHold.h"

#include <QWidget>

#include <optional>
#include <string>

class QPainter;
struct ProgramData;

// The splash picture: a block placed in three lifts on its foundation, coloured
// by a temperature field warmest in the core of the youngest lift, with the
// program's title.
void DrawSplashPicture(QPainter& painter, const QRect& area);

class frmSplush : public QWidget {
public:
    explicit frmSplush(ProgramData& Data, QWidget* parent = nullptr);

    // What went wrong with the restraint charts, for the user; none when they loaded.
    const std::optional<std::string>& ChartProblem() const { return chartProblem_; }

    // Closes the window once more than two seconds have passed since the call.
    void CloseAfterHold(const SplashClock& clock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load(ProgramData& Data);

    std::optional<std::string> chartProblem_;
};
