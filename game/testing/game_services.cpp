/*
 * Puts the platform services on scripted SDKs into a test world and reads back the analytics
 * events that were sent.
 */
#include "game/testing/game_services.h"

#include "engine/kernel/engine.h"
#include "game/services/analytics/service_templates.h"
#include "game/ui/toast/toast_ui_script.h"

namespace game_testing {

void StartAnalyticsAndToast(engine::Engine& engine, sdk::ScriptedSdks& sdks) {
    // The analytics stand-in also answers remote configuration; the store stand-in serves review,
    // update and links alike.
    MainGame::Services::RegisterServiceTemplates(
        engine, {&sdks.analytics, &sdks.analytics, &sdks.attribution, &sdks.notifications, &sdks.store, &sdks.store,
                 &sdks.store});
    // Instantiating goes by template name, so each template has to be registered before its object
    // is created, here and for the toast below.
    engine.Instantiate(MainGame::Services::ServiceTemplateNames::Firebase);
    QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    engine.Instantiate(QuenzoLibs::ToastUI::ToastUIScript::TemplateName);
}

// A caller can note the count before an action and pass it as `from` to get only the newer names.
// A `from` at or past the end gives an empty list.
std::vector<std::string> SentEventNames(const sdk::ScriptedAnalyticsSdk& analytics, std::size_t from) {
    std::vector<std::string> names;
    const auto& sent = analytics.sentEvents();
    for (std::size_t i = from; i < sent.size(); ++i) names.push_back(sent[i].name);
    return names;
}

}  // namespace game_testing
