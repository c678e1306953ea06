#pragma once
// The template's advert on return to the application. Each return, while no rewarded,
// interstitial or app-open advert is showing and no rating is in progress, shows one when the
// remote switch "resume_ads" is on: the app-open advert when "show_open_ads_resume" is on,
// otherwise the interstitial path. A return from the store page (a rating in progress) shows
// nothing and clears the rating.
//
// Interstitial path, when the game was played, a resume interstitial is ready and the network is
// reachable: 0.5 s of real time later (a newer return restarts the wait), unless a banner was
// just tapped, the banner and medium rectangle hide, the loading screen opens, and 0.6 s later the
// advert is shown at time scale 1. When it ends the loading screen hides, the banners come back
// on the next frame and the time scale is put back.
//
// Two things are checked beyond the bare sequence: just before the advert is asked for, an
// advert that came on screen meanwhile or the suppress flag (which this request then uses up)
// makes the sequence end at once, as the advert's end would; and the return that our own advert
// causes when it closes starts nothing.

#include <optional>

#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "game/core/game_preference.h"

namespace MainGame::Controllers {

class ResumeManager final : public engine::Component {
public:
    static constexpr double kCheckDelaySeconds = 0.5;
    static constexpr double kLoadingSeconds = 0.6;

    explicit ResumeManager(engine::GameObject& owner) : engine::Component(owner) {}

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // What a return to the application runs.
    void OnResume();
    // The banner and, when one was showing, the medium rectangle again after `delay` seconds of
    // game time; a newer call replaces a waiting one.
    void ShowAdsBannerAndMrec(float delay);

    bool isCheckRunning() const;
    // Our advert was asked for and its return has not come yet.
    bool ownAdvertPending() const { return ownAdvertPending_; }
    float oldTimeScale() const { return _oldTimeScale; }

private:
    void ShowInterstitialPath();
    engine::Routine CheckDelayShowResumeInter();
    engine::Routine DelayShowBannerAndMrec(float delay);
    void ShowOwnAdvert(bool interstitial);
    void OnOwnAdvertEnded(bool interstitial);
    static bool AdvertShowing();

    Scripts::GameService::Preference::GamePreference _gamePreference;
    bool _isMrecShowing = false;
    float _oldTimeScale = 1.0f;
    engine::RoutineHandle _threadCheckDelayShowResumeInter;
    engine::RoutineHandle _threadDelayShowBannerAndMrec;
    bool ownAdvertPending_ = false;
    bool pausedSinceShow_ = false;
};

}  // namespace MainGame::Controllers
