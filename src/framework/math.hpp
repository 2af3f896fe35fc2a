// Small numeric helpers of the framework: random numbers and chances from the
// run's generator, clamping, rounding, angle wrapping and ordinal suffixes.
// The double forms compute in single precision and widen the result.
#pragma once

#include "framework/shared_random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <string>
#include <type_traits>

namespace Vandrel {

// The members of an enumeration in ascending value order, for `Math::Random<E>`.
// An enumeration that is drawn from specialises it with `static constexpr std::array values`.
template <class E> struct EnumMembers;

namespace Math {

float Random(float min, float max);
double Random(double min, double max);
int Random(int min, int max);
// A multiple of `step` from min up to, but not including, max.
int Random(int min, int max, int step);
float Random(float min, float max, float step);
double Random(double min, double max, double step);

template <class E>
requires std::is_enum_v<E> E Random(int min = 0) {
    constexpr auto& members = EnumMembers<E>::values;
    return members[static_cast<std::size_t>(Random(min, static_cast<int>(members.size()) - 1))];
}

bool Probably(int value);
bool Probably();
bool Probably(double value);
int Chance(double value = 50);

// Integer, float and double forms; doubles are computed in single precision.
template <class T>
concept Number = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, double>;
template <Number T> using Single = std::conditional_t<std::same_as<T, double>, float, T>;

template <Number T> T Abs(T value) {
    return static_cast<T>(std::abs(static_cast<Single<T>>(value)));
}
template <Number T> T Max(T a, T b) {
    return static_cast<T>(std::max(static_cast<Single<T>>(a), static_cast<Single<T>>(b)));
}
template <Number T> T Min(T a, T b) {
    return static_cast<T>(std::min(static_cast<Single<T>>(a), static_cast<Single<T>>(b)));
}
// `num` clamped to [min, max]; below min gives min first.
template <Number T> T Range(T num, T min, T max) {
    const auto n = static_cast<Single<T>>(num);
    if (n < static_cast<Single<T>>(min)) return static_cast<T>(static_cast<Single<T>>(min));
    if (n > static_cast<Single<T>>(max)) return static_cast<T>(static_cast<Single<T>>(max));
    return static_cast<T>(n);
}

float Cos(float value);
float Sin(float value);
// The arc tangent of x / y.
float Atan2(float x, float y);
float Pow(float value, float pow);
float Floor(float value);
float Rad2Deg(float value);
float Deg2Rad(float value);
float Lerp(float min, float max, float value);
// Where `value` lies between the limits a and b, clamped to 0..1; 0 when they are equal.
float TFromLerpLimits(float a, float b, float value);
// Nearest whole number; an exact half goes to the even neighbour.
float Round(float value);
// Into (-360, 180]: the remainder keeps the angle's sign.
float WrapAngle(float angle);
// Into [0, 360] for negative angles; others stay as they are.
float UnwrapAngle(float angle);
// The English ordinal suffix of `value`: "st", "nd", "rd" or "th".
std::string Position(int value);
float GetTriangle(float n);
float InverceTriangle(float n);

} // namespace Math
} // namespace Vandrel
