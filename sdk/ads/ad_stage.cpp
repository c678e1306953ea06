#include "sdk/ads/ad_stage.h"

#include <algorithm>
#include <utility>

namespace sdk {

std::vector<StagedView> AdStage::VisibleViews() const {
    std::vector<std::pair<std::uint64_t, const StagedView*>> ordered;
    // at() finds every key, since SetView numbers a key before storing its view and RemoveView
    // leaves the number.
    for (const auto& [key, view] : views_)
        if (view.loaded && view.visible) ordered.emplace_back(stagedOrder_.at(key), &view);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StagedView> visible;
    for (const auto& entry : ordered) visible.push_back(*entry.second);
    return visible;
}

bool AdStage::CloseFullScreen() {
    if (!fullScreen_ || !close_) return false;
    // The stand-in dismisses the advert from inside its close.
    std::function<void()> close = close_;
    // Runs the copy because Dismiss empties close_, which would destroy the callable during its
    // own call.
    close();
    return true;
}

bool AdStage::ClickView(const std::string& key) {
    const auto view = views_.find(key);
    if (view == views_.end() || !view->second.loaded || !view->second.visible) return false;
    const auto click = clicks_.find(key);
    if (click == clicks_.end() || !click->second) return false;
    std::function<void()> run = click->second;
    run();
    return true;
}

bool AdStage::AnswerConsentForm(bool personalisedAds) {
    if (!consentAnswer_) return false;
    std::function<void(bool)> answer = std::move(consentAnswer_);
    // A moved-from function may still hold a target; clearing it before the call also lets the
    // answer present another form.
    consentAnswer_ = nullptr;
    answer(personalisedAds);
    return true;
}

void AdStage::Present(StagedFullScreen advert, std::function<void()> close) {
    fullScreen_ = std::move(advert);
    close_ = std::move(close);
}

void AdStage::Dismiss() {
    fullScreen_.reset();
    close_ = nullptr;
}

void AdStage::SetView(const std::string& key, StagedView view, std::function<void()> click) {
    // A key keeps its first number through updates and removal: "b" staged before "a" stays ahead
    // of it.
    if (!stagedOrder_.contains(key)) stagedOrder_[key] = nextOrder_++;
    views_[key] = std::move(view);
    clicks_[key] = std::move(click);
}

void AdStage::RemoveView(const std::string& key) {
    views_.erase(key);
    clicks_.erase(key);
}

}  // namespace sdk
