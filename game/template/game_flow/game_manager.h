#pragma once
// The template game's scene manager: the lobby number (5 at every scene start; reaching 10 opens
// the win screen, reaching 0 the lose screen, and either sets it back to 5), the money from the
// preference "user_cash", the "played_game" mark, the notification channels two seconds in, and
// the adverts it loads (then hides) when it starts. It publishes itself into `Instance`.
//
//   GameManager::Instance->AddCash(150);

#include <cstdint>

#include "engine/kernel/handle.h"
#include "game/core/base_manager.h"
#include "game/core/game_preference.h"
#include "game/template/game_flow/game_manager_interface.h"
#include "game/template/services/reactive_property.h"
#include "sdk/notifications/notifications_sdk.h"

namespace MainGame::Controllers {

class GameManager final : public BaseManager<GameManager>, public Interfaces::IGameManager {
public:
    static constexpr std::int32_t kStartNumber = 5;
    static constexpr std::int32_t kWinNumber = 10;
    static constexpr std::int32_t kLoseNumber = 0;
    static constexpr double kNotificationDelaySeconds = 2.0;

    static inline engine::Handle<Interfaces::IGameManager> Instance;

    // `notifications` may be null: no channel is registered then.
    GameManager(engine::GameObject& owner, sdk::NotificationsSdk* notifications);

    void Initial(GameManager& instance) override;

    void SaveCash(std::int32_t cash) override;
    std::int32_t GetCash() const override;
    void AddCash(std::int32_t value) override;
    void MinusCash(std::int32_t value) override;
    void IncreaseNumber() override;
    void DecreaseNumber() override;
    Reactive::ReactiveProperty<std::int32_t>& CurrentNumber() override { return numberValue; }
    Reactive::ReactiveProperty<std::int32_t>& CurrentCash() override { return cashData; }
    void ReloadScene() override;

private:
    void OnNumberChanged(std::int32_t value);
    void RegisterNotifications();
    static void LoadAdverts();

    Reactive::ReactiveProperty<std::int32_t> numberValue{kStartNumber};
    Reactive::ReactiveProperty<std::int32_t> cashData{0};
    Scripts::GameService::Preference::GamePreference preferenceService;
    Reactive::ReactiveProperty<std::int32_t>::Subscription numberWatch_;
    sdk::NotificationsSdk* notifications_;
};

}  // namespace MainGame::Controllers
