#include "apps/common/game_registration.h"

#include <cstdlib>
#include <filesystem>

#include "apps/common/advert_actions.h"
#include "apps/common/demo_scene.h"
#include "apps/common/game_world.h"
#include "apps/common/pilot/pilot_actions.h"
#include "apps/common/template_scene.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/resources/resources.h"
#include "game/data/game_catalogue.h"
#include "game/services/ads/ads_templates.h"
#include "game/services/analytics/service_templates.h"
#include "sdk/scripts/scripted_sdks.h"

namespace apps {

namespace {

// A variable that is set but empty counts as unset, so the path falls back to the one under the
// resource root.
std::filesystem::path SdkScriptPath(engine::Engine& engine) {
    if (const char* path = std::getenv("SNORF_SDK_SCRIPT"); path != nullptr && *path != '\0') return path;
    return engine.resources().root() / "sdk" / "sdk_script.json";
}

// The stand-ins live as long as the program's run of the game.
class GameSession final : public RunSession {
public:
    // If no file exists at the chosen path, default-constructed scripts are used instead of
    // loading.
    explicit GameSession(engine::Engine& engine)
        : sdks_(engine, std::filesystem::exists(SdkScriptPath(engine)) ? sdk::SdkScripts::LoadFile(SdkScriptPath(engine))
                                                                         : sdk::SdkScripts{}) {}

    MainGame::Services::SdkProvider Provider() {
        return {&sdks_.analytics, &sdks_.analytics, &sdks_.attribution, &sdks_.notifications,
                &sdks_.store,     &sdks_.store,     &sdks_.store};
    }

    MainGame::Services::AdsService::AdsSdkProvider AdsProvider() { return {&sdks_.mediation, &sdks_.admob}; }
    sdk::AdStage* adverts() override { return &sdks_.adStage; }
    sdk::NotificationsSdk* notifications() { return &sdks_.notifications; }

private:
    sdk::ScriptedSdks sdks_;
};

}  // namespace

// Returning the unique_ptr moves only ownership; the session stays at its address, so the pointers
// handed out here remain valid.
std::unique_ptr<RunSession> RegisterGame(engine::Engine& engine, ActionRegistry& actions) {
    auto session = std::make_unique<GameSession>(engine);
    const auto catalogue = Game01::Scripts::Scriptable::LoadCatalogue(engine.resources());
    if (!catalogue.ok()) session->startupError = "the game's data cannot be used:\n" + catalogue.error;
    MainGame::Services::RegisterServiceTemplates(engine, session->Provider());
    MainGame::Services::AdsService::RegisterAdsTemplate(engine, session->AdsProvider());
    RegisterDemoScene(engine);
    RegisterTemplateScene(engine, session->notifications());
    pilot::RegisterPilotActions(actions);
    RegisterAdvertActions(actions, session->adverts());
    // Desktop controls are chosen by whether the engine has an input module at this moment, so
    // that module must be added before this call.
    if (session->startupError.empty())
        RegisterGameWorld(engine, engine.GetModule<engine::InputModule>() != nullptr);
    return session;
}

// This scene is registered by RegisterGameWorld, so it does not exist when startupError is set;
// check that before loading it.
std::string DefaultSceneName() { return kBootSceneName; }

}  // namespace apps
