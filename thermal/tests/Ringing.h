// The ringing of temperature histories: a node whose temperature goes one
// way, back, and the first way again on three successive steps.  Crank-
// Nicolson does that next to a sudden change when the steps are long against
// the time the temperatures there take to settle; heat conduction under a
// smooth load never turns a node round at every step.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

struct Ringing {
    double Swing = 0;           // the smallest of the three differences, °C; 0: no node rings
    std::size_t Node = 0;       // 1..
    std::size_t First = 0;      // index of the first of its four values in the histories
    std::array<double, 3> Differences{};
};

// The largest ringing of any node, where steps[k][n - 1] is the temperature
// of node n at the k-th step given.  A swing is the smallest of three
// successive differences that alternate in sign, so that one kink (a
// placing, a face bared) is not taken for ringing.  A node that a step lacks
// (of a lift not yet placed) is looked at from the step it appears in.
inline Ringing LargestRinging(const std::vector<std::vector<double>>& steps) {
    Ringing worst;
    for (std::size_t k = 0; k + 3 < steps.size(); ++k) {
        std::size_t nodes = steps[k].size();
        for (std::size_t j = 1; j <= 3; ++j) nodes = std::min(nodes, steps[k + j].size());
        for (std::size_t i = 0; i < nodes; ++i) {
            std::array<double, 3> d{};
            for (std::size_t j = 0; j < 3; ++j) d[j] = steps[k + j + 1][i] - steps[k + j][i];
            if (!(d[0] * d[1] < 0 && d[1] * d[2] < 0)) continue;
            const double swing = std::min({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
            if (swing > worst.Swing) worst = {swing, i + 1, k, d};
        }
    }
    return worst;
}
