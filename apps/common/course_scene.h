#pragma once
// The scene "Course": climbable geometry for every traversal move, to play and to test them. The
// player starts at the origin facing +z with the stations in a row ahead of it, their faces
// towards it at z = kFaceZ, each topped at kLedgeHeight unless it says otherwise:
//   Straight ledge   x = 0           a block to catch and climb onto
//   Long ledge       x = 4 .. 14     a long block to shimmy along and climb at its end
//   Outer corner     x = -6          a free-standing block whose corners turn outwards
//   Inner corner     x = -17 .. -11  two blocks meeting at a corner that turns inwards
//   Ledge below      x = -24         a tall block with a bar below its top
//   Limited ledge    x = 20 .. 28    a block whose grab points end at "LedgeLimit" points
//   Too high         x = 32          a wall no jump reaches
//   Hop and drop     x = 39.5        a thin wall to catch, with a bar a hop above its top
//   Side hop         x = -36 .. -29  two thin walls side by side, a hop apart
//   Jump back        x = -41         a thin wall with a wider bar behind it to jump back onto
// Climbable pieces are on the climbing layer and coloured by what they are. The row behind the
// player (z < 0) holds the ladders, low boxes, hurdle, run wall and push block
// (apps/common/course_traversal_row.h).

#include <string>

#include "engine/math/vector.h"

namespace engine {
class Engine;
}

namespace apps {

inline constexpr const char* kCourseSceneName = "Course";

struct CourseStations {
    static constexpr float kFaceZ = 6.0f;
    static constexpr float kLedgeHeight = 2.6f;
    static constexpr float kTooHighTop = 5.0f;
    static constexpr float kLongLedgeLeft = 4.0f;
    static constexpr float kLongLedgeRight = 14.0f;
    static constexpr engine::Vector3 kSpawn{0.0f, 0.0f, 0.0f};
    // The thin wall and the bar a hop above it, centred at x = kDropX.
    static constexpr float kDropX = 39.5f;
    static constexpr float kDropBarTop = 2.6f;
    static constexpr float kDropWallTop = 2.0f;
    // Two blocks of ledge height with a gap between them, the left one first from the spawn.
    static constexpr float kHopLeftFrom = -36.0f;
    static constexpr float kHopLeftTo = -33.0f;
    static constexpr float kHopRightFrom = -32.4f;
    static constexpr float kHopRightTo = -29.4f;
    // A thin wall of ledge height centred at x = kJumpBackX and, behind it at ledge height, a bar
    // high enough to walk under whose face looks at the wall from z = kBackBarFaceZ.
    static constexpr float kJumpBackX = -41.0f;
    static constexpr float kBackBarFaceZ = 3.0f;
};

// The course's geometry, camera and light into the scene being loaded, and a spawn point that
// creates the player from `playerTemplate` when the scene starts, as a base does in the game
// scene; the services are the caller's (apps/common/game_world.cpp).
void BuildCourse(engine::Engine& engine, const std::string& playerTemplate);

}  // namespace apps
