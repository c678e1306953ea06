#pragma once
// A rival bot: a character driven by a navigation agent under a state machine of twelve states.
// Its base creates it when the game scene starts (the "Bot" template) and binds it to itself
// (SetupBot). BotControl owns the bot's timers and the operations its states call: deciding on a
// new conveyor figure, buying it, carrying a stolen figure home, completing or losing the steal,
// being hit, and finding the nearest enemy. Bots have no gold: their purchases cost nothing.
//
//   bot.SetupBot(base);              // by the base, right after it creates the bot
//   ...                              // 0.15 s after it starts the bot wanders
//   bot.Hit();                       // a slap: drops a carried figure and staggers for 1 s
//
// Every reference the bot keeps to a figure, a base or a character is a handle: a target that is
// destroyed reads as gone.

#include <cstdint>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/math/vector.h"
#include "game/data/bot_so.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/base/camera_facing.h"
#include "game/gameplay/bases/figures/figure_carrier.h"
#include "game/gameplay/bots/state_machine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class WorldText;
}  // namespace engine
namespace Game01::Scripts::Figure {
class FigureControl;
}
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}
namespace Game01::Scripts::Player {
class ChangeSkin;
}

// The bot's scene parts, built by its template. Any of them may be missing.
struct BotParts {
    // Holder of the carried figure's model copy.
    engine::Handle<engine::GameObject> carryObj;
    // The floating name tag, turned to the camera's yaw every frame, and its text.
    engine::Handle<engine::GameObject> tagRoot;
    engine::Handle<engine::WorldText> tagTxt;
    engine::Handle<Game01::Scripts::Player::ChangeSkin> changeSkin;
};

// The bot's four countdowns, in seconds, each lowered by the frame time.
struct BotTimers {
    float collectMoney = 0.0f;  // to the next walk past the own slots
    float goLockBase = 0.0f;    // to the next lock walk; runs only while the own base is unlocked
    float goSteal = 0.0f;       // to the next steal attempt
    float cooldownAttack = 0.0f;  // swing cooldown; runs without limit
};

