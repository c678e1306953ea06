#include "engine/tween/tween_values.h"

#include <cmath>
#include <limits>

namespace engine {

float Blend(float from, float to, float t) { return from + (to - from) * t; }

std::int64_t Blend(std::int64_t from, std::int64_t to, float t) {
    // long double holds every 64-bit integer exactly, so a count between huge values does not
    // drift; the result is clamped before it is turned back into an integer.
    using Wide = long double;
    constexpr Wide kLowest = static_cast<Wide>(std::numeric_limits<std::int64_t>::min());
    constexpr Wide kHighest = static_cast<Wide>(std::numeric_limits<std::int64_t>::max());
    const Wide value = static_cast<Wide>(from) + (static_cast<Wide>(to) - static_cast<Wide>(from)) * static_cast<Wide>(t);
    if (!(value > kLowest)) return std::numeric_limits<std::int64_t>::min();
    if (!(value < kHighest)) return std::numeric_limits<std::int64_t>::max();
    return std::llround(value);
}

Vector2 Blend(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }

Vector3 Blend(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

Color Blend(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

Quaternion Blend(Quaternion from, Quaternion to, float t) {
    // The math library's slerp clamps its progress; this one lets an overshooting curve rotate
    // past the end.
    float cosine = Quaternion::Dot(from, to);
    if (cosine < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        return Quaternion{Blend(from.x, to.x, t), Blend(from.y, to.y, t), Blend(from.z, to.z, t),
                          Blend(from.w, to.w, t)}
            .Normalized();
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return {from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb};
}

}  // namespace engine
