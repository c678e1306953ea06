/*
 * Plays the AdMob SDK from a script: app-open adverts, banner views and the consent form. A call
 * is recorded at once, takes its scripted step and queues the answer on delivery_, so the game's
 * callbacks run later and not inside the call. Adverts and views reach the SDK through a weak
 * handle that they lock at each use, and they fall silent when it has gone. App-open adverts go on
 * screen through screen_, while banners are placed on the stage directly. The consent calls share
 * consentStatus_, which the update sets, the form completes and CanRequestAds reads.
 */
#include "sdk/ads/scripted_admob_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace sdk {

namespace {
// Codes for errors whose number the script does not give: 0 goes with failed shows and consent
// errors, 2 with loads answered while the engine reports no internet.
constexpr int kInternalError = 0;
constexpr int kNetworkError = 2;

// Builds the response information in two optional layers: without response there is none at all,
// whatever adapter says; without adapter there is an identifier but no loaded adapter.
std::optional<AdmobResponseInfo> ResponseOf(bool response, bool adapter, std::string_view unit) {
    if (!response) return std::nullopt;
    AdmobResponseInfo info{"response-" + std::string(unit), std::nullopt};
    if (adapter) info.loadedAdapter = AdapterResponseInfo{"AdMob Network", "5450213213286189855"};
    return info;
}
}  // namespace

// ---------------------------------------------------------------- app-open adverts

