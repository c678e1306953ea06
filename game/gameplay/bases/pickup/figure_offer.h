#pragma once
// A pickup in the world that shows one figure's model. Walking into it opens the figure offer for
// that figure; a rewarded advert watched to the end seats the figure in the player's base and
// removes the pickup. A full base says so and opens nothing.

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/physics/collider.h"
#include "game/data/figure_so.h"

namespace Game01::Scripts::Figure {

class FigureOffer final : public engine::Component {
public:
    explicit FigureOffer(engine::GameObject& owner) : engine::Component(owner) {}

    Scriptable::FigureRef figureSO;
    // Holds the shown model; the pickup's own object when none is given.
    engine::Handle<engine::GameObject> modelParent;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // What entering does once the collider is known to be the player's.
    void Offer();
};

}  // namespace Game01::Scripts::Figure
