/*
 * Carries preference calls to PreferenceService along two paths. Cash and level use its static
 * integer calls with this class's own keys, while the remaining operations are passed to the
 * object that its Instance() returns. Nothing is cached, checked or combined on the way, so
 * ranges, timing and the order of related calls are up to the caller.
 */
#include "game/core/game_preference.h"

#include "game/core/preference_service.h"

namespace MainGame::Scripts::GameService::Preference {

using Services::PreferenceService;

// Stores an absolute amount, not a change: to add 50 to 100, a caller reads 100 and sets 150.
// Negative values are passed on as they are.
void GamePreference::SetCash(std::int32_t cash) { PreferenceService::SetInt(KeyCash, cash); }
std::int32_t GamePreference::GetCash() const { return PreferenceService::GetInt(KeyCash, 0); }
void GamePreference::SetLevel(std::int32_t level) { PreferenceService::SetInt(KeyLevel, level); }
std::int32_t GamePreference::GetLevel() const { return PreferenceService::GetInt(KeyLevel, 0); }

// Asking does not clear the flag here; the caller ends the first-open state with a separate
// UpdateFirstOpen call.
bool GamePreference::IsFirstOpen() const { return PreferenceService::Instance().IsFirstOpen(); }
void GamePreference::UpdateFirstOpen() { PreferenceService::Instance().UpdateFirstOpen(); }
std::int64_t GamePreference::GetLastTimeShowInters() const {
    return PreferenceService::Instance().GetLastTimeShowInters();
}
// The clock is not read here: the caller supplies the time, in 64-bit Unix seconds.
void GamePreference::SetLastTimeShowInters(std::int64_t unixSeconds) {
    PreferenceService::Instance().SetLastTimeShowInters(unixSeconds);
}
// The count has no setter in this class; it can only be stepped here and read through
// GetCountInterShow.
void GamePreference::IncreaseInterShow() { PreferenceService::Instance().IncreaseInterShow(); }
std::int32_t GamePreference::GetCountInterShow() const { return PreferenceService::Instance().GetCountInterShow(); }
std::int32_t GamePreference::GetLastGameFPS() const { return PreferenceService::Instance().GetLastGameFPS(); }
void GamePreference::SetLastGameFPS(std::int32_t fps) { PreferenceService::Instance().SetLastGameFPS(fps); }
bool GamePreference::IsEnableSound() const { return PreferenceService::Instance().IsEnableSound(); }
void GamePreference::SetEnableSound(bool enabled) { PreferenceService::Instance().SetEnableSound(enabled); }
bool GamePreference::IsEnableMMusic() const { return PreferenceService::Instance().IsEnableMMusic(); }
void GamePreference::SetEnableMMusic(bool enabled) { PreferenceService::Instance().SetEnableMMusic(enabled); }
bool GamePreference::IsEnableVibrate() const { return PreferenceService::Instance().IsEnableVibrate(); }
void GamePreference::SetEnableVibrate(bool enabled) { PreferenceService::Instance().SetEnableVibrate(enabled); }
void GamePreference::SetNeverShowRate(bool never) { PreferenceService::Instance().SetNeverShowRate(never); }
// Independent of the last rate time below: neither call consults the other, so code deciding
// whether to ask for a rating has to combine them itself.
bool GamePreference::IsNeverShowRate() const { return PreferenceService::Instance().IsNeverShowRate(); }
void GamePreference::SetShownNativeRate(bool shown) { PreferenceService::Instance().SetShownNativeRate(shown); }
bool GamePreference::IsShownNativeRate() const { return PreferenceService::Instance().IsShownNativeRate(); }
void GamePreference::SetLastTimeShowRate(std::int64_t unixSeconds) {
    PreferenceService::Instance().SetLastTimeShowRate(unixSeconds);
}
std::int64_t GamePreference::GetLastTimeShowRate() const { return PreferenceService::Instance().GetLastTimeShowRate(); }
bool GamePreference::IsPlayedGame() const { return PreferenceService::Instance().IsPlayedGame(); }
void GamePreference::SetPlayedGame(bool played) { PreferenceService::Instance().SetPlayedGame(played); }

}  // namespace MainGame::Scripts::GameService::Preference
