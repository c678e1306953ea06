#pragma once
// Crawling, a toggle: one crawl pulse lies the character down, the next one stands it up again,
// unless a ceiling too low to stand under is overhead. A ceiling low enough also starts it.
// Sub-states: starting (the lie-down animation), moving, stopping (the stand-up animation, which
// ends the ability at 0.85 of its length).

#include <cstdint>
#include <string>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/ceiling_probe.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Abilities {

class Crawl final : public AbstractAbility {
public:
    static constexpr float kStandUpEnd = 0.85f;

    explicit Crawl(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    bool CeilingAbove();
    bool starting() const { return starting_; }
    bool stopping() const { return stopping_; }

    float crawlSpeed = 2.0f;
    float capsuleHeightOnCrawl = 0.5f;
    float MaxHeightToStartCrawl = 0.75f;
    std::string startCrawlAnimationState = "Stand to Crawl";
    std::string stopCrawlAnimationState = "Crawl to Stand";
    std::uint32_t obstaclesMask = 1u;

private:
    CharacterBody body_;
    float standingRadius_ = 0.28f;
    bool starting_ = false;
    bool stopping_ = false;
};

}  // namespace Vellotrix::Abilities
