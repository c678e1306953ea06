/*
 * Writes one timeline entry for a traversal event, reading the character's position at the moment
 * of the call.
 */
#include "game/character/traversal/traversal_timeline.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/timeline.h"
#include "engine/kernel/transform.h"

namespace Vellotrix::Climbing {

void RecordTraversal(const engine::Component& character, const char* ability, const char* event, const std::string& object) {
    const engine::Vector3 at = character.transform().position();
    // Rounds to whole millimetres, so 1.23456 is recorded as 1.235. Widening to double first keeps
    // float noise out of the written digits.
    const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    character.engine().timeline().Record("traversal", {{"ability", ability},
                                                       {"event", event},
                                                       {"object", object},
                                                       {"position", {rounded(at.x), rounded(at.y), rounded(at.z)}}});
}

}  // namespace Vellotrix::Climbing
