#pragma once
// The first-purchase guide: until the profile's first purchase it draws a line from a conveyor
// figure the player can afford to the guide's own object (both ends 0.4 above the ground point).
//
// Once a second it looks for a target when it has none, or when its target has left the belt:
// the first figure of the scene (inactive ones included, in creation order) that rides the belt
// and costs at most the profile's gold. A target is kept while it rides, even when the gold drops
// below its price or a cheaper figure comes along. "FirstBuy" hides the line for good.
//
// The line lives on an object of its own, which must start hidden: once the tutorial is complete
// nothing here shows or hides it any more.
//
//   TutorialBuy& guide = TutorialBuy::AddTo(player);   // a hidden child "GuideLine" with the line

#include <any>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/render/line_renderer.h"
#include "game/core/observer.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Player {

class TutorialBuy final : public engine::Component {
public:
    static constexpr double kCheckSeconds = 1.0;
    // Both ends of the line are raised this far on the world's up axis.
    static constexpr float kLineLift = 0.4f;

    explicit TutorialBuy(engine::GameObject& owner) : engine::Component(owner) {}

    // A guide on `holder`, with its line on a new hidden child of `holder`.
    static TutorialBuy& AddTo(engine::GameObject& holder);

    engine::Handle<Figure::FigureControl> figTarget;
    engine::Handle<engine::LineRenderer> lineRenderer;

    // Handler of "FirstBuy"; the payload is not read.
    void StopBuy(const std::any& payload);
    // Whether the target check is running.
    bool checking() const { return static_cast<bool>(checkTarget_); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CheckTarget();
    void FindTarget();
    bool TargetOnBelt() const;
    void ShowLine(bool shown) const;
    void StopCheck();

    Observer::CallBackObserver firstBuyHandler_;
    engine::RoutineHandle checkTarget_;
};

}  // namespace Game01::Scripts::Player
