#pragma once
// The life of one full-screen advert on screen, shared by both advert stand-ins: it goes on the
// stage and pauses the application, reports its display, its scripted click and reward, and
// closes when the script (or, on the desktop, a person) says; then the application resumes and
// the close is reported, in the scripted order. One advert at a time.

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/ads/ad_stage.h"
#include "sdk/ads/ads_script.h"
#include "sdk/common/result_delivery.h"

namespace sdk {

struct FullScreenCallbacks {
    std::function<void()> displayed;
    std::function<void()> clicked;
    // Rewarded adverts only.
    std::function<void()> rewarded;
    std::function<void()> hidden;
};

class FullScreenRunner {
public:
    FullScreenRunner(ResultDelivery& delivery, AdStage& stage) : delivery_(delivery), stage_(stage) {}

    bool onScreen() const { return current_ != 0; }
    // Called on the main loop, when the advert appears.
    void Present(StagedFullScreen advert, const FullScreenShowStep& step, ResumeOrder order,
                 FullScreenCallbacks callbacks);
    // A simulated tap on the advert on screen; false when none is.
    bool Click();

private:
    void Close(std::uint64_t advert);
    void Reward(std::uint64_t advert);

    ResultDelivery& delivery_;
    AdStage& stage_;
    std::uint64_t current_ = 0;
    std::uint64_t next_ = 1;
    FullScreenCallbacks callbacks_;
    FullScreenShowStep step_;
    ResumeOrder order_ = ResumeOrder::ResumeThenHidden;
    bool rewardGiven_ = false;
};

}  // namespace sdk
