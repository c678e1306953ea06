/*
 * Plays an advert SDK from a script. A request is journalled, draws its step from the script, and
 * hands its outcome to delivery_, whose callback updates state, announces the event on the
 * timeline and then calls the game's listener. Full-screen adverts pass from loading_ to ready_
 * and are taken out by Show, which leaves the time on screen to screen_. Banner and rectangle
 * views live in views_, and Restage passes their state to the stage after a change. Loads judge
 * initialisation at the call but the network at delivery.
 */
#include "sdk/ads/scripted_mediation_sdk.h"

#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace sdk {

namespace {

// The lower-case names serve the journal, the timeline and the stage; the upper-case ones from
// FormatText go into the MediationAdInfo that listeners receive.
const char* StageFormat(FullScreenFormat format) {
    return format == FullScreenFormat::Interstitial ? "interstitial" : "rewarded";
}
const char* FormatText(FullScreenFormat format) { return format == FullScreenFormat::Interstitial ? "INTER" : "REWARDED"; }
const char* StageFormat(AdViewFormat format) { return format == AdViewFormat::Banner ? "banner" : "mrec"; }
const char* FormatText(AdViewFormat format) { return format == AdViewFormat::Banner ? "BANNER" : "MREC"; }

bool Reachable(const engine::Engine& engine) {
    return engine.internetReachability() != engine::NetworkReachability::NotReachable;
}

// A scripted show failure names an error code, or is a message of the generic display failure.
MediationErrorInfo DisplayError(const std::string& fail) {
    // The scripted text is tried as an error name first. Either way it stays the message, so a
    // text that matches no name still reaches the listener, under AdDisplayFailed.
    if (auto code = ParseIn(kMediationErrorNames, fail)) return {*code, fail};
    return {MediationErrorCode::AdDisplayFailed, fail};
}

// viewExtras returns a reference, so its answer for an unknown view must be an object that
// outlives the call.
const std::map<std::string, std::string> kNoExtras;

// Why a load ends without an advert: the SDK was not started when asked, the network is down
// now, or the script says no fill; nothing when it fills.
std::optional<MediationErrorInfo> LoadFailure(const MediationLoadStep& step, bool initialisedAtCall,
                                              const engine::Engine& engine) {
    // The order decides which error wins: an uninitialised SDK hides a missing network, and both
    // hide a scripted no-fill. The network is read when this runs, which is at the end of the
    // latency.
    if (!initialisedAtCall) return MediationErrorInfo{MediationErrorCode::Unspecified, "the SDK is not initialised"};
    if (!Reachable(engine)) return MediationErrorInfo{MediationErrorCode::NoNetwork, "the network is unreachable"};
    if (!step.fill) return MediationErrorInfo{step.error, step.message};
    return std::nullopt;
}

}  // namespace

// screen_ is built from delivery_, so delivery_ must stay declared before it in the class.
ScriptedMediationSdk::ScriptedMediationSdk(engine::Engine& engine, AdStage& stage, MediationScript script)
    : delivery_(engine), stage_(stage), script_(std::move(script)), screen_(delivery_, stage) {}

// The format prefix keeps a banner and a rectangle of the same unit apart, both in views_ and on
// the stage.
std::string ScriptedMediationSdk::ViewKey(AdViewFormat format, std::string_view unit) {
    return std::string(StageFormat(format)) + ":" + std::string(unit);
}

// Returns a reference so that Next() acts on the stored sequence and not on a copy. Units without
// an entry of their own share the kAnyUnit entry, so loads of two unlisted units draw from one
// sequence. That entry is created with defaults if the script has none.
MediationUnitScript& ScriptedMediationSdk::UnitScript(std::string_view unit) {
    if (auto found = script_.units.find(unit); found != script_.units.end()) return found->second;
    return script_.units[MediationScript::kAnyUnit];
}

