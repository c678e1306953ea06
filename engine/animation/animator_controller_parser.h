#pragma once
// Builds an AnimatorController from its JSON document (format in animator_controller.h) and
// checks it on the way. Every problem is logged with the file, the entry and what is wrong, and
// the entry falls back to something safe: a bad value takes its default, a bad event, curve,
// condition or transition is dropped, a bad state is skipped, a bad default state becomes the
// first. Only a document that is not an object or has no usable layer gives no controller.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace engine {

// `source` is the asset name ("animation/player"); error lines name the file "<source>.json".
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& document,
                                                                  std::string_view source);

}  // namespace engine
