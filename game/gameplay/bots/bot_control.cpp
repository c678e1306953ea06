// The bot's life, timers, purchases and enemy search. The carry (start, loss, completion) and
// the hit are in bot_carry.cpp.
#include "game/gameplay/bots/bot_control.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/world_text.h"
#include "game/core/tool_utils.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_attack_in_base_state.h"
#include "game/gameplay/bots/states/bot_attack_state.h"
#include "game/gameplay/bots/states/bot_attack_thief_state.h"
#include "game/gameplay/bots/states/bot_buy_state.h"
#include "game/gameplay/bots/states/bot_collect_money_state.h"
#include "game/gameplay/bots/states/bot_go_steal_state.h"
#include "game/gameplay/bots/states/bot_hit_state.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_panic_state.h"
#include "game/gameplay/bots/states/bot_protect_figure_state.h"
#include "game/gameplay/bots/states/bot_sell_state.h"
#include "game/gameplay/player/cosmetics/change_skin.h"

using namespace Game01::Scripts::BotBehaviour;
using Game01::Scripts::Figure::FigureControl;
using Game01::Scripts::Manager::GameControl;
using Game01::Scripts::Mechanic::ConveyorControl;
using Game01::Scripts::Warehouse::WarehouseControl;

// Registers one object per state for the bot's whole life; ChangeState picks among them by type,
// so a new state has to be added here before anything switches to it. No state is entered yet, and
// the agent and animator are not looked up until Awake, so state constructors cannot count on
// them.
BotControl::BotControl(engine::GameObject& owner) : engine::Component(owner) {
    fsm_.AddState(std::make_unique<BotLocomotionState>(*this));
    fsm_.AddState(std::make_unique<BotBuyState>(*this));
    fsm_.AddState(std::make_unique<BotSellState>(*this));
    fsm_.AddState(std::make_unique<BotCollectMoneyState>(*this));
    fsm_.AddState(std::make_unique<BotLockBaseState>(*this));
    fsm_.AddState(std::make_unique<BotHitState>(*this));
    fsm_.AddState(std::make_unique<BotAttackState>(*this));
    fsm_.AddState(std::make_unique<BotProtectFigureState>(*this));
    fsm_.AddState(std::make_unique<BotGoStealState>(*this));
    fsm_.AddState(std::make_unique<BotPanicState>(*this));
    fsm_.AddState(std::make_unique<BotAttackInBaseState>(*this));
    fsm_.AddState(std::make_unique<BotAttackThiefState>(*this));
}

// ---------------------------------------------------------------- parts and reads

engine::NavMeshAgent* BotControl::Agent() const { return agent_.get(); }
engine::Animator* BotControl::Animator() const { return animator_.get(); }
// Can be null: Update, SpawnFigure and BuyFigure each deal with a bot that has no base.
WarehouseControl* BotControl::BaseControl() const { return baseControl_.get(); }
WarehouseControl* BotControl::TargetBaseSteal() const { return targetBaseSteal_.get(); }
FigureControl* BotControl::FigTarget() const { return currentFigTarget_.get(); }
WarehouseControl* BotControl::WareHouseInteract() const { return wareHouseInteract_.get(); }
FigureControl* BotControl::FigStolen() const { return figStolen_.get(); }

// The flag is needed beside the handle, because SetWareHouseInteract stores the base without
// touching inWarehouse_; a remembered base alone does not mean the bot is inside. For a bot
// without a base of its own, any entered base counts as foreign.
bool BotControl::InForeignBase() const {
    const WarehouseControl* entered = WareHouseInteract();
    return inWarehouse_ && entered != nullptr && entered != BaseControl();
}

float BotControl::DeltaTime() const { return engine().time().deltaTime(); }
engine::Vector3 BotControl::Position() const { return transform().position(); }

// ---------------------------------------------------------------- life

void BotControl::Awake() {
    agent_ = engine::MakeHandle(gameObject().GetComponent<engine::NavMeshAgent>());
    animator_ = engine::MakeHandle(gameObject().GetComponent<engine::Animator>());
}