void ScriptedMediationSdk::Announce(std::string_view format, std::string_view event, std::string_view unit,
                                    nlohmann::json extra) const {
    // The four common fields are written last, so an extra field of the same name would be
    // overwritten.
    extra["sdk"] = "mediation";
    extra["format"] = format;
    extra["event"] = event;
    extra["unit"] = unit;
    delivery_.engine().timeline().Record("advert", std::move(extra));
}

// ---------------------------------------------------------------- start-up

void ScriptedMediationSdk::SetHasUserConsent(bool consent) {
    recorder_.Record("SetHasUserConsent", {{"consent", consent}});
    // The choice is kept for userConsent() only; loads and shows here do not depend on it. The
    // optional tells "never set" from false.
    consent_ = consent;
}

void ScriptedMediationSdk::SetDoNotSell(bool doNotSell) {
    recorder_.Record("SetDoNotSell", {{"doNotSell", doNotSell}});
    doNotSell_ = doNotSell;
}

void ScriptedMediationSdk::InitializeSdk(std::function<void()> onInitialised) {
    recorder_.Record("InitializeSdk");
    const MediationInitStep step = script_.initialise.Next();
    // A repeated call is warned about but not refused: it has already drawn a step and still runs
    // its own callback.
    if (initialised_ || initialising_) engine::log::Warning("mediation: initialised more than once");
    // A step that never answers returns before initialising_ is set, so a later call raises no
    // warning on its account and can still complete the start.
    if (step.never) return;
    initialising_ = true;
    delivery_.After(step.latencyMicros, [this, done = std::move(onInitialised)] {
        // The state changes before done runs, so a load issued from inside the callback already
        // counts as initialised.
        initialised_ = true;
        initialising_ = false;
        Announce("sdk", "initialised", "");
        if (done) done();
    });
}

// ---------------------------------------------------------------- full-screen adverts

void ScriptedMediationSdk::SetListener(FullScreenFormat format, FullScreenAdListener listener) {
    fullScreenListeners_[format] = std::move(listener);
}

// An advert still loading is not ready; the key enters ready_ only when a load fills.
bool ScriptedMediationSdk::IsReady(FullScreenFormat format, std::string_view unit) const {
    return ready_.contains(std::pair(format, std::string(unit)));
}

void ScriptedMediationSdk::Load(FullScreenFormat format, std::string_view unit) {
    const auto key = std::pair(format, std::string(unit));
    // A second load of the same format and unit is journalled with this flag and then dropped. It
    // draws no step and gets no answer of its own; the listener hears once, from the first load.
    const bool alreadyLoading = loading_.contains(key);
    recorder_.Record("Load", {{"format", StageFormat(format)}, {"unit", unit}, {"alreadyLoading", alreadyLoading}});
    if (alreadyLoading) return;
    loading_.insert(key);
    // Captured now, so a load made too early fails even if initialisation finishes before its
    // answer is due.
    const bool initialisedAtCall = initialised_;
    // A load the SDK refuses does not use up the unit's script.
    const MediationLoadStep step = initialisedAtCall ? UnitScript(unit).load.Next() : MediationLoadStep{0};
    delivery_.After(step.latencyMicros, [this, key, step, initialisedAtCall, format] {
        // Cleared before the listener is called, so a listener may call Load again from
        // onLoadFailed without being taken for a duplicate.
        loading_.erase(key);
        // Looked up at delivery, so the listener set last gets the answer. With none set, the map
        // yields an empty one and the checks below skip it.
        const FullScreenAdListener& listener = fullScreenListeners_[format];
        const std::optional<MediationErrorInfo> failure = LoadFailure(step, initialisedAtCall, delivery_.engine());
        if (!failure) {
            ready_.insert(key);
            // Remembered for Show, which names this network in the advert's info.
            readyNetworks_[key.second] = step.network;
            Announce(StageFormat(format), "loaded", key.second, {{"network", step.network}});
            // Nothing has been shown yet, so revenue and show number are both zero.
            if (listener.onLoaded) listener.onLoaded(key.second, {key.second, step.network, FormatText(format), 0.0, 0});
        } else {
            Announce(StageFormat(format), "load_failed", key.second, {{"error", MediationErrorName(failure->code)}});
            if (listener.onLoadFailed) listener.onLoadFailed(key.second, *failure);
        }
    });
}

