// The real roots of a quadratic equation.
#pragma once

#include <vector>

namespace TovanCore::Base::MyMath {

// Roots of a·x² + b·x + c = 0: for a = 0 the one root of the linear equation;
// otherwise two roots ((√d − b) / 2a first), one for d = 0, none for d < 0.
[[nodiscard]] std::vector<double> QuadraticEquation(double a, double b, double c);

} // namespace TovanCore::Base::MyMath
