// Checks on what a project file says, made before anything is sized,
// indexed or computed from it.  A damaged or hand-edited file must not make
// the program allocate gigabytes, overflow an integer or carry "inf" and
// "nan" into the files it writes; every refusal names the file, and the row
// where there is one, so the user knows what to mend.
#pragma once

#include <string>
#include <string_view>

// The longest analysis a step table may describe, in hours.  10000 steps of
// the coarsest preset increment (48 h) come to 480000 h; anything beyond this
// bound is a damaged file, and keeping hours below it keeps every date
// computed from them far inside the range of the date arithmetic.
inline constexpr double MaxStepHour = 1e6;

// A value that is finite and lies from lower to upper; otherwise raises
// UserMessageError naming the file, the row and what the value is.
double CheckedValue(double value, double lower, double upper, std::string_view file, std::string_view row,
                    std::string_view what);
