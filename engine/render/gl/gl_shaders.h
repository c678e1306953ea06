#pragma once
// The backend's two shader programs: lit meshes, and unlit coloured or textured triangles (UI
// rectangles, distance-field text, lines, particles, preview images).

#include <optional>
#include <string>

#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

// How the unlit program colours a vertex (its "mode" attribute).
inline constexpr float kModeSolid = 0.0f;
inline constexpr float kModeText = 1.0f;
inline constexpr float kModeImage = 2.0f;

struct LitProgram {
    Object program;
    GLint viewProjection = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
};

struct UnlitProgram {
    Object program;
    GLint viewProjection = -1;
    GLint texture = -1;
};

// Nothing, with the compiler's or linker's message in `error`, when a program does not build.
std::optional<LitProgram> BuildLitProgram(std::string& error);
std::optional<UnlitProgram> BuildUnlitProgram(std::string& error);

}  // namespace engine::gl
