#pragma once
// A small game world built in code for the player's tests: a floor with physics and a navigation
// mesh, the profile owner with a catalogue of figures and cosmetics, the game control, the
// player's base and a rival base (each with ten display slots, a collect point, an entry volume
// and a lock door), the toast line, the analytics service on its stand-in, the sound effects on
// the recording backend, a recording HUD, and the player made from the real player template by
// the player's base.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_module.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/ui/hud/hud_actions.h"
#include "game/ui/hud/interact_prompt.h"
#include "game/gameplay/player/core/player_custom_control.h"
#include "game/testing/timeline_capture.h"
#include "sdk/scripts/scripted_sdks.h"

namespace Game01::Scripts::Player::Tests {

using Figure::FigureControl;
using Mechanic::Interact::InteractUIType;
using Scriptable::FigureRef;
using Warehouse::WarehouseControl;

// The HUD's stand-in: records every prompt and close, and raises its buttons when asked.
class RecordingHud final : public engine::Component, public IInteractPrompt, public IHudActions {
public:
    struct Prompt {
        std::string text;
        engine::Vector3 position;
        InteractUIType type;
    };

    explicit RecordingHud(engine::GameObject& owner) : engine::Component(owner) {}

    void PromptInteract(const std::string& text, engine::Vector3 position, InteractUIType type) override {
        prompts.push_back({text, position, type});
        shown = true;
    }
    void CloseInteractUI() override {
        ++closes;
        shown = false;
    }
    HudAction& onInteract() override { return interact; }
    HudAction& onAttack() override { return attack; }
    HudAction& onJump() override { return jump; }

    // The text of the last prompt while the tag is shown; empty while it is closed.
    std::string Showing() const { return shown && !prompts.empty() ? prompts.back().text : std::string(); }

    std::vector<Prompt> prompts;
    int closes = 0;
    bool shown = false;
    HudAction interact;
    HudAction attack;
    HudAction jump;
};

struct WorldOptions {
    // Without bases the game control draws its indices over an empty map.
    bool withBases = true;
    // The desktop program's keyboard-and-mouse controller in place of the touch one.
    bool desktopControls = false;
};

class PlayerWorld : public ::testing::Test {
protected:
    explicit PlayerWorld(WorldOptions options = {});
    ~PlayerWorld() override;

    // --- the catalogue ---
    FigureRef Entry(std::string_view name) const;
    Scriptable::SkinRef Skin(std::string_view name) const;

    // --- the scene ---
    WarehouseControl& PlayerBase() const { return *playerBase_; }
    WarehouseControl& RivalBase() const { return *rivalBase_; }
    Manager::SaveDataManager& Profile() const { return *profile_; }
    Manager::GameControl& Control() const { return *control_; }
    Manager::WarehouseData& PlayerRecord() const { return profile_->GetWarehouseData(); }
    PlayerCustomControl& Player() const;
    engine::GameObject& PlayerObject() const { return Player().gameObject(); }
    engine::GameObject& CarryHolder() const;
    RecordingHud& Hud() const { return *hud_; }

    // A figure on the belt at `at`, held still so distances stay put.
    FigureControl& ParkOnBelt(const FigureRef& entry, engine::Vector3 at);
    // A new figure seated in `base` (record slot reserved, display slot taken).
    FigureControl& SeatIn(WarehouseControl& base, const FigureRef& entry);
    // A figure bought by `base`, walking home from `at` (held still).
    FigureControl& WalkingTo(WarehouseControl& base, const FigureRef& entry, engine::Vector3 at);
    static void FillRecord(Manager::WarehouseData& record, const FigureRef& entry);
    void SetGoldTo(std::int64_t gold) { profile_->saveData.playerData.gold = gold; }

    // Puts the player at `position` and lets physics see it there.
    void PlacePlayer(engine::Vector3 position);
    // A point of the base's entry volume, on the floor.
    engine::Vector3 EntryPoint(const WarehouseControl& base) const;
    // A point well outside every base and away from everything else.
    static constexpr engine::Vector3 kOpenGround{0.0f, 0.0f, -10.0f};

    // --- time ---
    void Frame(double seconds = 0.02) { engine.StepSeconds(seconds); }
    void Run(double seconds, double step = 0.02);

    // --- what was observed ---
    std::vector<std::string> Toasts() const;
    std::vector<std::string> BusTopics() const;
    // The events of the "carry" timeline lines since the last ClearObservations.
    std::vector<std::string> CarryEvents() const;
    void ClearObservations();
    bool Gone(const engine::GameObject* object) const;
    // Children of the carry holder that are still shown.
    std::vector<engine::GameObject*> ShownChildren(const engine::GameObject& holder) const;
    engine::GameObject* Stick() const;

    // Declared first: it sees every line, the teardown's included.
    engine::CapturingLogSink log;
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    engine::AudioModule& audio;
    engine::UiModule& ui;
    std::shared_ptr<Scriptable::GameCatalogue> catalogue;

    static constexpr engine::Vector3 kPlayerBaseOrigin{-12.0f, 0.0f, 12.0f};
    static constexpr engine::Vector3 kRivalBaseOrigin{12.0f, 0.0f, 12.0f};
    // The entry volume's centre relative to its base, and its size.
    static constexpr engine::Vector3 kEntryOffset{0.0f, 1.0f, -5.0f};
    static constexpr engine::Vector3 kEntrySize{4.0f, 2.0f, 2.0f};

private:
    WarehouseControl& BuildBase(int index, engine::Vector3 origin);

    RecordingHud* hud_ = nullptr;
    Manager::SaveDataManager* profile_ = nullptr;
    Manager::GameControl* control_ = nullptr;
    WarehouseControl* playerBase_ = nullptr;
    WarehouseControl* rivalBase_ = nullptr;
    std::size_t timelineSeen_ = 0;
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace Game01::Scripts::Player::Tests
