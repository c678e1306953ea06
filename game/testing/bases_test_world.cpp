/*
 * Builds a complete game world for the bases' tests, with fake SDKs behind the services and a
 * timeline that collects what the engine reports. The constructor sets up modules, profile,
 * services and UI, lets them settle and clears the records; LoadGame then brings in the scene.
 * Tests advance time through Run or Frame, find objects through the lookups, and read what
 * happened through the record queries, which cover the time since the last ClearRecords.
 */
#include "game/testing/bases_test_world.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/audio/audio_module.h"
#include "engine/kernel/timeline_event.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_module.h"
#include "game/app/audio/master_audio.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/scripted_bot.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/services/analytics/service_templates.h"
#include "game/ui/master_ui.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Warehouse::Tests {

namespace {

// The clock returns the same moment at every call, so results that depend on the date do not vary
// between runs, however long the engine is stepped.
engine::EngineConfig ConfigOf(const BasesWorldOptions& options) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.storeFile = options.storeFile;
    config.unixClock = [] { return std::int64_t{1'700'000'000}; };
    return config;
}

// A failed lookup in a test world is a broken test, not a game state.
[[noreturn]] void Fail(const std::string& what) { throw std::logic_error("BasesWorld: " + what); }

}  // namespace

BasesWorld::BasesWorld(BasesWorldOptions options) : engine(ConfigOf(options)), sdks(engine, {}) {
    // The sink is set before anything is added, so set-up events are collected as well. It holds
    // `this`, so the world must stay at one address while the engine can still write events.
    engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
    engine.AddModule<engine::UiModule>(engine);
    engine.AddModule<engine::AudioModule>(engine);

    // A catalogue passed in the options replaces the one loaded from the resources; the profile
    // and Entry() both use the one chosen here.
    catalogue_ = options.catalogue != nullptr ? options.catalogue : Scriptable::LoadCatalogue(engine.resources()).catalogue;
    engine::GameObject& profile = engine.CreateGameObject("SaveDataManager");
    profile.AddComponent<Manager::SaveDataManager>(catalogue_);

    // One analytics object fills two entries and one store object fills three, so calls made
    // through any of those entries end up at the same fake. Of these services only the analytics
    // one is created here.
    MainGame::Services::RegisterServiceTemplates(
        engine, {&sdks.analytics, &sdks.analytics, &sdks.attribution, &sdks.notifications, &sdks.store, &sdks.store, &sdks.store});
    engine.Instantiate(MainGame::Services::ServiceTemplateNames::Firebase);
    UI::MasterUI::RegisterTemplate(engine);
    engine.Instantiate(UI::MasterUI::TemplateName);
    QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    engine.Instantiate(QuenzoLibs::ToastUI::ToastUIScript::TemplateName);
    Manager::MasterAudio::RegisterTemplate(engine);
    engine.Instantiate(Manager::MasterAudio::TemplateName);

    ScriptedPlayer::RegisterTemplate(engine);
    ScriptedBot::RegisterTemplate(engine);
    Scene::RegisterGameScene(engine);
    // The analytics service settles before play starts.
    Run(1.0, 0.02);
    // Tests start with empty records: whatever set-up and the settling second produced is left
    // out.
    ClearRecords();
}

// Objects are destroyed while the timeline and the SDKs still exist, since members go only after
// this body. Anything an object reports as it is torn down then has somewhere to go.
BasesWorld::~BasesWorld() { engine.DestroyAllObjects(); }

void BasesWorld::LoadGame() {
    engine.LoadSceneNow(Scene::kGameSceneName);
    Frame();
}

// The frame count is rounded to the nearest whole number, so 1.0 / 0.02 gives 50 even if the
// division lands just below it. The time run can differ from `seconds`: 0.05 s in steps of 0.03 s
// is two frames, 0.06 s.
void BasesWorld::Run(double seconds, double step) {
    const auto frames = static_cast<long long>(seconds / step + 0.5);
    for (long long i = 0; i < frames; ++i) engine.StepSeconds(step);
}

// Lookups that return a reference throw when the object is missing, which ends the test with a
// message. Those that return a pointer give nullptr, so a test can check for absence.
Manager::GameControl& BasesWorld::Control() const {
    Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) Fail("no game control");
    return *control;
}

