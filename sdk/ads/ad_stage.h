#pragma once
// What the advert stand-ins have on screen: at most one full-screen advert, and the banner and
// medium-rectangle views with their positions. The desktop program draws it (an overlay with a
// close button); headless, nothing draws it and the scripts close the adverts.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/mediation_sdk.h"

namespace sdk {

struct StagedFullScreen {
    std::string sdkName;  // "mediation" or "admob"
    std::string format;   // "interstitial", "rewarded" or "app_open"
    std::string unit;
    std::int64_t shownAtMicros = 0;
    // When the script closes it; absent when only a person can.
    std::optional<std::int64_t> closesAtMicros;
};

struct StagedView {
    std::string format;  // "banner", "mrec", "admob_banner", "admob_mrec"
    std::string unit;
    AdViewPosition position = AdViewPosition::BottomCenter;
    AdColor background{1.0F, 1.0F, 1.0F, 1.0F};
    bool loaded = false;
    bool visible = false;
};

class AdStage {
public:
    const std::optional<StagedFullScreen>& fullScreen() const { return fullScreen_; }
    // Every view that is loaded and visible, in the order they were first staged.
    std::vector<StagedView> VisibleViews() const;
    const std::map<std::string, StagedView>& views() const { return views_; }

    // The person's close (the overlay's button). False when nothing is on screen.
    bool CloseFullScreen();
    // The person's tap on a visible view: its SDK reports a click. False when none is at `key`.
    bool ClickView(const std::string& key);

    // The consent form of the second SDK while it waits for a person's answer (the desktop
    // program); headless, the script answers it.
    bool consentFormShown() const { return static_cast<bool>(consentAnswer_); }
    // The person's answer: personalised adverts allowed or not. False when no form is up.
    bool AnswerConsentForm(bool personalisedAds);

    // When set, full-screen adverts wait for a person to close them (the desktop program) and
    // the scripts' "closeAfterMs" is not used; so does the consent form.
    void SetClosedByPerson(bool byPerson) { closedByPerson_ = byPerson; }
    bool closedByPerson() const { return closedByPerson_; }

    // --- for the stand-ins ---
    void Present(StagedFullScreen advert, std::function<void()> close);
    void Dismiss();
    void SetView(const std::string& key, StagedView view, std::function<void()> click);
    void RemoveView(const std::string& key);
    void PresentConsentForm(std::function<void(bool personalisedAds)> answer) { consentAnswer_ = std::move(answer); }

private:
    std::optional<StagedFullScreen> fullScreen_;
    std::function<void()> close_;
    std::map<std::string, StagedView> views_;
    std::map<std::string, std::function<void()>> clicks_;
    std::map<std::string, std::uint64_t> stagedOrder_;
    std::uint64_t nextOrder_ = 0;
    bool closedByPerson_ = false;
    std::function<void(bool)> consentAnswer_;
};

}  // namespace sdk
