#pragma once
// The swing rule the three attack states share. Each attack state owns one BotSwing: its enemy,
// its re-path timer and its two swing flags.
//
// Approach (no swing in progress): every 0.1 s the bot re-paths to the enemy, and when the enemy
// is closer than 2 m and the cooldown is over, it plays "Attack" and the swing begins. A bot that
// carries a stolen figure never begins one.
// Swing: on the first frame whose layer-0 "Attack" time is in [0.5, 0.6) the hit lands on the
// enemy of that moment (PlayerInputController::OnHit for the player, BotControl::Hit for a bot);
// at a time of 0.95 or more the swing ends.

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotSwing {
public:
    static constexpr float kRepathSeconds = 0.1f;
    static constexpr float kSwingRange = 2.0f;
    static constexpr float kHitWindowStart = 0.5f;
    static constexpr float kHitWindowEnd = 0.6f;
    static constexpr float kSwingEnd = 0.95f;

    enum class Landing { None, OnPlayer, OnBot };

    // Approach steps 1 to 3: the timer falls by the frame time; when it is still above 0 nothing
    // else happens.
    void Approach(BotControl& bot);
    // Approach steps 2 and 3 only: re-path now and begin a swing when in range.
    void RepathAndTryToSwing(BotControl& bot);
    // One frame of a swing in progress; true in the frame it ends. `landed` tells what a hit
    // landed on in this frame.
    bool Swing(BotControl& bot, Landing* landed = nullptr);
    // Both flags cleared, as on entry to an attack state.
    void ClearFlags();

    engine::GameObject* enemy() const { return currentEnemy.get(); }
    void SetEnemy(engine::GameObject* enemy) { currentEnemy = engine::MakeHandle(enemy); }

    float destinationTimer = 0.0f;
    engine::Handle<engine::GameObject> currentEnemy;
    bool isAttacking = false;
    bool hasAttacked = false;

private:
    Landing LandOn(engine::GameObject& target) const;
};

}  // namespace Game01::Scripts::BotBehaviour
