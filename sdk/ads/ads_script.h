#pragma once
// How the two scripted advert SDKs answer. JSON shape (every field may be left out; latencies in
// milliseconds of real time; each step may be a list of steps used one per call, the last one
// repeating):
//
//   "mediation": {
//     "initialise": { "latencyMs": 300, "never": false },
//     "units": {                                   by unit identifier; "*" for every other unit
//       "*": {
//         "load": { "latencyMs": 500, "fill": true, "error": "NoFill", "message": "", "network": "AppLovin" },
//         "show": { "latencyMs": 100, "fail": null, "closeAfterMs": 3000, "reward": "BeforeHidden",
//                   "rewardAfterMs": 0, "clickAfterMs": null, "revenueMicros": 12000 }
//       }
//     },
//     "resumeOrder": "ResumeThenHidden"
//   },
//   "admob": {
//     "appOpen":    { "load": { "latencyMs": 800, "fill": true, "errorCode": 3, "message": "No fill.",
//                               "answer": "Ad" },
//                     "show": { "latencyMs": 100, "fail": null, "closeAfterMs": 3000, "paidMicros": 1500,
//                               "currency": "USD", "response": true, "adapter": true } },
//     "bannerView": { "load": { "latencyMs": 400, "fill": true, "errorCode": 3, "message": "No fill." },
//                     "paidMicros": 300, "response": true, "adapter": true },
//     "consent":    { "latencyMs": 300, "error": null, "required": false, "formLatencyMs": 2000,
//                     "formError": null, "personalisedAds": true, "doNotSell": false },
//     "resumeOrder": "ResumeThenHidden"
//   }
//
// "fill": false makes the load fail with "error" (mediation, by name: NoFill, NetworkError,
// NetworkTimeout, NoNetwork, AdLoadFailed, ...) or "errorCode" (the second SDK's number).
// "fail" (a text, or an error name for mediation) makes the show fail with it. "closeAfterMs"
// null leaves the advert on screen until a person closes it. "reward" is BeforeHidden,
// AfterHidden or None; "rewardAfterMs" counts from the display (BeforeHidden) or from the close
// (AfterHidden). "clickAfterMs" clicks the advert that long after its display. "answer" is Ad,
// Error or Neither (a faulty SDK that gives no advert and no error). "response" and "adapter"
// false leave out the response information or its adapter. "resumeOrder" says whether the
// application resumes before (ResumeThenHidden) or after (HiddenThenResume) the advert's close
// callback.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/mediation_sdk.h"
#include "sdk/common/scripted_sequence.h"

namespace sdk {

enum class ResumeOrder : std::uint8_t { ResumeThenHidden, HiddenThenResume };
inline constexpr EnumNames<ResumeOrder, 2> kResumeOrderNames{{
    {ResumeOrder::ResumeThenHidden, "ResumeThenHidden"},
    {ResumeOrder::HiddenThenResume, "HiddenThenResume"},
}};

enum class RewardTiming : std::uint8_t { BeforeHidden, AfterHidden, None };
inline constexpr EnumNames<RewardTiming, 3> kRewardTimingNames{{
    {RewardTiming::BeforeHidden, "BeforeHidden"},
    {RewardTiming::AfterHidden, "AfterHidden"},
    {RewardTiming::None, "None"},
}};

struct MediationInitStep {
    std::int64_t latencyMicros = 300'000;
    bool never = false;
};

struct MediationLoadStep {
    std::int64_t latencyMicros = 500'000;
    bool fill = true;
    MediationErrorCode error = MediationErrorCode::NoFill;
    std::string message;
    std::string network = "AppLovin";
};

// What a full-screen advert on screen does: shared by both SDKs.
struct FullScreenShowStep {
    std::int64_t latencyMicros = 100'000;
    std::optional<std::string> fail;
    std::optional<std::int64_t> closeAfterMicros = 3'000'000;
    RewardTiming reward = RewardTiming::BeforeHidden;
    std::int64_t rewardAfterMicros = 0;
    std::optional<std::int64_t> clickAfterMicros;
    std::int64_t revenueMicros = 12'000;
};

struct MediationUnitScript {
    ScriptedSequence<MediationLoadStep> load;
    ScriptedSequence<FullScreenShowStep> show;
};

struct MediationScript {
    ScriptedSequence<MediationInitStep> initialise;
    // By unit identifier; "*" for every unit without its own.
    std::map<std::string, MediationUnitScript, std::less<>> units;
    ResumeOrder resumeOrder = ResumeOrder::ResumeThenHidden;

    static constexpr const char* kAnyUnit = "*";
    static MediationScript FromJson(const nlohmann::json& script);
};

enum class AppOpenAnswer : std::uint8_t { Ad, Error, Neither };
inline constexpr EnumNames<AppOpenAnswer, 3> kAppOpenAnswerNames{{
    {AppOpenAnswer::Ad, "Ad"},
    {AppOpenAnswer::Error, "Error"},
    {AppOpenAnswer::Neither, "Neither"},
}};

struct AdmobLoadStep {
    std::int64_t latencyMicros = 800'000;
    bool fill = true;
    int errorCode = 3;
    std::string message = "No fill.";
    AppOpenAnswer answer = AppOpenAnswer::Ad;
};

struct AdmobShowStep {
    FullScreenShowStep screen;
    std::int64_t paidMicros = 1'500;
    std::string currency = "USD";
    bool response = true;
    bool adapter = true;
};

struct BannerViewScript {
    ScriptedSequence<AdmobLoadStep> load{AdmobLoadStep{400'000}};
    std::int64_t paidMicros = 300;
    bool response = true;
    bool adapter = true;
};

struct ConsentScript {
    std::int64_t latencyMicros = 300'000;
    std::optional<std::string> error;
    bool required = false;
    std::int64_t formLatencyMicros = 2'000'000;
    std::optional<std::string> formError;
    bool personalisedAds = true;
    bool doNotSell = false;
};

struct AdmobScript {
    ScriptedSequence<AdmobLoadStep> appOpenLoad;
    ScriptedSequence<AdmobShowStep> appOpenShow;
    BannerViewScript bannerView;
    ConsentScript consent;
    ResumeOrder resumeOrder = ResumeOrder::ResumeThenHidden;

    static AdmobScript FromJson(const nlohmann::json& script);
};

}  // namespace sdk
