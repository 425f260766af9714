// Windows of input in tests that are about something else than the
// question asked before their input is dropped (platform/InputWindow.h).
#pragma once

#include "platform/InputWindow.h"
#include "platform/WindowRegistry.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QWidget>

// The next question is answered `yes` when the window holds input, as a
// way out of it then asks.
inline void AnswerIfHeld(ScriptedPlatform& platform, const QWidget* window, bool yes = true) {
    if (const InputWindow* input = InputWindow::Of(window); input && input->HoldsInput()) platform.AnswerQuestion(yes);
}

// Closed as its close box closes it, the question about its input (when it
// holds any) answered "はい".
inline void CloseDroppingInput(ScriptedPlatform& platform, QWidget* window) {
    AnswerIfHeld(platform, window);
    window->close();
}

// Every window of the registry drops what it holds, unasked, as "はい" to
// each question would: for the end of a test that leaves them open.
inline void DropHeldInput(const WindowRegistry& windows) {
    for (const auto& [name, window] : windows.OpenWindows())
        if (InputWindow* input = InputWindow::Of(window)) input->Drop();
}