std::uint64_t ScriptedMediationSdk::Show(FullScreenFormat format, std::string_view unit) {
    // Each call takes a number, including one that ends in a display failure, so the returned
    // value identifies the call.
    const std::uint64_t number = ++showCount_;
    const auto key = std::pair(format, std::string(unit));
    // The erase both tests and consumes the advert. It is used up even when the stage is busy or
    // the scripted show fails, so another show needs another load.
    const bool ready = ready_.erase(key) > 0;
    const bool busy = stage_.fullScreen().has_value();
    recorder_.Record("Show", {{"format", StageFormat(format)}, {"unit", unit}, {"ready", ready}, {"number", number}});
    // A refused show leaves the unit's show script untouched and carries a default step.
    const FullScreenShowStep step = ready && !busy ? UnitScript(unit).show.Next() : FullScreenShowStep{};
    const std::string network = readyNetworks_.contains(key.second) ? readyNetworks_[key.second] : "AppLovin";
    // The script counts revenue in millionths: 2500 micros becomes 0.0025 here.
    const MediationAdInfo info{key.second, network, FormatText(format),
                               static_cast<double>(step.revenueMicros) / 1'000'000.0, number};
    delivery_.After(ready && !busy ? step.latencyMicros : 0, [this, format, info, step, ready, busy] {
        const FullScreenAdListener& listener = fullScreenListeners_[format];
        std::optional<MediationErrorInfo> error;
        // Not being ready is reported ahead of a busy stage. The stage is looked at again because
        // another advert may have come on screen during the latency; the scripted failure counts
        // only after both checks.
        if (!ready) error = MediationErrorInfo{MediationErrorCode::FullscreenAdNotReady, "no advert is ready"};
        else if (busy || stage_.fullScreen()) error = MediationErrorInfo{MediationErrorCode::FullscreenAdAlreadyShowing, "another advert is on screen"};
        else if (step.fail) error = DisplayError(*step.fail);
        if (error) {
            Announce(StageFormat(format), "display_failed", info.adUnitIdentifier,
                     {{"error", MediationErrorName(error->code)}});
            if (listener.onDisplayFailed) listener.onDisplayFailed(info.adUnitIdentifier, *error, info);
            return;
        }
        // Each callback finds the listener when it fires, so a listener replaced while the advert
        // is on screen receives the remaining events.
        FullScreenCallbacks callbacks;
        callbacks.displayed = [this, format, info] {
            const FullScreenAdListener& l = fullScreenListeners_[format];
            Announce(StageFormat(format), "displayed", info.adUnitIdentifier, {{"network", info.networkName}});
            if (l.onDisplayed) l.onDisplayed(info.adUnitIdentifier, info);
            // Revenue follows the display report at once, with the same info and show number.
            if (l.onRevenuePaid) l.onRevenuePaid(info.adUnitIdentifier, info);
        };
        callbacks.clicked = [this, format, info] {
            Announce(StageFormat(format), "clicked", info.adUnitIdentifier);
            if (const auto& l = fullScreenListeners_[format]; l.onClicked) l.onClicked(info.adUnitIdentifier, info);
        };
        // For an interstitial, or a step without a reward, the callback stays empty and no reward
        // is announced.
        if (format == FullScreenFormat::Rewarded && step.reward != RewardTiming::None) {
            callbacks.rewarded = [this, format, info] {
                Announce(StageFormat(format), "reward_received", info.adUnitIdentifier);
                if (const auto& l = fullScreenListeners_[format]; l.onRewardReceived)
                    l.onRewardReceived(info.adUnitIdentifier, {"coins", 1}, info);
            };
        }
        callbacks.hidden = [this, format, info] {
            Announce(StageFormat(format), "hidden", info.adUnitIdentifier);
            if (const auto& l = fullScreenListeners_[format]; l.onHidden) l.onHidden(info.adUnitIdentifier, info);
        };
        // From here the runner drives the advert by its step and calls back. resumeOrder is read
        // at this moment, so a script set during the latency already applies.
        screen_.Present({"mediation", StageFormat(format), info.adUnitIdentifier, 0, std::nullopt}, step,
                        script_.resumeOrder, std::move(callbacks));
    });
    return number;
}

