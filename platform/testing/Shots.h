// Screenshots of windows under test: with TSA_SHOTS set to a folder, a
// window is saved there as <name>.png to be looked at; otherwise nothing.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

inline void Shot(QWidget* window, const char* name) {
    const char* shots = std::getenv("TSA_SHOTS");
    if (!shots || !window) return;
    std::filesystem::create_directories(shots);
    QApplication::processEvents();
    window->grab().save(QString::fromUtf8(shots) + "/" + QString::fromUtf8(name) + ".png");
}
