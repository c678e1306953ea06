#pragma once
// The game's only source of new figures for sale. From its first frame it creates a figure at
// gate1 every `spawnTime` seconds (the first one at once), picks its entry by the catalogue's
// rarity roll or by one of four guarantee timers, and lets it ride to gate2. A sign above the
// belt counts down to the next guaranteed Legendary and Mythic. Every new figure is announced
// through `onSpawnFigure`, to which each bot listens.
//
//   auto& conveyor = belt.AddComponent<ConveyorControl>();
//   conveyor.SetGates(gate1Object, gate2Object);
//   conveyor.SetCollection(catalogueFigures);
//   conveyor.SetCooldownText(signText);

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/data/figure_collection_so.h"
#include "game/core/static_notice.h"

namespace engine {
class WorldText;
class Random;
}  // namespace engine

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Mechanic {

class ConveyorControl final : public engine::Component {
public:
    using SpawnNotice = StaticNotice<Figure::FigureControl&>;

    // Raised with each new figure once it is set up and riding. Bots join it when they start and
    // leave it when they are destroyed.
    static inline SpawnNotice onSpawnFigure;

    static constexpr float kTimeAppearEpic = 180.0f;
    static constexpr float kTimeAppearLegend = 300.0f;
    static constexpr float kTimeAppearMythic = 420.0f;
    static constexpr float kTimeAppearGod = 600.0f;

    explicit ConveyorControl(engine::GameObject& owner);

    // --- scene data ---
    void SetGates(engine::GameObject& gate1, engine::GameObject& gate2);
    void SetCollection(std::shared_ptr<const Scriptable::FigureCollectionSO> collection);
    // The template copied for each spawn; the figure template by default.
    void SetFigureTemplate(std::string templateName) { figureTemplate_ = std::move(templateName); }
    void SetCooldownText(engine::WorldText& text);

    // --- the sign ---
    // Rewrites the sign from the timers; runs in every frame in which the whole seconds it shows
    // change.
    void UpdateTxt();
    // "{0}m {1}s": whole minutes and whole seconds of `time`, raised to 0 when not positive.
    static std::string FormatTime(float time);
    // The sign's text as last written (also without a sign object).
    const std::string& cooldownText() const { return cooldownText_; }

    // --- the guarantee timers: seconds left, negative once run out and not yet spent ---
    float timeAppearEpic = kTimeAppearEpic;
    float timeAppearLegend = kTimeAppearLegend;
    float timeAppearMythic = kTimeAppearMythic;
    float timeAppearGod = kTimeAppearGod;

    // The entry of the next spawn: the first run-out timer (highest rarity first, resetting only
    // that timer), else the ordinary roll. A guarantee whose rarity has no figure falls back to
    // the roll. None only for an empty catalogue.
    Scriptable::FigureRef ChooseEntry(engine::Random& random);
    // Creates one figure at gate1 with a chosen entry and announces it; nullptr when the spawn
    // was skipped (no catalogue, no gates, no entry, no template).
    Figure::FigureControl* SpawnOne();

    // How many figures this conveyor has created.
    int spawnCount() const { return spawnCount_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine SpawnLoop();
    float SpawnInterval() const;
    Scriptable::FigureRef DrawGuaranteed(Scriptable::FigureRarity rarity, engine::Random& random);
    Scriptable::FigureRef DrawOrdinary(engine::Random& random) const;

    engine::Handle<engine::GameObject> gate1_;
    engine::Handle<engine::GameObject> gate2_;
    std::shared_ptr<const Scriptable::FigureCollectionSO> figureCollectionSo_;
    std::string figureTemplate_;
    engine::Handle<engine::WorldText> cooldownTxt_;
    std::string cooldownText_;
    // The whole seconds of the legendary and mythic timers the sign shows; none before the first
    // text and for a new sign.
    using SignSeconds = std::pair<long long, long long>;
    SignSeconds ShownSeconds() const;
    std::optional<SignSeconds> signSeconds_;
    int spawnCount_ = 0;
    bool reportedNoCollection_ = false;
};

}  // namespace Game01::Scripts::Mechanic
