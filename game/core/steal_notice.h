#pragma once
// The payload of the "Steal" topic: the figure a thief has started carrying and the thief's root
// object (whose transform is the thief's transform). Both are handles, so a notice kept past its
// delivery cannot reach an object destroyed meanwhile.

#include <any>
#include <optional>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

struct StealNotice {
    engine::Handle<engine::Component> figure;
    engine::Handle<engine::GameObject> thief;

    // The figure as the class the subscriber expects, or nullptr when it is gone or another class.
    template <class Figure>
    Figure* FigureAs() const {
        return dynamic_cast<Figure*>(figure.get());
    }
    // The thief's transform, or nullptr when the thief is gone.
    engine::Transform* thiefTransform() const {
        engine::GameObject* object = thief.get();
        return object != nullptr ? &object->transform() : nullptr;
    }

    // The notice carried by a "Steal" payload, or nothing when the payload is not a notice or
    // either of its two items is missing or already destroyed.
    static std::optional<StealNotice> FromPayload(const std::any& payload);
};