class BotControl final : public engine::Component,
                         public Game01::Scripts::Warehouse::BotOccupant,
                         public Game01::Scripts::Figure::IFigureCarrier {
public:
    static constexpr float kCarrySpeedFactor = 0.6f;
    static constexpr float kFirstStateDelay = 0.15f;
    // GetRandomBaseTarget found nothing to rob: try again this much later.
    static constexpr float kNoStealTargetRetry = 2.0f;
    // The upper-body layer that shows the carry pose.
    static constexpr int kCarryLayer = 1;

    using FigureControl = Game01::Scripts::Figure::FigureControl;
    using WarehouseControl = Game01::Scripts::Warehouse::WarehouseControl;

    explicit BotControl(engine::GameObject& owner);

    // --- scene data ---
    void SetParts(BotParts parts) { parts_ = std::move(parts); }
    const BotParts& parts() const { return parts_; }
    // The tuning; SetupBot takes the base's catalogue's, so call this after it to change it.
    void SetBotData(const Game01::Scripts::Scriptable::BotSO& data) { botSO_ = data; }
    // The physics layers searched for enemies.
    std::uint32_t targetLayers = 0;
    float detectionRadius = 4.0f;
    // The cooldown set after each swing.
    float timeAttack = 1.5f;

    // --- what the states read ---
    Game01::Scripts::FSM::StateMachine& FSM() { return fsm_; }
    const Game01::Scripts::FSM::StateMachine& FSM() const { return fsm_; }
    engine::NavMeshAgent* Agent() const;
    engine::Animator* Animator() const;
    BotTimers& Timers() { return timers_; }
    const BotTimers& Timers() const { return timers_; }
    float TimeCollectMoney() const { return timers_.collectMoney; }
    float TimeGoLockBase() const { return timers_.goLockBase; }
    float TimeGoSteal() const { return timers_.goSteal; }
    float CooldownAttack() const { return timers_.cooldownAttack; }
    int CountTakebackFigure() const { return countTakebackFigure_; }
    bool IsCarry() const override { return isCarry_; }
    engine::GameObject* TargetThief() const { return targetThief_.get(); }
    void SetTargetThief(engine::GameObject* thief) { targetThief_ = engine::MakeHandle(thief); }
    WarehouseControl* BaseControl() const;
    bool InWarehouse() const { return inWarehouse_; }
    WarehouseControl* TargetBaseSteal() const;
    bool WantToGetFigure() const { return goGetFigure_; }
    FigureControl* FigTarget() const;
    WarehouseControl* WareHouseInteract() const;
    FigureControl* FigStolen() const;
    const Game01::Scripts::Scriptable::BotSO& BotData() const { return botSO_; }
    int IndexBot() const override { return indexBot_; }
    // Inside some base other than the own one (by the base whose volume it entered last).
    bool InForeignBase() const;
    // The name of the current state, or "" before the first one.
    std::string_view CurrentStateName() const { return fsm_.CurrentStateName(); }

    // --- operations ---
    // Binds the bot to its base: index, name tag, tuning, and the base's door lets it pass.
    void SetupBot(WarehouseControl& base) override;
    // The conveyor's notice: whether to go for this new figure.
    void SpawnFigure(FigureControl& figure);
    // Takes the target figure into the own base's record; it walks home. False, with nothing
    // taken, when the target is gone or the own record is full.
    bool BuyFigure(bool isBuySteal);
    void StopGetFigure();
    // Chooses a base to rob: false (and a retry in 2 s) when no other base has a figure on show
    // and is unlocked.
    bool GetRandomBaseTarget();
    // Starts carrying `figure` off; refused while the bot already carries one.
    void OnCarry(FigureControl& figure) override;
    // Loses the carried figure: it reappears in its slot; full speed again.
    void StopCarry();
    // The carrier reached its own base: the figure moves into its record and a display slot.
    // With a full record the steal is cancelled as StopCarry would.
    void StealSuccess() override;
    // A slap or a swing landed: drops a carried figure and staggers, unless already staggering.
    void Hit();
    // The object of the nearest collider on targetLayers within detectionRadius, the bot's own
    // collider left out; nullptr when there is none.
    engine::GameObject* FindNearestTarget() const;
    void SetInWarehouse(bool value) override { inWarehouse_ = value; }
    void SetWareHouseInteract(WarehouseControl& base) override;
    void ReturnToWander() override;
    engine::GameObject& OccupantObject() override { return gameObject(); }

    void ResetTimeCollectMoney();
    void ResetTimeGolockBase();
    // `value` seconds, or a roll of the tuning's range when `value` is 0.
    void ResetTimeSteal(float value);
    void ResetTimeAttack() { timers_.cooldownAttack = timeAttack; }

    // --- shared helpers of the states ---
    float DeltaTime() const;
    // The position of the bot's object.
    engine::Vector3 Position() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The name tag turns after the agent has turned the body.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float Roll(engine::Vector2 range);
    void ClearCarryModel();
    void ShowCarryModel(const FigureControl& figure);
    void EndCarry();
    void FaceTagToCamera();

    BotParts parts_;
    Game01::Scripts::Scriptable::BotSO botSO_;
    Game01::Scripts::FSM::StateMachine fsm_;
    engine::Handle<engine::NavMeshAgent> agent_;
    engine::Handle<engine::Animator> animator_;
    BotTimers timers_;
    int indexBot_ = 1;
    int countTakebackFigure_ = 0;
    bool isCarry_ = false;
    bool inWarehouse_ = false;
    bool goGetFigure_ = false;
    engine::Handle<engine::GameObject> targetThief_;
    engine::Handle<WarehouseControl> baseControl_;
    engine::Handle<WarehouseControl> targetBaseSteal_;
    engine::Handle<FigureControl> currentFigTarget_;
    engine::Handle<WarehouseControl> wareHouseInteract_;
    engine::Handle<FigureControl> figStolen_;
    std::uint64_t spawnListener_ = 0;
    engine::RoutineHandle firstState_;
    Game01::Scripts::Warehouse::CameraFacing facing_;
};
