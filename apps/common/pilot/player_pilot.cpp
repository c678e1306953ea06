#include "apps/common/pilot/player_pilot.h"

#include <algorithm>

#include "apps/common/pilot/pilot_steering.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/navigation_module.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_module.h"
#include "game/character/controls/mobile_joystick.h"
#include "game/character/core/input_message_names.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/player/core/player_custom_control.h"
#include "game/ui/hud/hud_press_button.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"

namespace apps::pilot {

namespace {

using Game01::Scripts::Figure::FigureState;
using Game01::Scripts::UI::InGame::InGameUI;

// How far from the mesh the player's feet and a goal may be and still be planned from or to.
constexpr float kMeshSearch = 3.0f;
// A belt figure is led by how far it rides while the player closes in at about this speed.
constexpr float kChaseSpeed = 5.0f;

std::string FormatSeconds(float seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

FigureState ExpectedState(TargetKind kind) {
    return kind == TargetKind::Conveyor ? FigureState::Conveyor : FigureState::InWarehouse;
}

}  // namespace

PlayerPilot::PlayerPilot(engine::GameObject& owner) : engine::Component(owner), world_(owner.engine()) {}

PlayerPilot& PlayerPilot::Of(engine::Engine& engine) {
    if (PlayerPilot* pilot = engine.FindObjectOfType<PlayerPilot>()) return *pilot;
    return engine.CreateGameObject(kObjectName).AddComponent<PlayerPilot>();
}

void PlayerPilot::Enqueue(PilotStep step) { queue_.push_back(std::move(step)); }

void PlayerPilot::SetAutoplay(bool enabled) {
    autoplay_ = enabled;
    if (enabled) return;
    std::erase_if(queue_, [](const PilotStep& step) { return step.plan != 0; });
    if (current_ && current_->plan != 0) {
        Record("failed", "autoplay was switched off");
        current_.reset();
        Stand();
    }
}

void PlayerPilot::Update() {
    if (!current_) {
        if (queue_.empty() && autoplay_) PlanAutoplay();
        if (queue_.empty()) {
            Stand();
            return;
        }
        StartNext();
        if (!current_) return;
    }
    elapsed_ += engine().time().deltaTime();
    Outcome outcome = Outcome::Running;
    std::string reason;
    switch (current_->kind) {
        case StepKind::Walk: outcome = RunWalk(); break;
        case StepKind::Interact: outcome = RunInteract(); break;
        case StepKind::Wait: outcome = elapsed_ >= current_->seconds ? Outcome::Done : Outcome::Running; break;
    }
    if (outcome == Outcome::Running && current_->kind != StepKind::Wait && elapsed_ >= current_->seconds) {
        outcome = Outcome::Failed;
        reason = "timed out after " + FormatSeconds(current_->seconds) + " s" +
                 (waitingFor_.empty() ? std::string() : ": " + waitingFor_);
    }
    if (outcome == Outcome::Failed && reason.empty()) reason = waitingFor_;
    if (outcome != Outcome::Running) Finish(outcome, reason);
}

void PlayerPilot::StartNext() {
    current_ = std::move(queue_.front());
    queue_.pop_front();
    elapsed_ = 0.0f;
    figure_ = {};
    fixedGoal_.reset();
    path_.clear();
    corner_ = 0;
    sinceReplan_ = kReplanSeconds;  // plan at once
    pressedFrame_ = -1;
    waitingFor_.clear();
    stuckFor_ = 0.0f;
    sideStepLeft_ = 0.0f;
    if (const engine::GameObject* player = world_.Player()) progressMark_ = player->transform().position();
    Record("started");
}

void PlayerPilot::Finish(Outcome outcome, const std::string& reason) {
    if (current_->kind == StepKind::Walk) Stand();
    if (outcome == Outcome::Done) {
        Record("done");
    } else {
        // A scenario's step failing is a fault of the run; autoplay's own plans meet a changing
        // game (a bot took the figure, a base locked) and simply plan again.
        const std::string line = "Pilot: " + current_->Name() +
                                 (current_->kind == StepKind::Walk ? " " + current_->target.Describe() : std::string()) +
                                 " failed: " + reason;
        if (current_->plan != 0) engine::log::Warning(line);
        else engine::log::Error(line);
        Record("failed", reason);
        // The rest of a failed plan no longer makes sense; autoplay plans again.
        if (const int plan = current_->plan; plan != 0)
            std::erase_if(queue_, [plan](const PilotStep& step) { return step.plan == plan; });
    }
    current_.reset();
}

void PlayerPilot::Record(const char* event, const std::string& reason) const {
    nlohmann::json fields{{"step", current_->Name()},
                          {"target", current_->kind == StepKind::Walk ? current_->target.Describe() : std::string()},
                          {"event", event}};
    if (!reason.empty()) fields["reason"] = reason;
    engine().timeline().Record("pilot", std::move(fields));
}

// --- autoplay ---

void PlayerPilot::PlanAutoplay() {
    const engine::GameObject* player = world_.Player();
    const int plan = nextPlan_++;
    if (player == nullptr) {
        Enqueue(PilotStep::Wait(kIdleSeconds, plan));
        return;
    }
    const AutoplayChoice choice = ChooseAutoplay(world_.Autoplay(player->transform().position()));
    const auto walk = [&](TargetKind kind, int slot = -1) {
        PilotTarget target;
        target.kind = kind;
        target.slot = slot;
        Enqueue(PilotStep::Walk(target, kAutoplayWalkTimeout, plan));
    };
    const auto press = [&] { Enqueue(PilotStep::Interact(kAutoplayInteractTimeout, plan)); };
    switch (choice.goal) {
        case AutoplayGoal::CarryHome: walk(TargetKind::Home); break;
        case AutoplayGoal::Buy:
            walk(TargetKind::Conveyor);
            press();
            break;
        case AutoplayGoal::Sell:
            walk(TargetKind::OwnFigure, choice.slot);
            press();
            break;
        // Collecting and locking happen on entering a trigger: step back out, so the next visit
        // enters again.
        case AutoplayGoal::Collect:
            walk(TargetKind::OwnSlot, choice.slot);
            walk(TargetKind::Home);
            break;
        case AutoplayGoal::Lock:
            walk(TargetKind::OwnLock);
            walk(TargetKind::Home);
            break;
        case AutoplayGoal::Steal:
            walk(TargetKind::RivalFigure);
            press();
            walk(TargetKind::Home);
            break;
        case AutoplayGoal::Idle: Enqueue(PilotStep::Wait(kIdleSeconds, plan)); break;
    }
}

// --- walking ---

bool PlayerPilot::ResolveWalk(std::string& reason) {
    const engine::GameObject* player = world_.Player();
    const PilotTarget& target = current_->target;
    const engine::Vector3 from = player != nullptr ? player->transform().position() : engine::Vector3::Zero();
    WarehouseControl* own = world_.OwnBase();
    FigureControl* figure = nullptr;
    switch (target.kind) {
        case TargetKind::Conveyor:
            figure = world_.BeltPick(from);
            if (figure == nullptr) reason = "no figure on the belt that the player can afford and reach";
            break;
        case TargetKind::OwnFigure:
            figure = world_.OwnFigure(target.slot);
            if (figure == nullptr) reason = "no figure is seated in own slot " + std::to_string(target.slot);
            break;
        case TargetKind::RivalFigure:
            figure = world_.RivalFigure(from, target.base, target.slot);
            if (figure == nullptr) reason = "no figure to steal there";
            break;
        case TargetKind::OwnSlot:
            if (const auto position = world_.OwnSlotPosition(target.slot)) fixedGoal_ = *position;
            else reason = "the own base has no slot " + std::to_string(target.slot);
            break;
        case TargetKind::OwnLock:
        case TargetKind::Home:
            if (own == nullptr) reason = "the player has no base";
            else fixedGoal_ = target.kind == TargetKind::OwnLock ? own->LockPosition() : own->CollectPos();
            break;
        case TargetKind::Point: fixedGoal_ = target.point; break;
    }
    if (figure != nullptr) figure_ = engine::MakeHandle(figure);
    return figure != nullptr || fixedGoal_.has_value();
}

std::optional<engine::Vector3> PlayerPilot::GoalPosition(std::string& reason) const {
    if (fixedGoal_) return fixedGoal_;
    const FigureControl* figure = figure_.get();
    if (figure == nullptr || figure->GetFigureState() != ExpectedState(current_->target.kind)) {
        reason = "the figure is gone or no longer there";
        return std::nullopt;
    }
    // A rival base that locks while the player is on the way keeps its door shut for a minute:
    // another figure is picked, unless the scenario named this one.
    const PilotTarget& target = current_->target;
    const auto* base = figure->GetWarehouseControl();
    if (target.kind == TargetKind::RivalFigure && target.base < 0 && target.slot < 0 && base != nullptr &&
        base->IsLocked()) {
        reason = "its base locked";
        return std::nullopt;
    }
    engine::Vector3 position = figure->transform().position();
    if (current_->target.kind == TargetKind::Conveyor) {
        // Head for where the figure will be, not where it is.
        const engine::GameObject* player = world_.Player();
        const float distance = player != nullptr ? FlatDistance(player->transform().position(), position) : 0.0f;
        const float lead = std::min(distance / kChaseSpeed * Game01::Scripts::Figure::kFigureAgentSpeed,
                                    FlatDistance(position, figure->gate2()));
        position = position + figure->transform().forward() * lead;
    }
    return position;
}

bool PlayerPilot::Arrived(engine::Vector3 goal) const {
    const engine::GameObject* player = world_.Player();
    const PlayerCustomControl* control = world_.Control();
    if (player == nullptr || control == nullptr) return false;
    const engine::Vector3 at = player->transform().position();
    switch (current_->target.kind) {
        case TargetKind::Conveyor:
        case TargetKind::OwnFigure:
        case TargetKind::RivalFigure: {
            // Arrived once the game prompts this very figure: the interact button now uses it.
            const FigureControl* figure = figure_.get();
            const auto* interactor = figure != nullptr ? figure->interactor() : nullptr;
            return interactor != nullptr &&
                   control->Nearest() == static_cast<const Game01::Scripts::Mechanic::Interact::IInteractable*>(interactor);
        }
        case TargetKind::Home: return control->InWarehouse() && FlatDistance(at, goal) < kHomeArrive;
        default: return FlatDistance(at, goal) < kPadArrive;
    }
}

PlayerPilot::Outcome PlayerPilot::RunWalk() {
    // A target that is not there (yet) is looked for again every frame until the step's time
    // is up: the figure may still be walking home, the belt may bring an affordable one.
    if (world_.Player() == nullptr) {
        waitingFor_ = "the player does not exist yet";
        return Outcome::Running;
    }
    if (!figure_ && !fixedGoal_ && !ResolveWalk(waitingFor_)) {
        // An autoplay plan chose that seated figure a moment ago: gone now (sold, stolen), the
        // plan is stale, and autoplay chooses again rather than waiting for it.
        if (current_->plan != 0 && current_->target.kind == TargetKind::OwnFigure) return Outcome::Failed;
        Stand();
        return Outcome::Running;
    }
    const std::optional<engine::Vector3> goal = GoalPosition(waitingFor_);
    if (!goal) {
        figure_ = {};  // pick again next frame
        Stand();
        return Outcome::Running;
    }
    waitingFor_.clear();
    if (Arrived(*goal)) return Outcome::Done;
    SteerTowards(*goal);
    return Outcome::Running;
}

void PlayerPilot::SteerTowards(engine::Vector3 goal) {
    const engine::Vector3 at = world_.Player()->transform().position();
    sinceReplan_ += engine().time().deltaTime();
    if (sinceReplan_ >= kReplanSeconds || FlatDistance(goal, plannedGoal_) > kReplanDistance) {
        sinceReplan_ = 0.0f;
        plannedGoal_ = goal;
        path_.clear();
        corner_ = 1;
        const engine::NavigationModule& navigation = engine::NavigationModule::Of(engine());
        const engine::NavMesh* mesh = navigation.navMesh();
        const engine::NavAreaMask areas = world_.WalkableAreas();
        const engine::NavMeshHit start = navigation.SamplePosition(at, kMeshSearch);
        const engine::NavMeshHit end = navigation.SamplePosition(goal, kMeshSearch, areas);
        if (mesh != nullptr && start.found && end.found) {
            engine::NavQueryFilter filter;
            filter.areaMask = areas;
            const engine::NavPath path = mesh->FindPath(start.position, end.position, filter);
            if (path.status != engine::NavPathStatus::Invalid) path_ = path.corners;
        }
    }
    while (corner_ < path_.size() && FlatDistance(at, path_[corner_]) < kCornerReach) ++corner_;
    // Past the last corner (or without a path) the goal itself: a moving figure, a trigger's centre.
    const engine::Vector3 towards = corner_ < path_.size() ? path_[corner_] : goal;
    engine::Vector3 heading = towards - at;

    // Held against a wall corner or a character: side-step for a moment, then plan again.
    const float dt = engine().time().deltaTime();
    if (sideStepLeft_ > 0.0f) {
        sideStepLeft_ -= dt;
        heading = sideStepLeftward_ ? engine::Vector3{-heading.z, 0.0f, heading.x} : engine::Vector3{heading.z, 0.0f, -heading.x};
        if (sideStepLeft_ <= 0.0f) sinceReplan_ = kReplanSeconds;
    } else {
        stuckFor_ += dt;
        if (FlatDistance(at, progressMark_) > kStuckDistance) {
            progressMark_ = at;
            stuckFor_ = 0.0f;
        } else if (stuckFor_ >= kStuckSeconds) {
            stuckFor_ = 0.0f;
            sideStepLeft_ = kSideStepSeconds;
            sideStepLeftward_ = !sideStepLeftward_;
        }
    }
    Send(StickFor(heading, camera_.Right(engine()), camera_.FlatForward(engine())));
}

void PlayerPilot::Stand() {
    if (standing_) return;
    Send(engine::Vector2::Zero());
    standing_ = true;
}

void PlayerPilot::Send(engine::Vector2 stick) {
    engine::GameObject* player = world_.Player();
    if (player == nullptr) return;
    lastStick_ = stick;
    standing_ = stick == engine::Vector2::Zero();
    // The stick sends its value to the player every frame, so a message of our own would only
    // win while the stick happens to come earlier in the frame than the player's controller (not
    // after a rebirth, when the HUD outlives the scene): hold a finger on the stick instead.
    engine::PointerEventData finger;
    finger.pointerId = kPointerId;
    if (Vellotrix::Mobile::MobileJoystick* held = fingerOn_.get(); held != nullptr && held != MoveStick()) {
        held->OnPointerUp(finger);
        fingerOn_ = {};
    }
    if (Vellotrix::Mobile::MobileJoystick* moveStick = MoveStick()) {
        finger.position = moveStick->ScreenPointFor(stick);
        if (standing_) {
            if (fingerOn_) moveStick->OnPointerUp(finger);
            fingerOn_ = {};
        } else if (fingerOn_) {
            moveStick->OnDrag(finger);
        } else {
            moveStick->OnPointerDown(finger);
            fingerOn_ = engine::MakeHandle(*moveStick);
        }
        return;
    }
    // No stick shows (a screen covers the HUD): the stick's value goes to the player as it would.
    player->SendMessage(Vellotrix::Controller::InputMessages::kMove, stick);
}

void PlayerPilot::OnDestroy() {
    if (Vellotrix::Mobile::MobileJoystick* held = fingerOn_.get()) {
        engine::PointerEventData finger;
        finger.pointerId = kPointerId;
        held->OnPointerUp(finger);
    }
    fingerOn_ = {};
}

Vellotrix::Mobile::MobileJoystick* PlayerPilot::MoveStick() {
    InGameUI* hud = Hud();
    if (hud == nullptr) return nullptr;
    engine::Transform* stick = hud->transform().Find(Game01::Scripts::UI::InGame::HudPaths::kMoveStick);
    if (stick == nullptr || !stick->gameObject().activeInHierarchy()) return nullptr;
    auto* joystick = stick->gameObject().GetComponent<Vellotrix::Mobile::MobileJoystick>();
    return joystick != nullptr && joystick->enabled() ? joystick : nullptr;
}

// --- pressing ---

PlayerPilot::Outcome PlayerPilot::RunInteract() {
    // The press reaches the game in the next frame's input step; done once that frame has run.
    if (pressedFrame_ >= 0) return engine().time().frameCount() > pressedFrame_ ? Outcome::Done : Outcome::Running;
    if (PressInteract()) pressedFrame_ = engine().time().frameCount();
    else waitingFor_ = "the game prompts nothing to use";
    return Outcome::Running;
}

InGameUI* PlayerPilot::Hud() {
    if (InGameUI* hud = hud_.get()) return hud;
    auto* registry = Game01::Scripts::UI::MasterUI::Global.get();
    if (registry == nullptr) return nullptr;
    hud_ = engine::MakeHandle(registry->Get<InGameUI>());
    return hud_.get();
}

bool PlayerPilot::PressInteract() {
    const InGameUI* hud = Hud();
    const engine::Image* button = hud != nullptr ? hud->buttonInteract.get() : nullptr;
    // The button shows only while the game prompts something; until then there is nothing to press.
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return false;
    engine::GameObject& object = button->gameObject();
    if (engine::UiModule* ui = engine().GetModule<engine::UiModule>()) {
        // A tap at the button's centre, dispatched like a finger's in the next input step.
        const engine::Vector2 centre = engine::GeometryOf(object, ui->settings().screenSize).screenRect().center();
        ui->PointerDown(kPointerId, centre);
        ui->PointerUp(kPointerId, centre);
        return true;
    }
    // Without the UI's pointer input (headless runs) the button gets the press its touch
    // handler would have delivered.
    auto* press = object.GetComponent<Game01::Scripts::UI::InGame::HudPressButton>();
    if (press == nullptr) {
        engine::log::Error("Pilot: the HUD's interact button has no press handler");
        return false;
    }
    engine::PointerEventData event;
    event.pointerId = kPointerId;
    press->OnPointerDown(event);
    return true;
}

}  // namespace apps::pilot
