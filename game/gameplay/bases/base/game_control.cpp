/*
 * Draws the base indices from the engine's random stream in Awake, answers lookups over the list
 * of bases, and polls the connection from Update. Bases are held as handles and resolved at each
 * lookup, so a handle that yields null is skipped or passed on as null. Start registers the
 * Reconnect observer, whose callback clears the offline flag, and OnDestroy removes it.
 */
#include "game/gameplay/bases/base/game_control.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/random.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/observer_key.h"
#include "game/core/tool_utils.h"
#include "game/gameplay/bases/base/screen_lookup.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::Manager {

using Warehouse::WarehouseControl;

GameControl::GameControl(engine::GameObject& owner) : engine::Component(owner) {}

void GameControl::SetListBase(std::vector<engine::Handle<WarehouseControl>> bases) { listBase_ = std::move(bases); }

bool GameControl::IsBotBaseIndex(int indexWarehouse) const {
    return std::find(indexBaseBot_.begin(), indexBaseBot_.end(), indexWarehouse) != indexBaseBot_.end();
}

WarehouseControl* GameControl::GetPlayerBase() const { return FindBaseByIndex(indexBasePlayer_); }

// Takes a position in the list, not the index the draw hands out; FindBaseByIndex is the lookup
// for that. Null also comes back, without an error line, when the handle at a valid position no
// longer resolves.
WarehouseControl* GameControl::GetWarehouseControl(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= listBase_.size()) {
        engine::log::Error("GameControl: no base at position " + std::to_string(i) + " of " +
                           std::to_string(listBase_.size()));
        return nullptr;
    }
    return listBase_[static_cast<std::size_t>(i)].get();
}

WarehouseControl* GameControl::FindBaseByIndex(int indexWarehouse) const {
    for (const auto& handle : listBase_)
        if (WarehouseControl* base = handle.get(); base != nullptr && base->IDwarehouse() == indexWarehouse) return base;
    return nullptr;
}

void GameControl::SubcribePlayer(engine::GameObject& player) {
    // Stored before the notification, so an observer that calls player() from its callback gets
    // the new character.
    player_ = player.handle();
    Observer::Instance().Notify(kPlayerInitTopic);
}

void GameControl::Awake() {
    Global = engine::MakeHandle(*this);
    DrawBases();
}

namespace {
// Range leaves out its upper bound, hence the + 1. SeedDrawingBots and DrawBases share this
// function so that a seed found by one gives the same count in the other.
int DrawBotCount(engine::Random& random) { return random.Range(GameControl::kMinBots, GameControl::kMaxBots + 1); }
}  // namespace

std::uint64_t GameControl::SeedDrawingBots(std::uint64_t from, int bots) {
    // No seed can give a count outside the range, so the search below would never end.
    if (bots < kMinBots || bots > kMaxBots) return from;
    for (std::uint64_t seed = from;; ++seed) {
        engine::Random random(seed);
        if (DrawBotCount(random) == bots) return seed;
    }
}

// Bot count first, then the player's index, then one key per other index: the order of the draws
// is part of what a seed reproduces.
void GameControl::DrawBases() {
    engine::Random& random = engine().random();
    const int botCount = DrawBotCount(random);
    indexBasePlayer_ = random.Range(0, kBaseCount);

    // A shuffle by random keys: the other seven indices are sorted by key and the first botCount
    // become bot bases, so none repeats and none is the player's. If the player has 2 and the
    // lowest of the keys belong to 4, 1 and 5, three bots get bases 4, 1, 5. The stable sort
    // leaves equal keys in index order, keeping the result reproducible from the seed.
    std::vector<std::pair<float, int>> keyed;
    for (int index = 0; index < kBaseCount; ++index)
        if (index != indexBasePlayer_) keyed.emplace_back(random.Value(), index);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    indexBaseBot_.clear();
    for (int i = 0; i < botCount && static_cast<std::size_t>(i) < keyed.size(); ++i)
        indexBaseBot_.push_back(keyed[static_cast<std::size_t>(i)].second);
    // Whose base is whose, for anyone reading the timeline's base indices.
    engine().timeline().Record("draw", {{"player_base", indexBasePlayer_}, {"bot_bases", indexBaseBot_}});
}

void GameControl::Start() {
    // Kept as a member because OnDestroy must hand the same handler back to RemoveObserver.
    reconnectHandler_ = Observer::CallBackObserver::Bind(*this, &GameControl::OnReconnect);
    Observer::Instance().AddObserver(Tool::ObserverKey::Reconnect, reconnectHandler_);
    GameTracking::Global().LobbyEnter();
    if (MasterAudio* audio = MasterAudio::Global.get()) audio->PlayMusic(MusicType::MainTheme, true);
    // The HUD outlives a reload of this scene, and the reload shows it again itself once its fade
    // is black; showing it here too would show it twice.
    const UI::ScreenUI* hud = Warehouse::FindScreenByName(kHudScreen);
    if (hud == nullptr || !hud->gameObject().activeInHierarchy()) Warehouse::ShowScreenByName(kHudScreen);
    gameState_ = GameState::Playing;
}

void GameControl::Update() { CheckInternet(engine().time().deltaTime()); }

// Probes the network once per countdown rather than every frame. After a failed probe the timer is
// refilled to 5 and then stands still, so the early return holds and the screen is not opened
// again. Once OnReconnect clears the flag, the countdown resumes from there and the next probe
// comes about five seconds later.
void GameControl::CheckInternet(float deltaTime) {
    if (!isNoInternet_) timeCheckInternet_ -= deltaTime;
    if (timeCheckInternet_ > 0.0f) return;
    if (!isNoInternet_ && !MainGame::Services::Utils::ToolUtils::IsInternetAvailable()) {
        isNoInternet_ = true;
        Warehouse::ShowScreenByName(kNoInternetScreen);
    }
    timeCheckInternet_ = kInternetCheckSeconds;
}

void GameControl::OnReconnect(const std::any& /*payload*/) { isNoInternet_ = false; }

void GameControl::OnDestroy() {
    // The handler is still empty if the object is destroyed before Start has run.
    if (reconnectHandler_) Observer::Instance().RemoveObserver(Tool::ObserverKey::Reconnect, reconnectHandler_);
}

}  // namespace Game01::Scripts::Manager