// Has to run before Start, which takes the speed and the timer ranges from botSO_.
void BotControl::SetupBot(WarehouseControl& base) {
    baseControl_ = engine::MakeHandle(base);
    indexBot_ = base.IDwarehouse();
    botSO_ = base.catalogue().bot;
    if (engine::WorldText* text = parts_.tagTxt.get()) text->SetText(base.NameBot());
    const engine::Collider* door = base.LockCollider();
    const auto* body = gameObject().GetComponent<engine::Collider>();
    // Lets the bot walk through its own locked door. The exception covers this one pair of
    // colliders, so other bases' doors are not affected.
    if (door != nullptr && body != nullptr) engine::PhysicsWorld::Of(engine()).IgnoreCollision(*body, *door);
}

// Sets speed and first timers, then leaves the state machine empty for kFirstStateDelay.
void BotControl::Start() {
    if (Game01::Scripts::Player::ChangeSkin* skin = parts_.changeSkin.get()) skin->ChangeModelRandom();
    BotMotion::SetSpeed(*this, botSO_.speed);
    targetBaseSteal_.Reset();
    ResetTimeCollectMoney();
    ResetTimeGolockBase();
    ResetTimeSteal(0.0f);
    // The bot stands still until its first state.
    firstState_ = MainGame::Services::Utils::ToolUtils::DelayFunction(
        *this, [this] { fsm_.ChangeState<BotLocomotionState>(); }, kFirstStateDelay);
    // Active at once, so a figure that spawns during the first delay can already become the
    // target. The returned number is kept for OnDestroy, where 0 stands for no subscription.
    spawnListener_ = ConveyorControl::onSpawnFigure.Add(*this, [this](FigureControl& figure) { SpawnFigure(figure); });
}

// Timers run down before the state machine, so a state sees this frame's values. They are not
// clamped and go on below zero until they are reset.
void BotControl::Update() {
    const float dt = DeltaTime();
    timers_.cooldownAttack -= dt;
    timers_.collectMoney -= dt;
    const WarehouseControl* own = BaseControl();
    // The lock timer stands still while the own base is locked: with 5 seconds left at locking, 5
    // are still left when it opens. A bot without a base keeps counting.
    if (own == nullptr || !own->IsLocked()) timers_.goLockBase -= dt;
    timers_.goSteal -= dt;
    fsm_.Update();
}

void BotControl::LateUpdate() { FaceTagToCamera(); }

void BotControl::OnDestroy() {
    // Unsubscribes first, so no later spawn calls into a destroyed bot. The number is still 0 if
    // Start has not run.
    if (spawnListener_ != 0) ConveyorControl::onSpawnFigure.Remove(spawnListener_);
    spawnListener_ = 0;
    // The state exits while the carried figure is still set, and the carry is released after that.
    fsm_.ExitCurrentState();
    // A figure carried by a bot that goes away must not stay hidden in its slot.
    if (FigureControl* figure = figStolen_.get()) figure->CancelStolen();
    figStolen_.Reset();
    isCarry_ = false;
}

void BotControl::FaceTagToCamera() {
    if (engine::GameObject* tag = parts_.tagRoot.get()) facing_.Turn(*tag, engine());
}

// ---------------------------------------------------------------- timers

float BotControl::Roll(engine::Vector2 range) { return engine().random().Range(range.x, range.y); }

void BotControl::ResetTimeCollectMoney() { timers_.collectMoney = Roll(botSO_.timeCollectMoney); }
void BotControl::ResetTimeGolockBase() { timers_.goLockBase = Roll(botSO_.timeGoLockBase); }
// Zero means "roll from the range"; any other value is used as given, so a wait of exactly zero
// cannot be requested.
void BotControl::ResetTimeSteal(float value) { timers_.goSteal = value != 0.0f ? value : Roll(botSO_.timeGoSteal); }

// ---------------------------------------------------------------- purchases

void BotControl::SpawnFigure(FigureControl& figure) {
    // A bot already on its way to a figure ignores new ones until goGetFigure_ is cleared, as
    // StopGetFigure does.
    if (goGetFigure_) return;
    const WarehouseControl* own = BaseControl();
    if (own == nullptr || own->BaseData().IsFull()) return;
    const Game01::Scripts::Scriptable::FigureRef& entry = figure.GetData();
    if (entry == nullptr) return;
    const bool wants = botSO_.ChanceToGet(entry->rarity, engine().random());
    // Target and count are kept also when the roll fails; only the flag says "go".
    currentFigTarget_ = engine::MakeHandle(figure);
    goGetFigure_ = wants;
    // Allowance for buying attempts, taken from the rarity's numeric value: a value of 3 starts at
    // 2, a value of 0 at -1. BuyFigure takes one off per call.
    countTakebackFigure_ = static_cast<int>(entry->rarity) - 1;
}

