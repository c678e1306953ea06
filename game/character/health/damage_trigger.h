#pragma once
// A trigger volume that hurts whatever damageable enters it: every entry of a collider whose
// object has an IDamage costs it DamagePoints once; staying inside costs nothing more. Colliders
// whose object carries ignoreTag (when it is not empty) pass unharmed, as do all while the
// component is disabled. The volume itself is a trigger collider on the same object.

#include <string>

#include "engine/kernel/component.h"

namespace Vellotrix::Components {

class DamageTrigger final : public engine::Component {
public:
    static constexpr int kDefaultDamagePoints = 50;

    explicit DamageTrigger(engine::GameObject& owner) : engine::Component(owner) {}

    int DamagePoints = kDefaultDamagePoints;
    std::string ignoreTag;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Vellotrix::Components
