// The bot's carry: taking a figure off another base, losing it to a hit, completing the steal at
// home; and the hit itself.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/bot_texts.h"
#include "game/gameplay/bots/states/bot_hit_state.h"
#include "game/ui/toast/toast_ui_script.h"

using Game01::Scripts::Figure::FigureControl;
using Game01::Scripts::Figure::FigureState;
using Game01::Scripts::Warehouse::WarehouseControl;
namespace BotMotion = Game01::Scripts::BotBehaviour::BotMotion;

namespace {

// The stand-in shape of a carried figure whose model has no template.
constexpr engine::Vector3 kCarriedBodyScale{0.5f, 0.45f, 0.5f};

}  // namespace

// Both refusals come before any change, so a refused call leaves the bot, the figure and the
// observers as they were. An accepted carry moves in this order: announce the theft, slow the bot,
// remember the figure, raise the carry pose, mark the figure stolen, then show its copy in the
// holder.
void BotControl::OnCarry(FigureControl& figure) {
    if (isCarry_) {
        engine::log::Warning("BotControl '" + gameObject().name() + "': already carries a figure; a second one is refused");
        return;
    }
    // isCarry_ speaks only for this bot. The figure's own state is what stops a second carrier
    // from taking a figure that someone else already holds.
    if (figure.GetFigureState() == FigureState::Stolen) {
        engine::log::Warning("BotControl '" + gameObject().name() + "': that figure is already being carried off");
        return;
    }
    const WarehouseControl* victim = figure.GetWarehouseControl();
    const WarehouseControl* own = BaseControl();
    // Only a theft from the player's base raises the toast; bots robbing each other do so without
    // one.
    if (victim != nullptr && victim->IsPlayerBase() && figure.GetData() != nullptr)
        QuenzoLibs::ToastUI::ToastUIScript::ShowToast(Game01::Scripts::BotBehaviour::StealToastText(
            own != nullptr ? own->NameBot() : std::string(), figure.GetData()->figureName));

    // Sent for every accepted carry, whichever base is robbed, and before the figure is marked
    // stolen.
    const StealNotice notice{engine::MakeHandle(figure).As<engine::Component>(), gameObject().handle()};
    Observer::Instance().Notify(Game01::Scripts::Tool::ObserverKey::Steal, notice);

    // With a tuned speed of 5 the bot carries at 5 * 0.6 = 3, until EndCarry sets 5 again.
    BotMotion::SetSpeed(*this, botSO_.speed * kCarrySpeedFactor);
    figStolen_ = engine::MakeHandle(figure);
    isCarry_ = true;
    // The layer weight decides whether the pose shows: 1 here, and back to 0 in EndCarry.
    if (engine::Animator* animator = Animator()) {
        animator->Play(Game01::Scripts::BotBehaviour::kCarryState, kCarryLayer);
        animator->SetLayerWeight(kCarryLayer, 1.0f);
    }
    figure.Stolen();
    ClearCarryModel();
    ShowCarryModel(figure);
}

// The figure is read first because EndCarry resets figStolen_. If the figure was destroyed on the
// way the pointer is null, and the bot still gets its speed and pose back.
void BotControl::StopCarry() {
    FigureControl* figure = figStolen_.get();
    EndCarry();
    if (figure != nullptr) figure->CancelStolen();
}

void BotControl::StealSuccess() {
    FigureControl* figure = figStolen_.get();
    WarehouseControl* own = BaseControl();
    // A full own record cancels the steal: the figure goes back to its slot, as after a hit.
    if (figure != nullptr && own != nullptr) Game01::Scripts::Warehouse::CompleteSteal(*figure, *own);
    else if (figure != nullptr) figure->CancelStolen();
    // Runs on every path, also when the figure is gone, so the bot cannot stay in the carrying
    // state after reaching home.
    EndCarry();
}

// The bot's half of ending a carry, shared by the lost and the completed steal. It does nothing to
// the figure itself, so a caller must settle the figure's fate through a pointer taken from
// figStolen_ beforehand.
void BotControl::EndCarry() {
    BotMotion::SetSpeed(*this, botSO_.speed);
    isCarry_ = false;
    if (engine::Animator* animator = Animator()) animator->SetLayerWeight(kCarryLayer, 0.0f);
    figStolen_.Reset();
    ClearCarryModel();
}

void BotControl::Hit() {
    if (fsm_.IsCurrentState<Game01::Scripts::BotBehaviour::BotHitState>()) return;
    // The carry ends before the state changes, so the hit state is entered with normal speed set
    // and the carry flag cleared.
    if (isCarry_) StopCarry();
    fsm_.ChangeState<Game01::Scripts::BotBehaviour::BotHitState>();
}

void BotControl::ClearCarryModel() {
    engine::GameObject* holder = parts_.carryObj.get();
    if (holder == nullptr) return;
    // Destroying waits for the end of the frame: hide the old copy at once.
    const std::vector<engine::Transform*> children = holder->transform().children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
        engine().Destroy(child->gameObject());
    }
}

// Expects an emptied holder: OnCarry calls ClearCarryModel first, otherwise two models would show
// together.
void BotControl::ShowCarryModel(const FigureControl& figure) {
    engine::GameObject* holder = parts_.carryObj.get();
    const Game01::Scripts::Scriptable::FigureRef& entry = figure.GetData();
    if (holder == nullptr || entry == nullptr || entry->model.empty()) return;
    if (engine().HasTemplate(entry->model)) {
        if (engine::GameObject* copy = engine().Instantiate(entry->model, &holder->transform())) {
            copy->transform().SetLocalPosition(engine::Vector3::Zero());
            copy->transform().SetLocalRotation(engine::Quaternion::Identity());
        }
        // Once a template exists the plain body is not used, even if Instantiate returned null.
        return;
    }
    // No model template: a small body in the figure's rarity colour shows what is carried.
    engine::GameObject& copy = engine().CreateGameObject(entry->model, &holder->transform());
    copy.transform().SetLocalPosition(engine::Vector3::Zero());
    copy.transform().SetLocalScale(kCarriedBodyScale);
    copy.AddComponent<engine::MeshRenderer>(engine::MeshShape::Capsule,
                                            Game01::Scripts::Figure::ColorOfRarity(figure.colorRarity, entry->rarity));
}
