#pragma once
// What a character is asked to do this frame: one record per character, owned by its
// AbilityScheduler and shared by reference with every ability and combat layer.
//
// The input controller writes it every frame before the scheduler's pass and clears the pulses
// after it; abilities read it and may clear single flags. Pulses (jump, roll, drop, crawl,
// interact, attack) last one scheduler pass; held inputs (move, walk, crouch, zoom) keep their
// value until the next input message. `hit` and `IsCarry` are not part of the per-frame copy:
// the game sets them through the controller's hooks.

#include "engine/math/vector.h"

namespace Vellotrix::Abilities {

struct CharacterActions {
    engine::Vector2 move{};  // stick: x to the right, y forward, each in -1..1
    bool jump = false;       // pulse
    bool walk = false;       // held: the walk/run modifier
    bool roll = false;       // pulse
    bool crouch = false;     // held
    bool drop = false;       // pulse: let go while climbing
    bool crawl = false;      // pulse: toggles crawling
    bool interact = false;   // pulse
    bool zoom = false;       // held: aim and strafe
    bool attack = false;     // pulse: slap
    bool hit = false;        // set by the game when struck; cleared by the hit reaction
    bool IsCarry = false;    // carrying a figure; set and cleared by the controller's carry hooks

    // Reserved for weapons; nothing writes or reads them yet.
    bool fire = false;
    bool reload = false;
    bool toggle = false;
    float switchWeapon = 0.0f;
};

}  // namespace Vellotrix::Abilities
