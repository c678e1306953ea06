/*
 * Puts real bots into the bases' test world and gives tests the means to step it, find bots, place
 * them and arrange figures. The constructor registers the bot template before anything is loaded,
 * so LoadGame creates real bots in the bot bases. Lookups ask the engine afresh on each call and
 * throw when nothing fits, so a broken setup stops the test at once. Isolate, StopConveyor,
 * Teleport and FillBase advance time themselves, so that their changes have taken effect on
 * return.
 */
#include "game/gameplay/bots/tests/bots_world.h"

#include <stdexcept>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_helpers.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_template.h"

namespace Game01::Scripts::BotBehaviour::Tests {

namespace {

// Being noreturn, it lets the lookups end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& what) { throw std::logic_error("BotsWorld: " + what); }

Warehouse::Tests::BasesWorldOptions OptionsOf(std::uint64_t seed, std::shared_ptr<const Scriptable::GameCatalogue> catalogue) {
    Warehouse::Tests::BasesWorldOptions options;
    options.seed = seed;
    options.catalogue = std::move(catalogue);
    return options;
}

}  // namespace

// The engine belongs to bases, so bases has to be built before engine is bound to it.
BotsWorld::BotsWorld(std::uint64_t seed, std::shared_ptr<const Scriptable::GameCatalogue> catalogue)
    : bases(OptionsOf(seed, std::move(catalogue))), engine(bases.engine) {
    // The real bot replaces the bases' scripted one.
    RegisterBotTemplate(engine, &bases.Catalogue().skinList);
}

// Runs before the members are torn down, so objects that clean up after themselves still find the
// world they use.
BotsWorld::~BotsWorld() { engine.DestroyAllObjects(); }

void BotsWorld::LoadGame() {
    bases.LoadGame();
    // Twice the delay leaves a margin, so the bots have entered their first state on return.
    Run(2.0 * BotControl::kFirstStateDelay);
}

bool BotsWorld::RunUntil(const std::function<bool()>& condition, double seconds, double step) {
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 in floating point
    // and would otherwise be cut to 2. With zero seconds no frame runs, the condition is not asked
    // and the result is false.
    const auto frames = static_cast<long long>(seconds / step + 0.5);
    for (long long i = 0; i < frames; ++i) {
        Frame(step);
        if (condition()) return true;
    }
    return false;
}

std::vector<BotControl*> BotsWorld::Bots() const { return engine.FindObjectsOfType<BotControl>(); }

BotControl& BotsWorld::BotOf(int baseIndex) const {
    for (BotControl* bot : Bots())
        if (bot->IndexBot() == baseIndex) return *bot;
    Fail("no bot of base " + std::to_string(baseIndex));
}

BotControl& BotsWorld::FirstBot() const {
    const std::vector<BotControl*> bots = Bots();
    if (bots.empty()) Fail("no bot");
    return *bots.front();
}

BotControl& BotsWorld::OtherBot(const BotControl& other) const {
    // Takes the first bot that is not the given one, whether it is enabled or not; after Isolate
    // the result is a disabled bot.
    for (BotControl* bot : Bots())
        if (bot != &other) return *bot;
    Fail("no second bot");
}

void BotsWorld::Isolate(const BotControl& bot) {
    for (BotControl* each : Bots())
        if (each != &bot) each->SetEnabled(false);
    StopConveyor();
}

void BotsWorld::StopConveyor() {
    // Switched off with its spawn routine; the belt and its gates stay for figures set on it.
    if (Mechanic::ConveyorControl* conveyor = bases.Conveyor()) {
        conveyor->StopAllRoutines();
        conveyor->SetEnabled(false);
    }
    // Only figures still riding the belt go; those in bases or on their way to one stay. The frame
    // afterwards lets the destruction happen before the caller looks.
    for (Figure::FigureControl* figure : bases.Figures())
        if (figure->GetFigureState() == Figure::FigureState::Conveyor) engine.Destroy(figure->gameObject());
    Frame();
}

void BotsWorld::Teleport(BotControl& bot, engine::Vector3 point) {
    if (engine::NavMeshAgent* agent = bot.Agent()) {
        // Drops the old path first, so the bot doesn't set off from its new place towards the old
        // destination. Its state is kept and may give it a new one in the steps below.
        agent->ResetPath();
        agent->Warp(point);
    }
    // Two fixed steps for the entry volumes to see the new place.
    Run(0.05);
}

Warehouse::WarehouseControl& BotsWorld::BaseOf(const BotControl& bot) const {
    Warehouse::WarehouseControl* base = bot.BaseControl();
    if (base == nullptr) Fail("bot without a base");
    return *base;
}

// Brings the base to exactly count figures where it can, selling from the front when there are too
// many. Claims go round the catalogue: with 3 entries and a count of 5 they are 0, 1, 2, 0, 1. A
// refused claim is skipped unless the record is full, and ten rounds are the limit, so a base that
// accepts nothing can't loop forever.
void BotsWorld::FillBase(Warehouse::WarehouseControl& base, int count) {
    const auto& figures = bases.Catalogue().figureCollection.figures;
    std::size_t next = 0;
    while (static_cast<int>(base.GetSlotsInUse().size()) < count && next < figures.size() * 10) {
        if (Claim(base, figures[next % figures.size()]) == nullptr && base.BaseData().IsFull()) break;
        ++next;
    }
    while (static_cast<int>(base.GetSlotsInUse().size()) > count) base.GetSlotsInUse().front()->SellFigure();
    Frame();
}

// The index counts from 0 within the rarity: seen grows only on a match, because the tests before
// it cut the condition short. Index 1 therefore gives the second entry of that rarity, and empty
// entries are passed over.
Scriptable::FigureRef BotsWorld::EntryOf(Scriptable::FigureRarity rarity, int index) const {
    int seen = 0;
    for (const Scriptable::FigureRef& figure : bases.Catalogue().figureCollection.figures)
        if (figure != nullptr && figure->rarity == rarity && seen++ == index) return figure;
    Fail("no figure of rarity " + std::string(Scriptable::RarityName(rarity)));
}

Figure::FigureControl* BotsWorld::Claim(Warehouse::WarehouseControl& base, const Scriptable::FigureRef& entry) {
    return Warehouse::Tests::Claim(base, entry);
}

Figure::FigureControl* BotsWorld::SpawnOnBelt(const Scriptable::FigureRef& entry) {
    return Warehouse::Tests::SpawnOnBelt(bases, entry);
}

// Depth is measured from the back wall: 0 is the wall, 2 gives z = -5, and 14 is the doorway.
engine::Vector3 BotsWorld::InsideBase(const Warehouse::WarehouseControl& base, float depth) {
    // The base's frame: z from the back wall (-7) to the doorway (+7).
    return base.transform().TransformPoint({0.0f, 0.0f, -7.0f + depth});
}

// At z = 11, four units in front of the doorway, in the base's own frame, so it holds however the
// base is turned.
engine::Vector3 BotsWorld::OutsideBase(const Warehouse::WarehouseControl& base) {
    return base.transform().TransformPoint({0.0f, 0.0f, 11.0f});
}

}  // namespace Game01::Scripts::BotBehaviour::Tests