WarehouseControl& BasesWorld::PlayerBase() const {
    WarehouseControl* base = Control().GetPlayerBase();
    if (base == nullptr) Fail("no player base");
    return *base;
}

WarehouseControl& BasesWorld::Base(int index) const {
    WarehouseControl* base = Control().FindBaseByIndex(index);
    if (base == nullptr) Fail("no base " + std::to_string(index));
    return *base;
}

// Handles whose base is gone are skipped, so a position in this list need not be the base's index;
// use Base() for that.
std::vector<WarehouseControl*> BasesWorld::Bases() const {
    std::vector<WarehouseControl*> bases;
    for (const auto& handle : Control().GetAllBase())
        if (WarehouseControl* base = handle.get()) bases.push_back(base);
    return bases;
}

// The first base in list order that belongs to neither the player nor a bot, or nullptr when all
// are taken.
WarehouseControl* BasesWorld::EmptyBase() const {
    for (WarehouseControl* base : Bases())
        if (!base->IsPlayerBase() && !Control().IsBotBaseIndex(base->IDwarehouse())) return base;
    return nullptr;
}

ScriptedPlayer* BasesWorld::Player() const { return engine.FindObjectOfType<ScriptedPlayer>(); }

ScriptedBot* BasesWorld::BotOf(int baseIndex) const {
    for (ScriptedBot* bot : engine.FindObjectsOfType<ScriptedBot>())
        if (bot->IndexBot() == baseIndex) return bot;
    return nullptr;
}

Manager::SaveDataManager& BasesWorld::Profile() const {
    Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    if (profile == nullptr) Fail("no profile owner");
    return *profile;
}

Mechanic::ConveyorControl* BasesWorld::Conveyor() const { return engine.FindObjectOfType<Mechanic::ConveyorControl>(); }

std::vector<Figure::FigureControl*> BasesWorld::Figures() const {
    return engine.FindObjectsOfType<Figure::FigureControl>(true);
}

Scriptable::FigureRef BasesWorld::Entry(std::string_view name) const {
    Scriptable::FigureRef entry = catalogue_->figureCollection.FindByName(name);
    if (entry == nullptr) Fail("no catalogue entry " + std::string(name));
    return entry;
}

// Returns copies, so the result stays valid after ClearRecords.
std::vector<engine::TimelineEvent> BasesWorld::TimelineOf(std::string_view kind) const {
    std::vector<engine::TimelineEvent> found;
    for (const auto& event : timeline)
        if (event.kind == kind) found.push_back(event);
    return found;
}

// A toast without a text is kept as an empty string, so the size still equals the number of
// toasts.
std::vector<std::string> BasesWorld::Toasts() const {
    std::vector<std::string> texts;
    for (const auto& event : TimelineOf("toast")) texts.push_back(event.fields.value("text", std::string()));
    return texts;
}

// Reading starts at the mark: with 5 events sent and the mark at 3, only the last two names are
// returned.
std::vector<std::string> BasesWorld::AnalyticsNames() const {
    std::vector<std::string> names;
    const auto& sent = sdks.analytics.sentEvents();
    for (std::size_t i = analyticsMark_; i < sent.size(); ++i) names.push_back(sent[i].name);
    return names;
}

std::vector<std::string> BasesWorld::BusTopics() const {
    std::vector<std::string> topics;
    for (const auto& event : TimelineOf("bus")) topics.push_back(event.fields.value("topic", std::string()));
    return topics;
}

std::vector<std::string> BasesWorld::Sounds() const {
    std::vector<std::string> clips;
    for (const auto& event : TimelineOf("sound")) clips.push_back(event.fields.value("clip", std::string()));
    return clips;
}

// The timeline belongs to the world and is emptied, while the SDK's list of sent events is left
// whole and only the mark moves to its end.
void BasesWorld::ClearRecords() {
    timeline.clear();
    analyticsMark_ = sdks.analytics.sentEvents().size();
}

}  // namespace Game01::Scripts::Warehouse::Tests
