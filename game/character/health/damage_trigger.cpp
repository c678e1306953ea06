/*
 * Passes DamagePoints to the IDamage on the entering collider's own object, unless this component
 * is disabled, the object carries the ignored tag, or it has no IDamage.
 */
#include "game/character/health/damage_trigger.h"

#include "engine/kernel/game_object.h"
#include "engine/physics/collider.h"
#include "game/character/core/damage_interface.h"

namespace Vellotrix::Components {

void DamageTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!enabled()) return;
    engine::GameObject& victim = other.gameObject();
    if (!ignoreTag.empty() && victim.CompareTag(ignoreTag)) return;
    if (IDamage* damageable = victim.GetComponent<IDamage>()) damageable->Damage(DamagePoints);
}

}  // namespace Vellotrix::Components
