#include "QuadShapeFunction.h"

QuadShape QuadShapeFunction(double xi, double eta) {
    // N_k = (1 + xi_k xi)(1 + eta_k eta) / 4, each product or difference
    // formed first and then divided by 4, so every analysis gets the same
    // bits at the same point.
    QuadShape s;
    s.ShapeValue[1] = (1 - xi) * (1 - eta) / 4;
    s.ShapeValue[2] = (1 + xi) * (1 - eta) / 4;
    s.ShapeValue[3] = (1 + xi) * (1 + eta) / 4;
    s.ShapeValue[4] = (1 - xi) * (1 + eta) / 4;
    s.ShapeDeriv[1][1] = (eta - 1) / 4;
    s.ShapeDeriv[1][2] = (1 - eta) / 4;
    s.ShapeDeriv[1][3] = (1 + eta) / 4;
    s.ShapeDeriv[1][4] = (-1 - eta) / 4;
    s.ShapeDeriv[2][1] = (xi - 1) / 4;
    s.ShapeDeriv[2][2] = (-1 - xi) / 4;
    s.ShapeDeriv[2][3] = (1 + xi) / 4;
    s.ShapeDeriv[2][4] = (1 - xi) / 4;
    return s;
}

void QuadShapeFunction(double xi, double eta, Array<double>& ShapeValue, Array<double>& ShapeDeriv) {
    const QuadShape s = QuadShapeFunction(xi, eta);
    for (int k = 1; k <= 4; ++k) {
        ShapeValue(k) = s.ShapeValue[k];
        ShapeDeriv(1, k) = s.ShapeDeriv[1][k];
        ShapeDeriv(2, k) = s.ShapeDeriv[2][k];
    }
}
