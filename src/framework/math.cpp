/*
 * Draws random numbers from the shared generator and wraps common maths functions in single
 * precision. Each draw advances state that later draws elsewhere depend on.
 */
#include "framework/math.hpp"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace Vandrel::Math {

using detail::SharedRandom;

float Random(float min, float max) {
    return SharedRandom().rangeFloat(min, max);
}
double Random(double min, double max) {
    return Random(static_cast<float>(min), static_cast<float>(max));
}
int Random(int min, int max) {
    return SharedRandom().rangeInclusive(min, max);
}

int Random(int min, int max, int step) {
    if (step == 0) {
        spdlog::error("Math::Random: a step of 0");
        return min;
    }
    // The draw is over whole steps: 10, 30 with step 5 draws 2 to 5 and returns 10, 15, 20 or 25.
    return step * SharedRandom().rangeExclusive(min / step, max / step);
}
float Random(float min, float max, float step) {
    return step * Random(min / step, max / step);
}
double Random(double min, double max, double step) {
    return Random(static_cast<float>(min), static_cast<float>(max), static_cast<float>(step));
}

bool Probably(int value) {
    // A percentage: 30 succeeds for draws 1 to 30, 0 never and 100 always.
    return Random(1, 100) <= value;
}
bool Probably() {
    return Probably(50);
}
bool Probably(double value) {
    // Starting at 0.001 rather than 0 keeps a chance of 0 from ever succeeding.
    return static_cast<double>(Random(0.001F, 100.0F)) <= value;
}
int Chance(double value) {
    return Probably(value) ? 1 : -1;
}

float Cos(float value) {
    return std::cos(value);
}
float Sin(float value) {
    return std::sin(value);
}
float Atan2(float x, float y) {
    return std::atan2(x, y);
}
float Pow(float value, float pow) {
    return std::pow(value, pow);
}
float Floor(float value) {
    return std::floor(value);
}
float Rad2Deg(float value) {
    return value * 57.29578F;
}
float Deg2Rad(float value) {
    return value * 0.017453292F;
}
float Lerp(float min, float max, float value) {
    return min + (max - min) * std::clamp(value, 0.0F, 1.0F);
}

float TFromLerpLimits(float a, float b, float value) {
    // Equal limits would divide by zero. Reversed limits work: a = 10, b = 0, value = 2.5 gives
    // 0.75.
    if (a == b) return 0;
    return std::clamp((value - a) / (b - a), 0.0F, 1.0F);
}

// nearbyint honours the default rounding mode, which sends halves to even.
float Round(float value) {
    return std::nearbyint(value);
}

float WrapAngle(float angle) {
    const float r = std::fmod(angle, 360.0F);
    // 270 becomes -90 and 540 becomes 180, while -270 stays as it is.
    return r > 180 ? r - 360 : r;
}

float UnwrapAngle(float angle) {
    if (angle >= 0) return angle;
    return 360 - std::fmod(-angle, 360.0F);
}

std::string Position(int value) {
    if (value < 0) return "th";
    // The tens digit decides first, so 11 and 112 take "th" while 21 and 102 reach the switch.
    if ((value / 10) % 10 == 1) return "th";
    switch (value % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

float GetTriangle(float n) {
    return n * 0.5F * (n + 1);
}
float InverceTriangle(float n) {
    // Undoes GetTriangle: 4 gives 10 there, and 10 gives sqrt(20.25) - 0.5 = 4 here.
    return std::sqrt(2 * n + 0.25F) - 0.5F;
}

} // namespace Vandrel::Math
