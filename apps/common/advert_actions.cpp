/*
 * Registers the scripted advert actions: start the service, load its adverts, show an interstitial
 * or a rewarded one, and close the one that is up. All but the closing go through the service
 * facade, looked up afresh at each call, so the actions can be registered before the service
 * exists. A show action succeeds once the show has been requested; how it ended reaches the
 * timeline through a callback. Closing works on the stage pointer given at registration instead.
 */
#include "apps/common/advert_actions.h"

#include <string>

#include "apps/runner/scenario.h"
#include "engine/kernel/engine.h"
#include "game/services/ads/ad_service.h"
#include "sdk/ads/ad_stage.h"

namespace apps {

namespace {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using json = nlohmann::json;

// The pointer is borrowed from the global holder, so callers use it at once and don't keep it. On
// null the error is already filled in.
IAdService* Facade(std::string& error) {
    IAdService* facade = AdService::instance.get();
    if (facade == nullptr) error = "there is no advert service (the Game scene starts it)";
    return facade;
}

// A missing key passes, because the callers then use a default. A key of another type, as in
// {"source": 5}, must be stopped here: json's value() throws when the stored type doesn't convert
// to the default's.
bool CheckText(const json& arguments, const char* key, std::string& error) {
    if (arguments.contains(key) && !arguments[key].is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    return true;
}

}  // namespace

void RegisterAdvertActions(ActionRegistry& actions, sdk::AdStage* adverts) {
    actions.Register("start_adverts", [](engine::Engine&, const json&, std::string& error) {
        IAdService* facade = Facade(error);
        if (facade != nullptr) facade->InitAdService();
        return facade != nullptr;
    });
    actions.Register("load_adverts", [](engine::Engine&, const json&, std::string& error) {
        IAdService* facade = Facade(error);
        if (facade == nullptr) return false;
        facade->LoadBanner(IAdService::PositionADS::BottomCenter, {1.0F, 1.0F, 1.0F, 1.0F});
        facade->LoadInters();
        facade->LoadReward();
        return true;
    });
    // The last lambda checks the arguments alone, with no engine or service needed; the action
    // itself repeats that check before it reads them.
    actions.Register(
        "show_interstitial",
        [](engine::Engine& engine, const json& arguments, std::string& error) {
            if (!CheckText(arguments, "source", error)) return false;
            IAdService* facade = Facade(error);
            if (facade == nullptr) return false;
            const std::string source = arguments.value("source", std::string("ShowInter"));
            // The callback may outlive this call, so it holds its own copy of the source. The
            // engine is held by reference and must still exist when the advert ends.
            facade->ShowInter(source, [&engine, source] {
                engine.timeline().Record("advert", {{"event", "interstitial_done"}, {"source", source}});
            });
            return true;
        },
        [](const json& arguments, std::string& error) { return CheckText(arguments, "source", error); });
    actions.Register(
        "show_rewarded",
        [](engine::Engine& engine, const json& arguments, std::string& error) {
            if (!CheckText(arguments, "type", error)) return false;
            IAdService* facade = Facade(error);
            if (facade == nullptr) return false;
            const std::string type = arguments.value("type", std::string("Test"));
            facade->ShowReward(type, [&engine, type](IAdService::RewardedState state) {
                engine.timeline().Record("advert", {{"event", "rewarded_done"},
                                                    {"type", type},
                                                    {"state", MainGame::Services::AdsService::Manager::NameOf(state)}});
            });
            return true;
        },
        [](const json& arguments, std::string& error) { return CheckText(arguments, "type", error); });
    // The lambda keeps the bare pointer, so a stage that was given must live as long as the action
    // can be run.
    actions.Register("close_advert", [adverts](engine::Engine&, const json&, std::string& error) {
        // Only where a person must close full-screen adverts; elsewhere the scripts close them.
        if (adverts == nullptr || !adverts->closedByPerson()) return true;
        if (adverts->CloseFullScreen()) return true;
        error = "no full-screen advert is up";
        return false;
    });
}

}  // namespace apps