bool BotControl::BuyFigure(bool isBuySteal) {
    // Counted before the checks, so a failed attempt uses up one as well.
    --countTakebackFigure_;
    FigureControl* figure = FigTarget();
    WarehouseControl* own = BaseControl();
    if (figure == nullptr || own == nullptr) return false;
    // The own record's slot is taken first, so a full record takes nothing; the previous
    // owner (the one the figure was walking to, on a buy-steal) loses its slot only then.
    if (!figure->TransferToRecord(own->BaseData(), indexBot_)) return false;
    const Game01::Scripts::Scriptable::FigureRef& entry = figure->GetData();
    // Recorded after the transfer has succeeded, so refused purchases leave no entry; a figure
    // without data is logged under an empty name.
    engine().timeline().Record("bot_buy", {{"bot", indexBot_},
                                           {"figure", entry != nullptr ? entry->name : std::string()},
                                           {"buySteal", isBuySteal}});
    return true;
}

// Clears count, flag and target together, which lets SpawnFigure choose again.
void BotControl::StopGetFigure() {
    countTakebackFigure_ = 0;
    goGetFigure_ = false;
    currentFigTarget_.Reset();
}

// Picks a foreign, unlocked base that holds a figure and stores it as the steal target. On false
// the old target is left as it was and the bot has already been sent to wander, so the calling
// state is no longer the current one.
bool BotControl::GetRandomBaseTarget() {
    const GameControl* game = GameControl::Global.get();
    const WarehouseControl* own = BaseControl();
    std::vector<WarehouseControl*> candidates;
    if (game != nullptr)
        for (const auto& handle : game->GetAllBase())
            if (WarehouseControl* base = handle.get();
                base != nullptr && base != own && base->IsHaveFigure() && !base->IsLocked())
                candidates.push_back(base);
    // Also covers a missing GameControl, since the list is then empty; that is why game can be
    // used unchecked below.
    if (candidates.empty()) {
        timers_.goSteal = kNoStealTargetRetry;
        fsm_.ChangeState<BotLocomotionState>();
        return false;
    }
    ResetTimeSteal(0.0f);
    engine::Random& random = engine().random();
    for (WarehouseControl* base : candidates) {
        if (!game->IsPlayerBaseIndex(base->IDwarehouse())) continue;
        // The player's base is picked outright in chanceStealUser + 1 of 100 rolls.
        if (botSO_.chanceStealUser >= static_cast<float>(random.Range(0, 100))) {
            targetBaseSteal_ = engine::MakeHandle(*base);
            return true;
        }
        // One special roll per call; when it fails, the draw below decides.
        break;
    }
    // The player's base takes part here too. With chanceStealUser 20 and four candidates including
    // it, its share is 0.21 + 0.79 / 4, about 41 percent.
    targetBaseSteal_ = engine::MakeHandle(*candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
    return true;
}

// ---------------------------------------------------------------- the base trigger

void BotControl::SetWareHouseInteract(WarehouseControl& base) { wareHouseInteract_ = engine::MakeHandle(base); }

void BotControl::ReturnToWander() { fsm_.ChangeState<BotLocomotionState>(); }

// ---------------------------------------------------------------- enemies

engine::GameObject* BotControl::FindNearestTarget() const {
    // Triggers are included, so a figure whose collider is a trigger is found as well.
    const std::vector<engine::Collider*> found = engine::PhysicsWorld::Of(engine()).OverlapSphere(
        Position(), detectionRadius, targetLayers, engine::QueryTriggerInteraction::Collide);
    const engine::Collider* own = gameObject().GetComponent<engine::Collider>();
    engine::GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Collider* collider : found) {
        // The sphere is centred on the bot, so its own collider can be among the results and would
        // win at distance 0.
        if (collider == own) continue;
        engine::GameObject& object = collider->gameObject();
        // Measured between object origins, not collider surfaces, so a large object can be found
        // although its origin lies beyond detectionRadius.
        const float distance = engine::Vector3::Distance(Position(), object.transform().position());
        // The first hit is taken without a comparison, so the starting 0 in nearestDistance does
        // no harm. On equal distances the earlier hit stays.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &object;
            nearestDistance = distance;
        }
    }
    return nearest;
}
