#pragma once
// Private to the navigation module: numbers and points as the module's log lines print them.

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/vector.h"

namespace engine::navigation_detail {

inline std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

inline std::string FormatPoint(Vector3 point) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(point.x), static_cast<double>(point.y),
                  static_cast<double>(point.z));
    return text;
}

inline bool IsFinite(Vector3 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace engine::navigation_detail
