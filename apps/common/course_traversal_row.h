#pragma once
// The Course's second row, behind the player's spawn (z < 0), their faces towards it at
// kRowFaceZ: the moves other than ledges.
//   Push block        x = -13   a block with a handle on its near side, free floor behind it
//   Tall ladder       x = -8    a ladder up a tall wall, held at its top
//   Roof ladder       x = -4    a ladder onto a roof, climbed off over its top
//   Low boxes         x = 3 .. 9  tops 0.45, 1.0, 1.4 and 1.6 m high (the first and last too low
//                               and too high to climb onto)
//   Hurdle            x = 13    1 m high and thin, to vault over
//   Run wall          x = 18    a wall along -z on the runner's left, marked for the wall run

#include "engine/math/vector.h"

namespace engine {
class Engine;
}

namespace apps {

struct CourseTraversalRow {
    static constexpr float kRowFaceZ = -8.0f;
    static constexpr float kPushBlockX = -13.0f;
    static constexpr float kPushBlockSize = 1.2f;
    static constexpr float kTallLadderX = -8.0f;
    static constexpr float kRoofLadderX = -4.0f;
    static constexpr float kRoofHeight = 3.0f;
    static constexpr float kLowBoxX[4] = {3.0f, 5.0f, 7.0f, 9.0f};
    static constexpr float kLowBoxTop[4] = {0.45f, 1.0f, 1.4f, 1.6f};
    static constexpr float kHurdleX = 13.0f;
    static constexpr float kHurdleHeight = 1.0f;
    static constexpr float kHurdleDepth = 0.3f;
    static constexpr float kRunWallX = 18.0f;
    // The wall's contact point, where a run starts: a runner is drawn to it.
    static constexpr float kRunStartZ = -6.5f;
};

void BuildCourseTraversalRow(engine::Engine& world);

}  // namespace apps