// ---------------------------------------------------------------- banners and medium rectangles

void ScriptedMediationSdk::SetListener(AdViewFormat format, AdViewListener listener) {
    viewListeners_[format] = std::move(listener);
}

// Warns and returns null for a view that was never created, so callers must check the result. The
// pointer leads into views_, so changes through it are stored.
ScriptedMediationSdk::View* ScriptedMediationSdk::FindView(AdViewFormat format, std::string_view unit) {
    const auto found = views_.find(ViewKey(format, unit));
    if (found == views_.end()) {
        engine::log::Warning("mediation: no " + std::string(StageFormat(format)) + " was created for unit '" +
                             std::string(unit) + "'");
        return nullptr;
    }
    return &found->second;
}

// Hands the view's current state to the stage under its key. A missing view is passed over
// quietly, since callers that use FindView have already had its warning. The tap callback owns a
// copy of the unit, because the string_view may not outlive this call.
void ScriptedMediationSdk::Restage(AdViewFormat format, std::string_view unit) {
    const std::string key = ViewKey(format, unit);
    const auto found = views_.find(key);
    if (found == views_.end()) return;
    stage_.SetView(key, found->second.staged, [this, format, unit = std::string(unit)] { ClickAdView(format, unit); });
}

void ScriptedMediationSdk::CreateAdView(AdViewFormat format, std::string_view unit, AdViewPosition position) {
    recorder_.Record("CreateAdView", {{"format", StageFormat(format)}, {"unit", unit},
                                      {"position", NameIn(kAdViewPositionNames, position)}});
    View view;
    // A new view starts fully transparent, not loaded and hidden, so it needs both a load and a
    // show before it can be tapped.
    view.staged = StagedView{StageFormat(format), std::string(unit), position, AdColor{0, 0, 0, 0}, false, false};
    // A view created again drops the old one and the answers still due for it.
    auto& slot = views_[ViewKey(format, unit)];
    // A first creation gives generation 1, a second gives 2. A load started under 1 then finds 2
    // at delivery and is dropped without a callback. The extras are replaced along with the rest
    // of the view.
    view.generation = slot.generation + 1;
    slot = std::move(view);
    Restage(format, unit);
}

void ScriptedMediationSdk::SetAdViewExtraParameter(AdViewFormat format, std::string_view unit, std::string_view key,
                                                   std::string_view value) {
    recorder_.Record("SetAdViewExtraParameter",
                     {{"format", StageFormat(format)}, {"unit", unit}, {"key", key}, {"value", value}});
    // Extras are not part of the staged state, so no restage is needed.
    if (View* view = FindView(format, unit)) view->extras[std::string(key)] = std::string(value);
}

void ScriptedMediationSdk::SetAdViewBackgroundColor(AdViewFormat format, std::string_view unit, const AdColor& color) {
    recorder_.Record("SetAdViewBackgroundColor", {{"format", StageFormat(format)}, {"unit", unit},
                                                  {"color", {color.r, color.g, color.b, color.a}}});
    if (View* view = FindView(format, unit)) view->staged.background = color;
    Restage(format, unit);
}

