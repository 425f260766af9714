// The run-time error a piece of code ends in.
#pragma once

#include "platform/RunTime.h"

#include <functional>

// The number of the RunTimeError that f raises; 0 when it raises none.
inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}
