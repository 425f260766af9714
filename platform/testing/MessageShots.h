// A screenshot of a window with the message it gave standing over it, as
// the user sees the two: with TSA_SHOTS set to a folder, <name>.png there;
// otherwise nothing.  The message is the program's own message box (the
// scripted platform of the tests only records it), drawn under the window.
#pragma once

#include "platform/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The box is the one the platform shows, made but not shown.
inline void ShotWithBox(QWidget* window, QMessageBox* made, const char* name) {
    std::unique_ptr<QMessageBox> box(made);
    const char* shots = std::getenv("TSA_SHOTS");
    if (!shots || !window) return;
    std::filesystem::create_directories(shots);
    const QPixmap back = window->grab();
    // Laid out as it shows itself.
    box->setAttribute(Qt::WA_DontShowOnScreen);  // and takes neither the focus nor the activation
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->show();
    QApplication::processEvents();
    const QPixmap front = box->grab();
    box->hide();
    // Below the window and a little to the right, so that the box refused
    // stays in view.
    const QPoint at(std::min(40, back.width() / 4), back.height() + 8);
    QPixmap canvas(std::max(back.width(), at.x() + front.width() + 2), std::max(back.height(), at.y() + front.height() + 2));
    canvas.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, back);
    painter.setPen(Qt::black);
    painter.drawRect(at.x() - 1, at.y() - 1, front.width() + 1, front.height() + 1);
    painter.drawPixmap(at, front);
    painter.end();
    canvas.save(QString::fromUtf8(shots) + "/" + QString::fromUtf8(name) + ".png");
}

inline void ShotWithMessage(QWidget* window, const std::string& text, MsgIcon icon, const std::string& title,
                            const char* name) {
    ShotWithBox(window, NewMessageBox(text, icon, title, nullptr), name);
}

// The same with the question AskYesNo asks.
inline void ShotWithQuestion(QWidget* window, const std::string& text, const std::string& title, const char* name) {
    ShotWithBox(window, NewQuestionBox(text, title, nullptr), name);
}
