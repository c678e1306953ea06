/*
 * Runs an endless loop that creates a figure at gate1, waits the catalogue's interval and starts
 * again, while four countdowns decide when a spawn must be of a given rarity. Update lowers the
 * countdowns every frame and a spawn spends at most one of them, so they are the state shared by
 * the frame code, the choice of entry and the sign. A spawn goes from the choice of entry to the
 * template copy, the figure's set-up, the timeline and last the listeners. Without gates or a
 * catalogue the spawn is skipped, but the loop goes on and picks them up once they are set.
 */
#include "game/gameplay/bases/figures/conveyor_control.h"

#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/assert.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/render/world_text.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_template.h"

namespace Game01::Scripts::Mechanic {

using Figure::FigureControl;
using Scriptable::FigureRarity;
using Scriptable::FigureRef;

namespace {
// Used when the catalogue's interval cannot be: a zero or negative wait would spawn every frame.
constexpr float kFallbackSpawnTime = 3.5f;
}  // namespace

ConveyorControl::ConveyorControl(engine::GameObject& owner)
    : Component(owner), figureTemplate_(Figure::kFigureTemplateName) {}

void ConveyorControl::SetGates(engine::GameObject& gate1, engine::GameObject& gate2) {
    gate1_ = engine::MakeHandle(gate1);
    gate2_ = engine::MakeHandle(gate2);
}

void ConveyorControl::SetCollection(std::shared_ptr<const Scriptable::FigureCollectionSO> collection) {
    figureCollectionSo_ = std::move(collection);
    // Allows the missing-catalogue error to be logged once more, should the catalogue be taken
    // away later.
    reportedNoCollection_ = false;
}

void ConveyorControl::SetCooldownText(engine::WorldText& text) {
    cooldownTxt_ = engine::MakeHandle(text);
    // With no remembered seconds, the comparison in Update fails in the next frame and the new
    // sign gets its text at once, not only when a second changes.
    signSeconds_.reset();
}

// ---------------------------------------------------------------- the sign

std::string ConveyorControl::FormatTime(float time) {
    // A run-out timer is negative until a spawn spends it, so it is shown as 0. NaN also fails the
    // comparison and becomes 0.
    const double t = time > 0.0f ? static_cast<double>(time) : 0.0;
    // For 125.7 the minutes are floor(2.095) = 2 and the seconds floor(5.7) = 5, giving "2m 5s".
    const auto minutes = static_cast<long long>(std::floor(t / 60.0));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

// Must round and clamp exactly as FormatTime does, or the sign would miss a change or be rewritten
// for nothing. A step from 299.9 to 299.2 gives 299 both times and no rewrite; 298.9 gives 298 and
// a new text.
ConveyorControl::SignSeconds ConveyorControl::ShownSeconds() const {
    // What FormatTime shows depends on the whole seconds of the time alone.
    const auto whole = [](float time) {
        return static_cast<long long>(std::floor(time > 0.0f ? static_cast<double>(time) : 0.0));
    };
    return {whole(timeAppearLegend), whole(timeAppearMythic)};
}

void ConveyorControl::UpdateTxt() {
    // Remembered together with the text, so that Update stays quiet until one of the two numbers
    // moves.
    signSeconds_ = ShownSeconds();
    cooldownText_ = "Guaranteed <color=yellow>Legendary</color> in " + FormatTime(timeAppearLegend) + "\n" +
                    "Guaranteed <color=red>Mythic</color> in " + FormatTime(timeAppearMythic) + "\n";
    if (auto* sign = cooldownTxt_.get()) sign->SetText(cooldownText_);
}

// ---------------------------------------------------------------- choosing

FigureRef ConveyorControl::DrawOrdinary(engine::Random& random) const {
    // Without a profile the roll is made as for a player with 0 gold. The catalogue is not checked
    // here; ChooseEntry has done so before it calls.
    const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    const std::int64_t gold = profile != nullptr ? profile->GetGold() : 0;
    return figureCollectionSo_->GetRandomByRarity(random, gold);
}

FigureRef ConveyorControl::DrawGuaranteed(FigureRarity rarity, engine::Random& random) {
    FigureRef entry = figureCollectionSo_->GetRandomInRarity(rarity, random);
    if (!entry) {
        engine::log::Warning("ConveyorControl: the catalogue has no " + std::string(Scriptable::RarityName(rarity)) +
                             " figure for the guaranteed spawn; rolling instead");
    }
    return entry;
}

FigureRef ConveyorControl::ChooseEntry(engine::Random& random) {
    if (!figureCollectionSo_) return nullptr;
    // timeLeft is a reference, so the reset below writes to the conveyor's own timer and not to a
    // copy.
    struct Guarantee {
        float& timeLeft;
        float reset;
        FigureRarity rarity;
    };
    // Highest rarity first; only the timer that decides this spawn is reset.
    const std::array<Guarantee, 4> guarantees = {{
        {timeAppearGod, kTimeAppearGod, FigureRarity::SnorfletGod},
        {timeAppearMythic, kTimeAppearMythic, FigureRarity::Mythic},
        {timeAppearLegend, kTimeAppearLegend, FigureRarity::Legendary},
        {timeAppearEpic, kTimeAppearEpic, FigureRarity::Epic},
    }};
    for (const Guarantee& guarantee : guarantees) {
        // A timer at exactly 0 counts as run out. With Mythic at -1 and Legendary at -3, this
        // spawn is Mythic and its timer goes back to 420; Legendary stays negative and is taken by
        // the next spawn, unless a higher timer has run out by then.
        if (guarantee.timeLeft > 0.0f) continue;
        // Reset before the draw, so the guarantee is spent even when the rarity has no figure.
        // Otherwise such a rarity would stop the loop at every spawn and the lower ones would
        // never get their turn.
        guarantee.timeLeft = guarantee.reset;
        if (FigureRef entry = DrawGuaranteed(guarantee.rarity, random)) return entry;
        break;
    }
    return DrawOrdinary(random);
}

// ---------------------------------------------------------------- spawning

FigureControl* ConveyorControl::SpawnOne() {
    if (!figureCollectionSo_) {
        // The loop comes here at every interval, so the error is logged once and not per attempt.
        if (!reportedNoCollection_) engine::log::Error("ConveyorControl '" + name() + "': no figure catalogue; nothing spawns");
        reportedNoCollection_ = true;
        return nullptr;
    }
    engine::GameObject* start = gate1_.get();
    engine::GameObject* end = gate2_.get();
    if (start == nullptr || end == nullptr) {
        engine::log::Error("ConveyorControl '" + name() + "': a gate is missing; spawn skipped");
        return nullptr;
    }
    // Chosen only after the gates are known to exist, since choosing may spend a guarantee timer
    // that a skipped spawn would waste.
    const FigureRef entry = ChooseEntry(engine().random());
    if (!entry) {
        // No figure may ride without an entry: every bot and every interaction reads it.
        engine::log::Warning("ConveyorControl '" + name() + "': the figure catalogue is empty; spawn skipped");
        return nullptr;
    }
    engine::GameObject* object =
        engine().Instantiate(figureTemplate_, start->transform().position(), start->transform().rotation());
    if (object == nullptr) return nullptr;
    auto* figure = object->GetComponent<FigureControl>();
    SNORF_ASSERT(figure != nullptr, "the conveyor's figure template builds a FigureControl");
    // An object without the component would stand at gate1 with nothing to move or remove it.
    if (figure == nullptr) {
        engine().Destroy(*object);
        return nullptr;
    }
    // The target has to be in place before the figure's first Update, because RideBelt measures
    // against it to decide on removal.
    figure->SetDestinationGate(end->transform().position());
    figure->SpawnInConveyor(entry);
    ++spawnCount_;
    engine().timeline().Record("conveyor_spawn", {{"figure", entry->name},
                                                  {"rarity", std::string(Scriptable::RarityName(entry->rarity))}});
    // Raised last, so that listeners get a figure that already has its entry, state and target.
    if (onSpawnFigure.HasSubscribers()) onSpawnFigure.Raise(*figure);
    return figure;
}

float ConveyorControl::SpawnInterval() const {
    // Without a catalogue the loop still ticks at the fallback pace, which is how a catalogue set
    // later gets noticed.
    const float interval = figureCollectionSo_ ? figureCollectionSo_->spawnTime : kFallbackSpawnTime;
    // Infinity would pass the test for a positive number, and the wait would then never end.
    if (std::isfinite(interval) && interval > 0.0f) return interval;
    engine::log::Error("ConveyorControl '" + name() + "': spawnTime " + std::to_string(interval) +
                       " is not a positive number of seconds; using 3.5");
    return kFallbackSpawnTime;
}

engine::Routine ConveyorControl::SpawnLoop() {
    // A skipped spawn does not end the loop; it is tried again after the same wait.
    for (;;) {
        SpawnOne();
        // Read at every wait, so a changed catalogue takes effect at the next spawn.
        co_await engine::WaitForSeconds{SpawnInterval()};
    }
}

// ---------------------------------------------------------------- each frame

void ConveyorControl::Start() {
    engine::GameObject* start = gate1_.get();
    engine::GameObject* end = gate2_.get();
    if (start != nullptr && end != nullptr) {
        const engine::Vector3 belt = end->transform().position() - start->transform().position();
        // Figures take gate1's rotation and ride along its forward axis. With gate1 at z = 0
        // facing +z and gate2 at z = -10 the product is -10, and RideBelt's past-the-gate test
        // holds from the first step. This is only logged; the loop starts all the same.
        if (engine::Vector3::Dot(belt, start->transform().forward()) <= 0.0f)
            engine::log::Error("ConveyorControl '" + name() + "': gate1 does not face gate2; figures leave the belt at once");
    }
    UpdateTxt();
    StartRoutine(SpawnLoop());
}

void ConveyorControl::Update() {
    const float dt = engine().time().deltaTime();
    // The timers run on below 0 until a spawn spends them, whether or not spawns succeed
    // meanwhile.
    timeAppearEpic -= dt;
    timeAppearLegend -= dt;
    timeAppearMythic -= dt;
    timeAppearGod -= dt;
    // The sign shows whole seconds: it is rewritten only when they change.
    if (ShownSeconds() != signSeconds_) UpdateTxt();
}

}  // namespace Game01::Scripts::Mechanic