class ScriptedAdmobSdk::ScriptedAppOpenAd final : public AppOpenAd,
                                                  public std::enable_shared_from_this<ScriptedAppOpenAd> {
public:
    ScriptedAppOpenAd(std::weak_ptr<ScriptedAdmobSdk*> sdk, std::string unit, AdmobShowStep step)
        : sdk_(std::move(sdk)), unit_(std::move(unit)), step_(std::move(step)) {}

    // An advert is good for one Show call. A call refused because another advert is on screen uses
    // it up too, as Show sets shown_ in every case once it has the SDK.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !sdk_.expired(); }
    void SetEvents(Events events) override { events_ = std::move(events); }
    std::optional<AdmobResponseInfo> GetResponseInfo() const override {
        return ResponseOf(step_.response, step_.adapter, unit_);
    }
    void Destroy() override {
        // The handle leads to a pointer to the SDK, hence the double step. With the SDK gone there
        // is nothing to record, but the advert is still marked as destroyed.
        if (auto sdk = sdk_.lock()) (*sdk)->recorder_.Record("DestroyAppOpenAd", {{"unit", unit_}});
        destroyed_ = true;
    }

    void Show() override {
        const auto sdkLock = sdk_.lock();
        if (!sdkLock) return;
        ScriptedAdmobSdk& sdk = **sdkLock;
        // Must be read before shown_ is set below, or even the first call would count as a second
        // one.
        const bool usable = CanShowAd();
        sdk.recorder_.Record("ShowAppOpenAd", {{"unit", unit_}, {"usable", usable}});
        shown_ = true;
        const bool busy = sdk.stage_.fullScreen().has_value();
        std::weak_ptr<ScriptedAdmobSdk*> weakSdk = sdk_;
        // The events are read when they fire, so the game may set them after the show call.
        // The advert stays alive until its answers have run, even if the game lets go of it.
        sdk.delivery_.After(usable && !busy ? step_.screen.latencyMicros : 0, [self = shared_from_this(), this,
                                                                              weakSdk, usable, busy] {
            // Locked again because the SDK may have gone during the latency; no event is sent
            // then.
            const auto locked = weakSdk.lock();
            if (!locked) return;
            ScriptedAdmobSdk& s = **locked;
            std::optional<AdmobError> error;
            // The first reason that applies wins: a used or destroyed advert, then a full stage,
            // then the scripted failure. The stage is looked at again because another advert may
            // have come up during the latency, when busy was still false.
            if (!usable) error = AdmobError{kInternalError, "The ad has already been shown or was destroyed."};
            else if (busy || s.stage_.fullScreen()) error = AdmobError{kInternalError, "Another ad is on screen."};
            else if (step_.screen.fail) error = AdmobError{kInternalError, *step_.screen.fail};
            if (error) {
                s.Announce("app_open", "failed_to_show", unit_, {{"error", error->message}});
                if (events_.onFailedToShow) events_.onFailedToShow(*error);
                return;
            }
            FullScreenCallbacks callbacks;
            // Holding self keeps the advert alive for as long as the runner holds its callbacks.
            // The payment follows the display directly, by default 1500 millionths of a dollar.
            callbacks.displayed = [self, this, &s] {
                s.Announce("app_open", "displayed", unit_);
                if (events_.onPaid) events_.onPaid(AdmobAdValue{step_.paidMicros, step_.currency});
            };
            callbacks.hidden = [self, this, &s] {
                s.Announce("app_open", "closed", unit_);
                if (events_.onClosed) events_.onClosed();
            };
            // Present stamps the display time and, if the script closes the advert, the closing
            // time.
            s.screen_.Present({"admob", "app_open", unit_, 0, std::nullopt}, step_.screen, s.script_.resumeOrder,
                              std::move(callbacks));
        });
    }

private:
    std::weak_ptr<ScriptedAdmobSdk*> sdk_;
    std::string unit_;
    AdmobShowStep step_;
    Events events_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// ---------------------------------------------------------------- banner views

class ScriptedAdmobSdk::ScriptedBannerView final : public BannerView,
                                                   public std::enable_shared_from_this<ScriptedBannerView> {
public:
    // The key joins format and unit, for example "admob_banner:home", so a banner and a medium
    // rectangle of the same unit have separate places on the stage. The view begins neither loaded
    // nor visible.
    ScriptedBannerView(std::weak_ptr<ScriptedAdmobSdk*> sdk, std::string unit, BannerViewSize size,
                       AdViewPosition position)
        : sdk_(std::move(sdk)), unit_(std::move(unit)) {
        const char* format = size == BannerViewSize::MediumRectangle ? "admob_mrec" : "admob_banner";
        key_ = std::string(format) + ":" + unit_;
        staged_ = StagedView{format, unit_, position, AdColor{1, 1, 1, 1}, false, false};
    }

    void SetEvents(Events events) override { events_ = std::move(events); }
    std::optional<AdmobResponseInfo> GetResponseInfo() const override {
        const auto sdk = sdk_.lock();
        // Before the first filled load there is no response to tell about, so the scripted answer
        // is held back until then.
        if (!sdk || !staged_.loaded) return std::nullopt;
        const BannerViewScript& script = (*sdk)->script_.bannerView;
        return ResponseOf(script.response, script.adapter, unit_);
    }

    void LoadAd(const AdmobRequest& request) override {
        const auto sdkLock = sdk_.lock();
        if (!sdkLock || destroyed_) return;
        ScriptedAdmobSdk& sdk = **sdkLock;
        nlohmann::json extras = nlohmann::json::object();
        for (const auto& [key, value] : request.extras) extras[key] = value;
        lastExtras_ = request.extras;
        sdk.recorder_.Record("LoadBannerView", {{"unit", unit_}, {"format", staged_.format}, {"extras", extras}});
        // The step is taken at the call and not when the answer comes, so overlapping loads get
        // their steps in call order even if a later one has a shorter latency.
        const AdmobLoadStep step = sdk.script_.bannerView.load.Next();
        // Only a weak reference is queued: a view the game lets go of gets no answer, in contrast
        // to an app-open advert being shown, which is kept alive.
        std::weak_ptr<ScriptedBannerView> weakSelf = shared_from_this();
        sdk.delivery_.After(step.latencyMicros, [weakSelf, step] {
            const auto self = weakSelf.lock();
            if (!self || self->destroyed_) return;
            const auto locked = self->sdk_.lock();
            if (!locked) return;
            ScriptedAdmobSdk& s = **locked;
            // The connection is judged when the answer is due, so a network lost during the
            // latency still fails the load.
            const bool reachable =
                s.delivery_.engine().internetReachability() != engine::NetworkReachability::NotReachable;
            if (!step.fill || !reachable) {
                // No network outranks the script: a step with error code 3 is answered with 2
                // while the internet is not reachable.
                const AdmobError error = reachable ? AdmobError{step.errorCode, step.message}
                                                   : AdmobError{kNetworkError, "Network error."};
                s.Announce(self->staged_.format, "load_failed", self->unit_, {{"error", error.code}});
                if (self->events_.onLoadFailed) self->events_.onLoadFailed(error);
                // Nothing staged has changed, so a view filled by an earlier load stays loaded and
                // keeps its visibility.
                return;
            }
            self->staged_.loaded = true;
            self->staged_.visible = !self->hiddenByCall_;  // a loaded view shows itself unless hidden
            self->Restage(s);
            s.Announce(self->staged_.format, "loaded", self->unit_);
            if (self->events_.onLoaded) self->events_.onLoaded();
            // Each filled load pays once, straight after onLoaded, whether or not the view is
            // hidden.
            if (self->events_.onPaid) self->events_.onPaid(AdmobAdValue{s.script_.bannerView.paidMicros, "USD"});
        });
    }

    void Show() override {
        // Kept apart from staged_.visible, which is also false before the first load. After Hide
        // and then a load the view stays hidden; with a load alone it appears.
        hiddenByCall_ = false;
        SetVisible(true, "ShowBannerView");
    }
    void Hide() override {
        hiddenByCall_ = true;
        SetVisible(false, "HideBannerView");
    }
    void Destroy() override {
        const auto sdk = sdk_.lock();
        if (sdk) {
            (*sdk)->recorder_.Record("DestroyBannerView", {{"unit", unit_}});
            (*sdk)->stage_.RemoveView(key_);
        }
        // Set even when the SDK has gone. From here on loads, visibility changes, clicks and
        // answers still queued are ignored.
        destroyed_ = true;
    }

    // Accepts a click only on a loaded and visible view. True means that the click was queued;
    // onClicked comes later, and not at all if the view is destroyed or released first.
    bool Click() {
        const auto sdk = sdk_.lock();
        if (!sdk || destroyed_ || !staged_.loaded || !staged_.visible) return false;
        std::weak_ptr<ScriptedBannerView> weakSelf = shared_from_this();
        (*sdk)->delivery_.After(0, [weakSelf] {
            const auto self = weakSelf.lock();
            // The view may be gone as well as the SDK, so the SDK's handle is reached only through
            // a view that could be locked.
            const auto locked = self ? self->sdk_.lock() : nullptr;
            if (!self || !locked || self->destroyed_) return;
            (*locked)->Announce(self->staged_.format, "clicked", self->unit_);
            if (self->events_.onClicked) self->events_.onClicked();
        });
        return true;
    }

    const std::string& unit() const { return unit_; }
    bool destroyed() const { return destroyed_; }
    const std::map<std::string, std::string, std::less<>>& lastExtras() const { return lastExtras_; }

private:
    void SetVisible(bool visible, const char* call) {
        const auto sdk = sdk_.lock();
        // A Show or Hide on a destroyed view is not recorded. One made before the first load is,
        // and the stage then gets the view with loaded still false.
        if (!sdk || destroyed_) return;
        (*sdk)->recorder_.Record(call, {{"unit", unit_}, {"format", staged_.format}});
        staged_.visible = visible;
        Restage(**sdk);
    }
    void Restage(ScriptedAdmobSdk& sdk) {
        // The stage's click handler holds the view weakly, so being on the stage does not keep
        // alive a view that the game has released.
        std::weak_ptr<ScriptedBannerView> weakSelf = shared_from_this();
        sdk.stage_.SetView(key_, staged_, [weakSelf] {
            if (const auto self = weakSelf.lock()) self->Click();
        });
    }

    std::weak_ptr<ScriptedAdmobSdk*> sdk_;
    std::string unit_;
    std::string key_;
    StagedView staged_;
    Events events_;
    std::map<std::string, std::string, std::less<>> lastExtras_;
    bool destroyed_ = false;
    bool hiddenByCall_ = false;
};

// ---------------------------------------------------------------- the SDK

ScriptedAdmobSdk::ScriptedAdmobSdk(engine::Engine& engine, AdStage& stage, AdmobScript script)
    : delivery_(engine), stage_(stage), script_(std::move(script)), screen_(delivery_, stage) {}

ScriptedAdmobSdk::~ScriptedAdmobSdk() = default;

// Puts one advert event on the engine's timeline. The four common keys are written last, so an
// extra field with one of these names would be replaced; the consent calls pass an empty unit.
void ScriptedAdmobSdk::Announce(std::string_view format, std::string_view event, std::string_view unit,
                                nlohmann::json extra) const {
    extra["sdk"] = "admob";
    extra["format"] = format;
    extra["event"] = event;
    extra["unit"] = unit;
    delivery_.engine().timeline().Record("advert", std::move(extra));
}

// Answers with an advert, an error or neither, so the completion must allow for both being empty.
void ScriptedAdmobSdk::LoadAppOpenAd(std::string_view unit, const AdmobRequest& request, AppOpenCompletion done) {
    recorder_.Record("LoadAppOpenAd", {{"unit", unit}, {"extras", request.extras.size()}});
    const AdmobLoadStep step = script_.appOpenLoad.Next();
    delivery_.After(step.latencyMicros, [this, step, unit = std::string(unit), done = std::move(done)] {
        const bool reachable =
            delivery_.engine().internetReachability() != engine::NetworkReachability::NotReachable;
        // A step without fill is an error even if the script names another answer.
        AppOpenAnswer answer = step.fill ? step.answer : AppOpenAnswer::Error;
        // Only a would-be advert turns into an error without a network; Neither stays, so that
        // case can be played offline too.
        if (!reachable && answer == AppOpenAnswer::Ad) answer = AppOpenAnswer::Error;
        std::shared_ptr<ScriptedAppOpenAd> ad;
        std::optional<AdmobError> error;
        if (answer == AppOpenAnswer::Ad) {
            // The show step is drawn for each advert that loads, not for each Show call. An advert
            // loaded but left unshown has used its step, and the next one gets the following step.
            ad = std::make_shared<ScriptedAppOpenAd>(self_, unit, script_.appOpenShow.Next());
            Announce("app_open", "loaded", unit);
        } else if (answer == AppOpenAnswer::Error) {
            error = reachable ? AdmobError{step.errorCode, step.message} : AdmobError{kNetworkError, "Network error."};
            Announce("app_open", "load_failed", unit, {{"error", error->code}});
        } else {
            Announce("app_open", "load_answered_nothing", unit);
        }
        if (done) done(ad, error);
    });
}

std::shared_ptr<BannerView> ScriptedAdmobSdk::CreateBannerView(std::string_view unit, BannerViewSize size,
                                                               AdViewPosition position) {
    recorder_.Record("CreateBannerView",
                     {{"unit", unit},
                      {"size", size == BannerViewSize::MediumRectangle ? "MediumRectangle" : "AnchoredAdaptiveFullWidth"},
                      {"position", NameIn(kAdViewPositionNames, position)}});
    auto view = std::make_shared<ScriptedBannerView>(self_, std::string(unit), size, position);
    // The list does not own the views: the game's pointer decides how long a view lives, and an
    // entry whose view has gone is skipped by the searches below.
    views_.push_back(view);
    return view;
}

// Stops at the first live view of the unit and returns its result, so if that one is hidden the
// answer is false and later views of the same unit are not tried.
bool ScriptedAdmobSdk::ClickBannerView(std::string_view unit) {
    for (const auto& weak : views_)
        if (const auto view = weak.lock(); view && !view->destroyed() && view->unit() == unit) return view->Click();
    return false;
}

int ScriptedAdmobSdk::liveBannerViews() const {
    // A view counts while someone still holds it and Destroy has not been called; either one ends
    // it.
    return static_cast<int>(std::count_if(views_.begin(), views_.end(), [](const auto& weak) {
        const auto view = weak.lock();
        return view && !view->destroyed();
    }));
}

// ---------------------------------------------------------------- consent

void ScriptedAdmobSdk::RequestConsentInfoUpdate(ConsentCallback done) {
    recorder_.Record("RequestConsentInfoUpdate");
    const ConsentScript& script = script_.consent;
    delivery_.After(script.latencyMicros, [this, done = std::move(done)] {
        const ConsentScript& s = script_.consent;
        std::optional<AdmobError> error;
        // An error leaves the status as it was, so consent obtained earlier still counts.
        if (s.error) {
            error = AdmobError{kInternalError, *s.error};
        } else if (consentStatus_ != ConsentStatus::Obtained) {
            // Reached only while consent is not yet obtained; an answered form is not asked for
            // again by a later update.
            consentStatus_ = s.required ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
        Announce("consent", "info_updated", "", {{"status", NameIn(kConsentStatusNames, consentStatus_)}});
        if (done) done(error);
    });
}

void ScriptedAdmobSdk::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
    // Fixed at the call. Before an update has set the status to Required there is no form to show,
    // and the completion comes without an error.
    const bool required = consentStatus_ == ConsentStatus::Required;
    recorder_.Record("LoadAndShowConsentFormIfRequired", {{"required", required}});
    // A scripted form error takes the timed path below even where a person would answer, since the
    // form must then fail instead of appearing.
    if (required && stage_.closedByPerson() && !script_.consent.formError) {
        // A person answers the form on the stage; the answer comes back on the main loop.
        stage_.PresentConsentForm([this, done = std::move(done)](bool personalisedAds) {
            delivery_.After(0, [this, personalisedAds, done] {
                consentStatus_ = ConsentStatus::Obtained;
                // The person decides only about personalised adverts; the do-not-sell flag still
                // comes from the script.
                answer_ = ConsentAnswer{personalisedAds, script_.consent.doNotSell};
                Announce("consent", "answered", "", {{"personalisedAds", personalisedAds}, {"doNotSell", answer_.doNotSell}});
                if (done) done(std::nullopt);
            });
        });
        return;
    }
    // With no form due there is nothing to wait for, but the completion still goes through the
    // queue, with a latency of 0.
    const std::int64_t latency = required ? script_.consent.formLatencyMicros : 0;
    delivery_.After(latency, [this, required, done = std::move(done)] {
        const ConsentScript& s = script_.consent;
        std::optional<AdmobError> error;
        if (required && s.formError) {
            // The status stays Required after a failed form, so CanRequestAds still says no and a
            // later call tries the form again.
            error = AdmobError{kInternalError, *s.formError};
        } else if (required) {
            consentStatus_ = ConsentStatus::Obtained;
            answer_ = ConsentAnswer{s.personalisedAds, s.doNotSell};
            Announce("consent", "answered", "", {{"personalisedAds", s.personalisedAds}, {"doNotSell", s.doNotSell}});
        }
        if (done) done(error);
    });
}

bool ScriptedAdmobSdk::CanRequestAds() const {
    // Required is not enough: adverts wait until the form has been answered, or an update has
    // found that none is needed.
    return consentStatus_ == ConsentStatus::NotRequired || consentStatus_ == ConsentStatus::Obtained;
}

}  // namespace sdk
