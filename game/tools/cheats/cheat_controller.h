#pragma once
// The game's entry in the developer console: "Cheat Money", with one input "Money" that starts at
// ten thousand; pressing it adds that much gold through the profile (see gold_grant.h for what a
// typed amount may be).

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/tools/cheats/cheat_code.h"

namespace QTZModules {

class CheatController final : public engine::Component {
public:
    static constexpr std::string_view kMoneyEntry = "Cheat Money";
    static constexpr std::string_view kMoneyInput = "Money";
    static constexpr std::int64_t kDefaultMoney = 10'000;

    explicit CheatController(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;
    void Start() override;

private:
    engine::Handle<CheatCode> cheatCode_;
};

}  // namespace QTZModules
