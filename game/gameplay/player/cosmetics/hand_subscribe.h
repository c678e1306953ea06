#pragma once
// Marks a skin model's hand: the slap stick of the character wearing the skin is attached to
// this transform. Every skin model carries one; the stick has no other place.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace Game01::Scripts::Player {

class HandSubscribe final : public engine::Component {
public:
    explicit HandSubscribe(engine::GameObject& owner, engine::Handle<engine::GameObject> handObject = {})
        : engine::Component(owner), hand(std::move(handObject)) {}

    // The object whose transform holds the stick; empty when the skin forgot to name it.
    engine::Handle<engine::GameObject> hand;
};

}  // namespace Game01::Scripts::Player
