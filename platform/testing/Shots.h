// Screenshots of windows under test: with TSA_SHOTS set to a folder, a
// window is saved there as <name>.png to be looked at; otherwise nothing.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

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
