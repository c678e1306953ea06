/*
 * Each typed accessor comes down to one integer or one text entry in the running engine's
 * key-value store, looked up afresh on every call. Flags pass through GetBool and SetBool to the
 * integer pair, while times pass through GetLong and SetLong, which carry them as decimal text. A
 * write changes the store first and then hands the same value to the timeline; reads are not
 * recorded. Apart from the counter's increment, the named methods only bind a key to a default or
 * to the value being written.
 */
#include "game/core/preference_service.h"

#include <charconv>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/storage/key_value_store.h"

namespace MainGame::Services {

namespace {

using engine::log::Quoted;

// The running engine's store, or nullptr with an error line naming what was asked.
engine::KeyValueStore* Store(std::string_view key, std::string_view doing) {
    // Asked for on every call, so the pointer follows whichever engine runs now; callers use it at
    // once and do not keep it.
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        engine::log::Error("PreferenceService: no engine is running, so " + std::string(doing) + " " + Quoted(key) +
                           " uses its default");
        return nullptr;
    }
    return &running->store();
}

// The value arrives in its stored form: a number from SetInt, 1 or 0 for a flag, decimal text from
// SetLong. Nothing is added while the timeline is not recording.
void RecordWrite(std::string_view key, const nlohmann::json& value) {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr || !running->timeline().recording()) return;
    running->timeline().Record("preference", {{"key", std::string(key)}, {"value", value}});
}

}  // namespace

// The default is an integer because it passes through GetInt before the comparison: 1 makes an
// absent flag true, 0 makes it false. A stored 2 reads as false whatever the default.
bool PreferenceService::GetBool(std::string_view key, std::int32_t defaultValue) {
    return GetInt(key, defaultValue) == 1;
}

void PreferenceService::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::int32_t PreferenceService::GetInt(std::string_view key, std::int32_t defaultValue) {
    const engine::KeyValueStore* store = Store(key, "reading");
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

void PreferenceService::SetInt(std::string_view key, std::int32_t value) {
    engine::KeyValueStore* store = Store(key, "writing");
    if (store == nullptr) return;
    store->SetInt(key, value);
    RecordWrite(key, value);
}

std::int64_t PreferenceService::GetLong(std::string_view key, std::int64_t defaultValue) {
    const engine::KeyValueStore* store = Store(key, "reading");
    if (store == nullptr) return defaultValue;
    // The default travels as text too, so an absent entry with default 0 comes back as "0" and
    // parses like a stored value, without a warning.
    const std::string text = store->GetString(key, std::to_string(defaultValue));
    // Strict decimal: an optional minus sign and digits, nothing around them, within 64 bits.
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop check catches trailing characters: "12x" parses as 12 but stops at the x, so the
    // default is returned. A number beyond 64 bits sets the error instead.
    if (text.empty() || error != std::errc() || stop != end) {
        engine::log::Warning("PreferenceService: " + Quoted(key) + " holds " + Quoted(text) +
                             ", which is not a decimal whole number; it reads as " + std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

void PreferenceService::SetLong(std::string_view key, std::int64_t value) {
    engine::KeyValueStore* store = Store(key, "writing");
    if (store == nullptr) return;
    // Text, because SetInt holds only 32 bits; the same string goes to the store and the timeline.
    const std::string text = std::to_string(value);
    store->SetString(key, text);
    RecordWrite(key, text);
}

bool PreferenceService::IsFirstOpen() const { return GetBool(KeyIsFirstOpen, 1); }
// Stores 0, so the default of 1 in IsFirstOpen no longer applies.
void PreferenceService::UpdateFirstOpen() { SetBool(KeyIsFirstOpen, false); }

// 0 is the start of unix time, so with nothing stored the last advert appears to lie far in the
// past.
std::int64_t PreferenceService::GetLastTimeShowInters() const { return GetLong(KeyLastTimeInters, 0); }
void PreferenceService::SetLastTimeShowInters(std::int64_t unixSeconds) { SetLong(KeyLastTimeInters, unixSeconds); }

void PreferenceService::IncreaseInterShow() {
    // With no engine the read gives 0 and the write is dropped, so the call counts nothing and
    // logs two error lines.
    const std::int32_t count = GetInt(KeyCountInters, 0);
    // A count at the top of its range stays there rather than turning negative.
    SetInt(KeyCountInters, count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count);
}
std::int32_t PreferenceService::GetCountInterShow() const { return GetInt(KeyCountInters, 0); }

std::int32_t PreferenceService::GetLastGameFPS() const { return GetInt(KeyLastGameFPS, 60); }
void PreferenceService::SetLastGameFPS(std::int32_t fps) { SetInt(KeyLastGameFPS, fps); }

// Sound, music and vibration all default to 1, so they are on until a setter stores 0.
bool PreferenceService::IsEnableSound() const { return GetBool(KeySound, 1); }
void PreferenceService::SetEnableSound(bool enabled) { SetBool(KeySound, enabled); }

bool PreferenceService::IsEnableMMusic() const { return GetBool(KeyMusic, 1); }
void PreferenceService::SetEnableMMusic(bool enabled) { SetBool(KeyMusic, enabled); }

bool PreferenceService::IsEnableVibrate() const { return GetBool(KeyVibrate, 1); }
void PreferenceService::SetEnableVibrate(bool enabled) { SetBool(KeyVibrate, enabled); }

void PreferenceService::SetNeverShowRate(bool never) { SetBool(KeyNeverShowRate, never); }
// The rating flags and the played flag default to 0, so an absent entry means it has not happened
// yet.
bool PreferenceService::IsNeverShowRate() const { return GetBool(KeyNeverShowRate, 0); }

void PreferenceService::SetShownNativeRate(bool shown) { SetBool(KeyShownNativeRate, shown); }
bool PreferenceService::IsShownNativeRate() const { return GetBool(KeyShownNativeRate, 0); }

void PreferenceService::SetLastTimeShowRate(std::int64_t unixSeconds) { SetLong(KeyLastTimeShowRate, unixSeconds); }
std::int64_t PreferenceService::GetLastTimeShowRate() const { return GetLong(KeyLastTimeShowRate, 0); }

bool PreferenceService::IsPlayedGame() const { return GetBool(KeyPlayedGame, 0); }
void PreferenceService::SetPlayedGame(bool played) { SetBool(KeyPlayedGame, played); }

}  // namespace MainGame::Services
