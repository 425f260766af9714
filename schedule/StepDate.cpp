#include "StepDate.h"

#include "platform/InputLimits.h"
#include "platform/RunTime.h"

#include <cmath>
#include <cstdint>

DateTime StepDateAt(DateTime firstPlacing, double stepHour) {
    if (!(std::abs(stepHour) <= MaxStepHour)) throw RunTimeError(Err::Overflow);
    // Whole hundredths of an hour, as the step table stores them, so that a
    // step read back dates exactly as it was built.
    const std::int64_t h = std::llround(stepHour * 100.0);
    const std::int64_t wholeHours = h >= 0 ? (h + 50) / 100 : -((-h + 49) / 100);
    return firstPlacing.AddSeconds(wholeHours * 3600);
}
