/*
 * Solves a quadratic by its discriminant, handling a = 0 separately.
 */
#include "framework/my_math.hpp"

#include <cmath>

namespace TovanCore::Base::MyMath {

std::vector<double> QuadraticEquation(double a, double b, double c) {
    if (a == 0) return {-c / b};
    const double d = b * b - 4 * a * c;
    // 1, -3, 2 gives d = 1 and the roots 2, 1.
    if (d > 0) return {(std::sqrt(d) - b) / (2 * a), (-b - std::sqrt(d)) / (2 * a)};
    if (d == 0) return {-b / (2 * a)};
    return {};
}

} // namespace TovanCore::Base::MyMath
