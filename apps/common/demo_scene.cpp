#include "apps/common/demo_scene.h"

#include <any>
#include <cstdint>

#include "engine/kernel/engine.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/preference_service.h"
#include "game/core/tool_utils.h"

namespace apps {

namespace {

using Game01::Scripts::Tool::ObserverKey;

// Earns one coin a second while the game runs, publishes the total on "Gold" and keeps it in
// the preferences; a jump message doubles the next payout.
class DemoCoinCounter : public engine::Component {
public:
    using engine::Component::Component;

    void Start() override {
        const auto prefs = MainGame::Services::PreferenceService::Instance();
        coins_ = prefs.GetCountInterShow();
        listener_ = Observer::CallBackObserver::Bind(*this, &DemoCoinCounter::OnGold);
        Observer::Instance().AddObserver(ObserverKey::GoldKey, listener_);
        StartRoutine(Earn());
        MainGame::Services::Utils::ToolUtils::DelayFunction(*this, [this] { Milestone("first second"); }, 1.0);
    }

    void OnDestroy() override { Observer::Instance().RemoveObserver(ObserverKey::GoldKey, listener_); }

    void OnJump(bool pressed) { doubleNext_ = doubleNext_ || pressed; }

    const engine::MessageTable* messages() const override {
        static const engine::MessageTable table = engine::MessageTable().On<&DemoCoinCounter::OnJump>("OnJump");
        return &table;
    }

private:
    engine::Routine Earn() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0};
            const std::int64_t payout = doubleNext_ ? 2 : 1;
            doubleNext_ = false;
            coins_ += static_cast<std::int32_t>(payout);
            MainGame::Services::PreferenceService::Instance().IncreaseInterShow();
            Observer::Instance().Notify(ObserverKey::GoldKey, std::any(static_cast<std::int64_t>(coins_)));
        }
    }

    void OnGold(const std::any& payload) {
        if (const auto* total = std::any_cast<std::int64_t>(&payload)) heard_ = *total;
    }

    void Milestone(const char* what) {
        engine().timeline().Record("demo", {{"event", what}, {"coins", coins_}, {"heard", heard_}});
    }

    Observer::CallBackObserver listener_;
    std::int32_t coins_ = 0;
    std::int64_t heard_ = 0;
    bool doubleNext_ = false;
};

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kDemoSceneName, [](engine::Engine& e) {
        engine::GameObject& counter = e.CreateGameObject("Counter");
        counter.SetTag("Player");
        counter.AddComponent<DemoCoinCounter>();
    });
}

}  // namespace apps
