#pragma once
// The kinds of value a tween can animate and how each one is blended between a start and an
// end. Blends do not clamp the progress: an overshooting curve carries the value past its end.

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, std::int64_t> || std::same_as<T, Vector2> ||
                         std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

// The value kind a getter's result is tweened as: every integer becomes a 64-bit integer and
// every floating-point number a float.
template <class T>
struct TweenValueOf {
    using type = T;
};
template <std::integral T>
struct TweenValueOf<T> {
    using type = std::int64_t;
};
template <std::floating_point T>
struct TweenValueOf<T> {
    using type = float;
};
template <class T>
using TweenValueType = typename TweenValueOf<std::remove_cvref_t<T>>::type;

float Blend(float from, float to, float t);
// Rounded to the nearest integer, saturating at the ends of the 64-bit range.
std::int64_t Blend(std::int64_t from, std::int64_t to, float t);
Vector2 Blend(Vector2 from, Vector2 to, float t);
Vector3 Blend(Vector3 from, Vector3 to, float t);
Color Blend(Color from, Color to, float t);
// Spherical, along the shorter arc.
Quaternion Blend(Quaternion from, Quaternion to, float t);

}  // namespace engine
