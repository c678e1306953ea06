#pragma once
// Style values of a rounded button, for whoever draws it; no game code reads them.

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace CustomBtn::Scripts {

class RoundRectUI final : public engine::Component {
public:
    explicit RoundRectUI(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Color buttonColor = engine::Color::Black();
    engine::Color shadowColor = engine::Color::Black();
    float shapeMultiplier = 2.0f;
    engine::Vector2 shadowMultiplier{1.0f, 1.0f};
};

}  // namespace CustomBtn::Scripts
