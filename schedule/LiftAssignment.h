// What the lift dialog stores on the elements of the mesh window's last
// rubber band (ElementInBand): the lift with its placing date and adiabatic
// temperature-rise data.  Like every assignment of the mesh window it raises
// the edited flag that makes the mode's work file be written.
#pragma once

#include "platform/DateTime.h"

struct ProgramData;

struct LiftInput {
    int Lift = 0;                 // 0 existing concrete, rock or ground; 1..MaxLift in placing order
    bool HeatGenerating = false;  // "発熱体"
    DateTime PlacingDate;
    double FinalTemp = 0;  // Q∞, °C
    double RiseRate = 0;   // r, 1/day
    double T0 = 0;         // days
    double S = 0;
    bool CompositeModel = false;  // the four values become the composite model's 999 marks
};

// Refuses (UserMessageError, critical icon) a placing date of lift L >= 2
// that lies on an earlier calendar day than the date of lift L - 1.  Lift 1,
// and a lift whose previous lift has no placing date yet, pass.
void CheckLiftPlacingDate(const ProgramData& Data, int lift, DateTime date);

// The selected elements get the lift (and the heat flag when heat-generating;
// otherwise the flag is left as it is); the lift's row of LiftData gets the
// placing date and the four values.  CurrentLift becomes the lift.  A date
// refused by CheckLiftPlacingDate stores nothing.
void AssignLift(ProgramData& Data, const LiftInput& input);
