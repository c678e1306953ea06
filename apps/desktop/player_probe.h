#pragma once
// What a scenario's "probe" action writes on the timeline: where the player is and what it does
// (the running ability), and where the main camera is and which way it looks, so a scripted run
// can be checked from its timeline.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace apps {

// {"player": {"position": [x, y, z], "ability": NAME, "yaw": DEGREES} or null,
//  "camera": {"position": [x, y, z], "forward": [x, y, z]} or null, "cursor_locked": BOOL}
nlohmann::json ProbePlayer(engine::Engine& engine);

}  // namespace apps
