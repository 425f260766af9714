// Shape functions of the bilinear 4-node quadrilateral.
//
// Local nodes 1..4 run counter-clockwise from the lower-left corner and sit
// at the natural coordinates (-1,-1), (1,-1), (1,1), (-1,1).  Both analyses
// call this at every Gauss point of every element.
#pragma once

#include "platform/Array.h"

#include <array>

// Values and natural derivatives at one point, indexed from 1 like the
// element's local nodes (index 0 is unused).
struct QuadShape {
    std::array<double, 5> ShapeValue{};                 // N1..N4
    std::array<std::array<double, 5>, 3> ShapeDeriv{};  // [1][k] dNk/dxi, [2][k] dNk/deta
};

QuadShape QuadShapeFunction(double xi, double eta);

// The same into the element work arrays of an analysis: writes
// ShapeValue(1..4) and ShapeDeriv(1..2, 1..4) and nothing else.
void QuadShapeFunction(double xi, double eta, Array<double>& ShapeValue, Array<double>& ShapeDeriv);
