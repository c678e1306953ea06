/*
 * Takes one full-screen advert from display to close, driving the stage, the engine's pause state
 * and the caller's callbacks. Present gives the advert a number and queues its click, reward and
 * close; each queued action carries that number and does nothing once current_ has moved on. Close
 * can come from the script's timer or from the stage, and only the first one counts.
 */
#include "sdk/ads/full_screen_runner.h"

#include <utility>

#include "engine/kernel/engine.h"

namespace sdk {

void FullScreenRunner::Present(StagedFullScreen advert, const FullScreenShowStep& step, ResumeOrder order,
                               FullScreenCallbacks callbacks) {
    const std::uint64_t id = next_++;
    current_ = id;
    callbacks_ = std::move(callbacks);
    step_ = step;
    order_ = order;
    rewardGiven_ = false;
    // With no scripted close, or on a stage where a person closes, only the handler given to the
    // stage ends the advert. Otherwise a display at 10000000 with 3000000 to run closes at
    // 13000000.
    const bool scriptCloses = step.closeAfterMicros.has_value() && !stage_.closedByPerson();
    const std::int64_t now = delivery_.nowMicros();
    advert.shownAtMicros = now;
    if (scriptCloses) advert.closesAtMicros = now + *step.closeAfterMicros;
    delivery_.engine().timeline().Record("advert", {{"sdk", advert.sdkName}, {"format", advert.format},
                                                    {"unit", advert.unit}, {"event", "on_screen"}});
    stage_.Present(std::move(advert), [this, id] { Close(id); });
    delivery_.engine().SetApplicationPaused(true);
    if (callbacks_.displayed) callbacks_.displayed();
    // The displayed callback may already have ended this advert, and nothing more must be queued
    // for it then.
    if (current_ != id) return;
    if (step.clickAfterMicros) {
        delivery_.After(*step.clickAfterMicros, [this, id] {
            if (current_ == id && callbacks_.clicked) callbacks_.clicked();
        });
    }
    // A reward timed after the close is not lost: with 5000000 against a close at 3000000, Close
    // gives it at 3000000 and the later timer finds another number.
    if (callbacks_.rewarded && step.reward == RewardTiming::BeforeHidden)
        delivery_.After(step.rewardAfterMicros, [this, id] { Reward(id); });
    if (scriptCloses) delivery_.After(*step.closeAfterMicros, [this, id] { Close(id); });
}

bool FullScreenRunner::Click() {
    if (current_ == 0 || !callbacks_.clicked) return false;
    callbacks_.clicked();
    return true;
}

void FullScreenRunner::Reward(std::uint64_t advert) {
    // Both callers check that the rewarded callback is set before coming here. The flag is raised
    // before the call, so the reward is given once.
    if (advert != current_ || rewardGiven_) return;
    rewardGiven_ = true;
    callbacks_.rewarded();
}

void FullScreenRunner::Close(std::uint64_t advert) {
    if (advert != current_) return;
    // A reward due before the close comes now at the latest.
    if (callbacks_.rewarded && step_.reward == RewardTiming::BeforeHidden) Reward(advert);
    // The state is emptied before the hidden callback runs, so onScreen() is already false inside
    // it and a repeated close returns at the top.
    FullScreenCallbacks callbacks = std::move(callbacks_);
    callbacks_ = {};
    current_ = 0;
    // Copied before Dismiss, because the timeline entry below still needs the advert's names.
    const StagedFullScreen leaving = stage_.fullScreen().value_or(StagedFullScreen{});
    stage_.Dismiss();
    delivery_.engine().timeline().Record("advert", {{"sdk", leaving.sdkName}, {"format", leaving.format},
                                                    {"unit", leaving.unit}, {"event", "off_screen"}});
    engine::Engine& engine = delivery_.engine();
    if (order_ == ResumeOrder::ResumeThenHidden) {
        engine.SetApplicationPaused(false);
        if (callbacks.hidden) callbacks.hidden();
    } else {
        if (callbacks.hidden) callbacks.hidden();
        engine.SetApplicationPaused(false);
    }
    // This reward falls due after the close, when the number no longer matches, so the callback
    // itself moves into the queued action and does not go through Reward.
    if (callbacks.rewarded && step_.reward == RewardTiming::AfterHidden)
        delivery_.After(step_.rewardAfterMicros, [rewarded = std::move(callbacks.rewarded)] { rewarded(); });
}

}  // namespace sdk
