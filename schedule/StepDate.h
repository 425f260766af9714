// The calendar date of a step, shared by the step-table generator, which
// dates the steps it builds, and the step-table reader, which dates the
// steps it reads back, so that both give a step the same date.
#pragma once

#include "platform/DateTime.h"

// The placing of lift 1 plus the step's hours, rounded to the nearest whole
// hour (a half hour rounds up).  Hours beyond MaxStepHour either way, or not
// a number, raise error 6.
DateTime StepDateAt(DateTime firstPlacing, double stepHour);
