#pragma once
// The "traversal" timeline line of the ladder, short climb, vault, wall run and push: which
// ability, what happened (start, climb_off, stop), on what object, and where the character stood.

#include <string>

#include "engine/kernel/component.h"

namespace Vellotrix::Climbing {

void RecordTraversal(const engine::Component& character, const char* ability, const char* event, const std::string& object);

}  // namespace Vellotrix::Climbing