// Unlike full-screen loads, repeated loads of a view are not merged: each draws a step and gets
// its own answer as long as the view is not created again.
void ScriptedMediationSdk::LoadAdView(AdViewFormat format, std::string_view unit) {
    recorder_.Record("LoadAdView", {{"format", StageFormat(format)}, {"unit", unit}});
    View* view = FindView(format, unit);
    if (view == nullptr) return;
    const bool initialisedAtCall = initialised_;
    const MediationLoadStep step = initialisedAtCall ? UnitScript(unit).load.Next() : MediationLoadStep{0};
    const std::uint64_t generation = view->generation;
    delivery_.After(step.latencyMicros, [this, format, unit = std::string(unit), step, generation, initialisedAtCall] {
        const auto found = views_.find(ViewKey(format, unit));
        if (found == views_.end() || found->second.generation != generation) return;
        const AdViewListener& listener = viewListeners_[format];
        const MediationAdInfo info{unit, step.network, FormatText(format), 0.0004, 0};
        // A failed load leaves the loaded flag as it was, so a view filled earlier stays loaded.
        if (const auto failure = LoadFailure(step, initialisedAtCall, delivery_.engine())) {
            Announce(StageFormat(format), "load_failed", unit, {{"error", MediationErrorName(failure->code)}});
            if (listener.onLoadFailed) listener.onLoadFailed(unit, *failure);
            return;
        }
        // The stage is brought up to date before the listener runs, so code called from onLoaded
        // finds the view already loaded there.
        found->second.staged.loaded = true;
        Restage(format, unit);
        Announce(StageFormat(format), "loaded", unit, {{"network", step.network}});
        if (listener.onLoaded) listener.onLoaded(unit, info);
        if (listener.onRevenuePaid) listener.onRevenuePaid(unit, info);
    });
}

void ScriptedMediationSdk::ShowAdView(AdViewFormat format, std::string_view unit) {
    recorder_.Record("ShowAdView", {{"format", StageFormat(format)}, {"unit", unit}});
    // Showing does not require a finished load; the flag waits until the advert arrives.
    if (View* view = FindView(format, unit)) view->staged.visible = true;
    Restage(format, unit);
}

void ScriptedMediationSdk::HideAdView(AdViewFormat format, std::string_view unit) {
    recorder_.Record("HideAdView", {{"format", StageFormat(format)}, {"unit", unit}});
    if (View* view = FindView(format, unit)) view->staged.visible = false;
    Restage(format, unit);
}

void ScriptedMediationSdk::UpdateAdViewPosition(AdViewFormat format, std::string_view unit, AdViewPosition position) {
    recorder_.Record("UpdateAdViewPosition", {{"format", StageFormat(format)}, {"unit", unit},
                                              {"position", NameIn(kAdViewPositionNames, position)}});
    if (View* view = FindView(format, unit)) view->staged.position = position;
    Restage(format, unit);
}

bool ScriptedMediationSdk::ClickAdView(AdViewFormat format, std::string_view unit) {
    const auto found = views_.find(ViewKey(format, unit));
    // A refused tap leaves no journal entry and no warning, and the caller learns of it from the
    // false result.
    if (found == views_.end() || !found->second.staged.loaded || !found->second.staged.visible) return false;
    recorder_.Record("ClickAdView", {{"format", StageFormat(format)}, {"unit", unit}});
    const MediationAdInfo info{std::string(unit), "AppLovin", FormatText(format), 0.0, 0};
    delivery_.After(0, [this, format, info] {
        Announce(StageFormat(format), "clicked", info.adUnitIdentifier);
        // The result says that the tap was accepted; the listener hears of it through this
        // delivery.
        if (const auto& l = viewListeners_[format]; l.onClicked) l.onClicked(info.adUnitIdentifier, info);
    });
    return true;
}

const std::map<std::string, std::string>& ScriptedMediationSdk::viewExtras(AdViewFormat format,
                                                                          std::string_view unit) const {
    // Searches directly instead of through FindView, which is not const and would log a warning.
    const auto found = views_.find(ViewKey(format, unit));
    return found == views_.end() ? kNoExtras : found->second.extras;
}

}  // namespace sdk
