#pragma once
// A scripted player for headless runs and long soaks. It drives the real player character only
// the way a person does: it steers with the HUD's move stick, a finger held on it and dragged to
// the stick value that walks the character (as seen through the main camera) along a path on the
// navigation mesh, and it uses things by pressing the HUD's interact button. Buying, selling, collecting, locking and stealing all
// happen because the game sees the player walk into a trigger or press that button.
//
// It works a queue of steps (scenario actions append them); each runs until done or until its
// time is up, when an error line is logged and the next one starts. With autoplay on, an empty
// queue is refilled from ChooseAutoplay, one small plan at a time, so the loop never stops.
// Every step writes "pilot" lines to the timeline: started, then done or failed.
//
//   PlayerPilot& pilot = PlayerPilot::Of(engine);   // the scene's pilot, made when first asked for
//   pilot.Enqueue(PilotStep::Walk(target));
//   pilot.Enqueue(PilotStep::Interact());
//   pilot.SetAutoplay(true);

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/pilot/pilot_step.h"
#include "apps/common/pilot/pilot_world.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/character/core/main_camera.h"

namespace Game01::Scripts::UI::InGame {
class InGameUI;
}
namespace Vellotrix::Mobile {
class MobileJoystick;
}

namespace apps::pilot {

class PlayerPilot final : public engine::Component {
public:
    static constexpr const char* kObjectName = "Pilot";
    // The pointer the pilot's presses use, apart from a real finger or mouse.
    static constexpr int kPointerId = 9;
    // Arrival distances (horizontal): inside a slot's or pad's trigger, at the collect point.
    static constexpr float kPadArrive = 0.5f;
    static constexpr float kHomeArrive = 1.0f;
    // The path is planned again this often, and whenever the goal has moved this far.
    static constexpr float kReplanSeconds = 0.5f;
    static constexpr float kReplanDistance = 1.0f;
    // A path corner this close counts as passed.
    static constexpr float kCornerReach = 0.35f;
    // Less headway than this over kStuckSeconds means the player is held up; it then side-steps
    // (left and right by turns) for kSideStepSeconds.
    static constexpr float kStuckDistance = 0.15f;
    static constexpr float kStuckSeconds = 0.75f;
    static constexpr float kSideStepSeconds = 0.5f;
    // Autoplay plans use these timeouts; an idle autoplay looks again after kIdleSeconds.
    static constexpr float kAutoplayWalkTimeout = 30.0f;
    static constexpr float kAutoplayInteractTimeout = 3.0f;
    static constexpr float kIdleSeconds = 1.0f;

    explicit PlayerPilot(engine::GameObject& owner);

    // The active scene's pilot; created on an object of its own when there is none.
    static PlayerPilot& Of(engine::Engine& engine);

    void Enqueue(PilotStep step);
    // Off drops the steps autoplay planned (the running one too); the scenario's stay.
    void SetAutoplay(bool enabled);
    bool autoplay() const { return autoplay_; }

    std::size_t pending() const { return queue_.size() + (current_ ? 1 : 0); }
    const PilotStep* current() const { return current_ ? &*current_ : nullptr; }
    // The stick value sent in the last frame (zero while standing).
    engine::Vector2 lastStick() const { return lastStick_; }

    void Update() override;
    // Lifts the finger off the stick, which outlives the scene (a rebirth reloads it).
    void OnDestroy() override;

private:
    enum class Outcome { Running, Done, Failed };

    void StartNext();
    void Finish(Outcome outcome, const std::string& reason);
    void PlanAutoplay();

    Outcome RunWalk();
    Outcome RunInteract();
    // Picks the figure or the point a walk goes to; false with `reason` when there is none.
    bool ResolveWalk(std::string& reason);
    // The point to head for this frame; nothing, with `reason`, when the target is gone.
    std::optional<engine::Vector3> GoalPosition(std::string& reason) const;
    bool Arrived(engine::Vector3 goal) const;
    void SteerTowards(engine::Vector3 goal);
    void Stand();
    void Send(engine::Vector2 stick);
    // The HUD's move stick while it shows; null when there is none to put a finger on.
    Vellotrix::Mobile::MobileJoystick* MoveStick();
    bool PressInteract();
    Game01::Scripts::UI::InGame::InGameUI* Hud();
    void Record(const char* event, const std::string& reason = {}) const;

    PilotWorld world_;
    Vellotrix::Components::MainCamera camera_;
    std::deque<PilotStep> queue_;
    std::optional<PilotStep> current_;
    bool autoplay_ = false;
    int nextPlan_ = 1;

    // --- the running step ---
    float elapsed_ = 0.0f;
    engine::Handle<FigureControl> figure_;
    std::optional<engine::Vector3> fixedGoal_;
    std::vector<engine::Vector3> path_;
    std::size_t corner_ = 0;
    float sinceReplan_ = 0.0f;
    engine::Vector3 plannedGoal_;
    std::int64_t pressedFrame_ = -1;
    engine::Vector3 progressMark_;
    float stuckFor_ = 0.0f;
    float sideStepLeft_ = 0.0f;
    bool sideStepLeftward_ = false;
    // Why the step cannot go on yet; the failure says it when the time is up.
    std::string waitingFor_;

    engine::Vector2 lastStick_;
    bool standing_ = true;
    // The finger the pilot keeps on the HUD's move stick while it walks.
    engine::Handle<Vellotrix::Mobile::MobileJoystick> fingerOn_;
    engine::Handle<Game01::Scripts::UI::InGame::InGameUI> hud_;
};

}  // namespace apps::pilot
