/*
 * Carries out the rating dialog's two answers and decides when to ask, with all its state in the
 * preferences, so the decision needs no dialog object.
 */
#include "game/template/dialogs/rate_me_dialog.h"

#include "game/core/preference_service.h"
#include "game/core/tool_utils.h"
#include "game/services/analytics/in_app_review_service.h"

namespace MainGame::UI::Dialog {

namespace {
Services::PreferenceService Preferences() { return Services::PreferenceService::Instance(); }
}  // namespace

void RateMeDialog::NeveShowRate() {
    Preferences().SetNeverShowRate(true);
    HideScreen();
}

void RateMeDialog::RateNow() {
    Preferences().SetNeverShowRate(true);
    // Without a review service no store page opens, but the mark is already set and the dialog
    // still closes.
    if (auto* review = Services::RatingService::InAppReviewService::instance.get()) review->OpenStoreReview();
    HideScreen();
}

bool RateMeDialog::IsNeededShowRate() {
    Services::PreferenceService preferences = Preferences();
    if (preferences.IsNeverShowRate()) return false;
    const std::int64_t now = Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds();
    // An age of 259200 seconds is still a no, 259201 a yes. A clock set back before the stamp
    // gives a negative age, also a no.
    if (now - preferences.GetLastTimeShowRate() <= RatePeriod) return false;
    // The stamp marks the yes, not the showing, so a caller that gets a yes and shows nothing
    // still waits three days.
    preferences.SetLastTimeShowRate(now);
    return true;
}

}  // namespace MainGame::UI::Dialog
