#pragma once
// The "Steal" topic as the wander, buy and collect states hear it. Each of those states holds a
// StealWatch, subscribes its handler when entered and removes the same handler when exited. The
// handler is guarded by the bot, so a bot destroyed while subscribed is never called.
//
// The shared check: when a notice names a figure of the bot's own base and the thief is still
// there, the bot chases the thief. A bot that carries a stolen figure itself ignores it and
// goes on home: a carrier never starts a swing.

#include <any>
#include <functional>

#include "game/core/observer.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class StealWatch {
public:
    using Handler = std::function<void(const std::any& payload)>;

    explicit StealWatch(BotControl& control) : control_(control) {}

    // Subscribes `handler` (made once, on the first call) to "Steal".
    void Subscribe(const Handler& handler);
    void Unsubscribe();
    bool subscribed() const { return subscribed_; }

private:
    BotControl& control_;
    Observer::CallBackObserver callback_;
    bool subscribed_ = false;
};

// The shared check. True when it changed the bot to the thief chase.
bool ChaseThiefOfOwnFigure(BotControl& control, const std::any& payload);

}  // namespace Game01::Scripts::BotBehaviour
