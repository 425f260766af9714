// The number fields of the result files, with the pattern and width each
// analysis writes them in: a value read from a field must be one the field
// can hold (FieldRange.h).  The temperatures and the stress results are
// held to the float range as well, whichever window reads them: the result
// window keeps them in floats, and the time history, which keeps doubles,
// takes a file exactly when the result window does.  No run writes a value
// beyond the largest float (a temperature or a stress of 10^39 is damage).
#pragma once

#include "platform/FieldRange.h"

namespace result_field {

// The patterns of the ages: ".tmp" to three decimals, the others to three
// significant digits.
inline constexpr const char* RecordDayPattern = "#0.0##";
inline constexpr const char* StepDayPattern = "0.00E+00";

// ".tmp": the day of a record's head line and the temperatures.
inline const FieldRange RecordDay = FieldRangeOf(RecordDayPattern, 10);
inline const FieldRange Temperature = InFloat(FieldRangeOf("0.000E+00", 12));
// ".sre", ".dis", ".fem", ".cst": the age of a step line.
inline const FieldRange StepDay = FieldRangeOf(StepDayPattern, 10);
// ".sre" stresses, principal stresses and direction, ".dis" displacements,
// ".fem" and ".cst" stress, tensile strength and crack index.
inline const FieldRange Result = InFloat(FieldRangeOf("#.00E+00", 10));
// ".sre": the position of a Gauss point.
inline const FieldRange GaussCoordinate = FieldRangeOf("0.000", 10);
// ".mtp": the highest temperature and its day.
inline const FieldRange MaxTemperature = FieldRangeOf("##0.00", 10);
// ".fmx", ".cmx": the extremes and their days.
inline const FieldRange Extreme = FieldRangeOf("###0.00", 10);

}  // namespace result_field
