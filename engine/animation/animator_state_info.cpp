/*
 * Matches a state by text, taking the part after the last dot as well, so "Air.Jump" also answers
 * to "Jump".
 */
#include "engine/animation/animator_state_info.h"

namespace engine {

std::string_view AnimatorStateInfo::shortName() const {
    const std::string_view full(name);
    const std::size_t dot = full.rfind('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

// The valid() test keeps an info without a state from matching empty text.
bool AnimatorStateInfo::IsName(std::string_view text) const {
    return valid() && (text == name || text == fullPath || text == shortName());
}

}  // namespace engine
