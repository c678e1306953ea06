#pragma once
// The game scene's control object. When it is created it draws which of the eight bases belongs
// to the player and which to bots (before any base starts, so every base can read the draw); when
// it first runs it starts the music, the lobby analytics event and the HUD; every frame it
// watches the network and opens the no-internet screen once when the connection is lost, until
// "Reconnect" is published.
//
//   auto& control = root.AddComponent<GameControl>();
//   control.SetListBase(bases);                      // the scene builder wires the eight bases
//   if (WarehouseControl* home = GameControl::Global->GetPlayerBase()) ...
//
// Every test of whether a base is the player's compares the base's index with IndexBasePlayer().

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/core/observer.h"
#include "game/gameplay/bases/base/game_state.h"

namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}

namespace Game01::Scripts::Manager {

class GameControl final : public engine::Component {
public:
    static constexpr int kBaseCount = 8;
    static constexpr int kMinBots = 3;
    static constexpr int kMaxBots = 7;
    static constexpr float kInternetCheckSeconds = 5.0f;
    static constexpr std::string_view kPlayerInitTopic = "PlayerInit";
    // Screens reached through the registry by their class names.
    static constexpr std::string_view kHudScreen = "InGameUI";
    static constexpr std::string_view kNoInternetScreen = "NoInternetUI";

    // The scene's game control; set by each new one when it is created.
    static inline engine::Handle<GameControl> Global;

    explicit GameControl(engine::GameObject& owner);

    // The first engine seed from `from` on whose base draw gives `bots` bots (kMinBots..kMaxBots),
    // for runs that need a given number of rivals. The draw takes the engine's first numbers.
    static std::uint64_t SeedDrawingBots(std::uint64_t from, int bots);

    // The bases of the map, in editor order. Set by the scene builder before the first frame.
    void SetListBase(std::vector<engine::Handle<Warehouse::WarehouseControl>> bases);

    // --- the draw ---
    int IndexBasePlayer() const { return indexBasePlayer_; }
    const std::vector<int>& IndexBaseBot() const { return indexBaseBot_; }
    bool IsPlayerBaseIndex(int indexWarehouse) const { return indexWarehouse == indexBasePlayer_; }
    bool IsBotBaseIndex(int indexWarehouse) const;

    // --- bases ---
    // The first base of the list whose index is the player's; null when none carries it.
    Warehouse::WarehouseControl* GetPlayerBase() const;
    // The base at position i of the list; null (with an error line) outside the list.
    Warehouse::WarehouseControl* GetWarehouseControl(int i) const;
    // The first base of the list whose index is `indexWarehouse`; null when none is.
    Warehouse::WarehouseControl* FindBaseByIndex(int indexWarehouse) const;
    const std::vector<engine::Handle<Warehouse::WarehouseControl>>& GetAllBase() const { return listBase_; }

    // --- the player ---
    // Called by the player character when it is created: keeps it and publishes "PlayerInit".
    void SubcribePlayer(engine::GameObject& player);
    engine::GameObject* player() const { return player_.get(); }

    // --- state ---
    void SetGameState(GameState state) { gameState_ = state; }
    GameState gameState() const { return gameState_; }
    float timeCheckInternet() const { return timeCheckInternet_; }
    bool isNoInternet() const { return isNoInternet_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrawBases();
    void OnReconnect(const std::any& payload);
    void CheckInternet(float deltaTime);

    std::vector<engine::Handle<Warehouse::WarehouseControl>> listBase_;
    engine::Handle<engine::GameObject> player_;
    int indexBasePlayer_ = 0;
    std::vector<int> indexBaseBot_;
    GameState gameState_ = GameState::None;
    float timeCheckInternet_ = kInternetCheckSeconds;
    bool isNoInternet_ = false;
    Observer::CallBackObserver reconnectHandler_;
};

}  // namespace Game01::Scripts::Manager
