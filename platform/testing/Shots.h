// Screenshots of windows under test: with TSA_SHOTS set to a folder, a
// window is saved there as <name>.png to be looked at; otherwise nothing.
#pragma once

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

// The name may end in ".png" already.
inline void Shot(QWidget* window, const char* name) {
    const char* shots = std::getenv("TSA_SHOTS");
    if (!shots || !window) return;
    std::filesystem::create_directories(shots);
    QApplication::processEvents();
    QString file = QString::fromUtf8(shots) + "/" + QString::fromUtf8(name);
    if (!file.endsWith(".png")) file += ".png";
    window->grab().save(file);
}

// The same with the window's caption in a strip above it, as a title bar
// shows it (the offscreen platform draws no frame): for what the caption
// says, such as the mark of an earlier run.
inline void ShotWithCaption(QWidget* window, const char* name) {
    const char* shots = std::getenv("TSA_SHOTS");
    if (!shots || !window) return;
    std::filesystem::create_directories(shots);
    QApplication::processEvents();
    const QPixmap client = window->grab();
    const QFontMetrics metrics(window->font());
    const int bar = metrics.height() + 12;
    QPixmap canvas(client.width(), client.height() + bar);
    canvas.fill(QColor(0xDD, 0xDD, 0xDD));
    QPainter painter(&canvas);
    painter.setFont(window->font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 0, client.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    painter.drawPixmap(0, bar, client);
    painter.end();
    QString file = QString::fromUtf8(shots) + "/" + QString::fromUtf8(name);
    if (!file.endsWith(".png")) file += ".png";
    canvas.save(file);
}

// The screen the first window stands on, with the windows drawn where they
// stand (the offscreen platform draws no desktop): whether a window opens
// wholly on the screen.
inline void ShotOfScreen(std::initializer_list<QWidget*> windows, const char* name) {
    const char* shots = std::getenv("TSA_SHOTS");
    if (!shots || windows.size() == 0 || !*windows.begin()) return;
    std::filesystem::create_directories(shots);
    QApplication::processEvents();
    const QRect area = (*windows.begin())->screen()->geometry();
    // Room around the screen for what lies beyond its edges.
    const int margin = 120;
    QPixmap canvas(area.width() + 2 * margin, area.height() + 2 * margin);
    canvas.fill(QColor(0x55, 0x55, 0x55));
    QPainter painter(&canvas);
    painter.fillRect(QRect(margin, margin, area.width(), area.height()), QColor(0x3A, 0x6E, 0xA5));
    for (QWidget* window : windows)
        if (window && window->isVisible())
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft() + QPoint(margin, margin), window->grab());
    painter.setPen(QPen(Qt::yellow, 2));
    painter.drawRect(QRect(margin, margin, area.width(), area.height()));
    painter.end();
    canvas.save(QString::fromUtf8(shots) + "/" + QString::fromUtf8(name) + ".png");
}
