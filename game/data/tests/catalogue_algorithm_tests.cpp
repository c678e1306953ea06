// The catalogue's draws and orders: rarity roll, closest-price draw, draws within a rarity,
// the bots' purchase chance, rebirth lookups and the shop's sort orders.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/data/bot_so.h"
#include "game/data/figure_collection_so.h"
#include "game/data/rebirth_so.h"
#include "game/data/skin_list_so.h"
#include "game/data/tests/data_test_support.h"

namespace {

using namespace Game01::Scripts::Scriptable;
using data_test::Figure;

// Lets a test compare an order as plain strings. Entries are dereferenced unchecked, so the list
// must hold no null.
std::vector<std::string> NamesOf(const std::vector<FigureRef>& figures) {
    std::vector<std::string> names;
    for (const FigureRef& figure : figures) names.push_back(figure->name);
    return names;
}

// Draws `count` times and counts the names drawn.
template <class Draw>
std::map<std::string, int> Histogram(int count, const Draw& draw) {
    std::map<std::string, int> seen;
    for (int i = 0; i < count; ++i) {
        const auto entry = draw();
        ++seen[entry ? entry->name : std::string("<none>")];
    }
    return seen;
}

// A roll equal to a running sum still belongs to that rarity. nextafter gives the closest float
// above the edge, so 65 must give Common and the very next float Rare; a comparison with < instead
// of <= would fail here.
TEST(RarityRoll, DefaultWeightsPickTheFirstRarityWhoseRunningSumReachesTheRoll) {
    const FigureCollectionSO collection;
    const struct {
        float roll;
        FigureRarity expected;
    } cases[] = {
        {0.0f, FigureRarity::Common},
        {65.0f, FigureRarity::Common},
        {std::nextafter(65.0f, 100.0f), FigureRarity::Rare},
        {85.0f, FigureRarity::Rare},
        {std::nextafter(85.0f, 100.0f), FigureRarity::Epic},
        {97.0f, FigureRarity::Legendary},
        {99.0f, FigureRarity::Mythic},
        {std::nextafter(99.0f, 100.0f), FigureRarity::SnorfletGod},
        {100.0f, FigureRarity::SnorfletGod},
    };
    for (const auto& c : cases) EXPECT_EQ(collection.RarityForRoll(c.roll), c.expected) << "roll " << c.roll;
}

TEST(RarityRoll, WeightsSummingBelowTheRollChooseCommon) {
    FigureCollectionSO collection;
    collection.common = 10.0f;
    // The running sums become 10, 11, 12, 13, 14 and 15. A roll of 10.5 is first reached by 11
    // (Rare) and 15.0 by the last sum, while 15.5 and 50 are reached by none and fall back to
    // Common.
    collection.rare = collection.epic = collection.legendary = collection.mythic = collection.god = 1.0f;
    EXPECT_EQ(collection.RarityForRoll(50.0f), FigureRarity::Common);
    EXPECT_EQ(collection.RarityForRoll(15.5f), FigureRarity::Common);
    EXPECT_EQ(collection.RarityForRoll(15.0f), FigureRarity::SnorfletGod);
    EXPECT_EQ(collection.RarityForRoll(10.5f), FigureRarity::Rare);
}

// Only Common can be rolled, so the draw shows the price filter alone.
FigureCollectionSO CommonOnly(std::vector<FigureRef> figures) {
    FigureCollectionSO collection;
    collection.figures = std::move(figures);
    collection.common = 100.0f;
    collection.rare = collection.epic = collection.legendary = collection.mythic = collection.god = 0.0f;
    return collection;
}

// Seen from 1000 gold the distances are 990, 100, 100 and 4000 in catalogue order. P900 and P1100
// tie and keep that order, P10 takes the third place and P5000 is cut off.
TEST(ClosestPriceDraw, KeepsTheThreeClosestPricesWithTiesInCatalogueOrder) {
    const FigureCollectionSO collection =
        CommonOnly({Figure("P10", FigureRarity::Common, 10), Figure("P900", FigureRarity::Common, 900),
                    Figure("P1100", FigureRarity::Common, 1100), Figure("P5000", FigureRarity::Common, 5000)});
    EXPECT_EQ(NamesOf(collection.ClosestByPrice(FigureRarity::Common, 1000)),
              (std::vector<std::string>{"P900", "P1100", "P10"}));

    engine::Random random(7);
    // Six hundred draws over three candidates make a miss practically impossible if the draw is
    // anywhere near even, and the fixed seed makes the run repeatable.
    const auto seen = Histogram(600, [&] { return collection.GetRandomByRarity(random, 1000); });
    EXPECT_EQ(seen.count("P5000"), 0u);
    for (const char* name : {"P900", "P1100", "P10"}) EXPECT_GT(seen.count(name), 0u) << name;
}

// The distance is unsigned because the gap between the two ends of the range is 2^64 - 1, which no
// signed 64-bit value holds. Even 0 against the minimum gives 2^63, one more than the signed
// maximum, so subtracting as signed numbers first would overflow.
TEST(ClosestPriceDraw, DistancesNeverOverflowAtTheEndsOfTheRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t price, gold;
        std::uint64_t distance;
    } cases[] = {
        {5, 3, 2},
        {3, 5, 2},
        {0, kMax, static_cast<std::uint64_t>(kMax)},
        {kMax, kMin, std::numeric_limits<std::uint64_t>::max()},
        {kMin, kMax, std::numeric_limits<std::uint64_t>::max()},
        {0, kMin, std::uint64_t{1} << 63},
    };
    for (const auto& c : cases) EXPECT_EQ(PriceDistance(c.price, c.gold), c.distance) << c.price << " vs " << c.gold;

    // A rich player against the cheapest and the dearest figure: sorted without wrapping.
    const FigureCollectionSO collection =
        CommonOnly({Figure("Free", FigureRarity::Common, 0), Figure("Dear", FigureRarity::Common, kMax)});
    // Dear is at distance 0 and Free at 2^63 - 1, so Dear comes first although Free is listed
    // before it.
    EXPECT_EQ(NamesOf(collection.ClosestByPrice(FigureRarity::Common, kMax)), (std::vector<std::string>{"Dear", "Free"}));
}

TEST(ClosestPriceDraw, ARarityWithoutFiguresDrawsFromTheWholeCatalogueAndAnEmptyOneGivesNone) {
    FigureCollectionSO collection = CommonOnly({Figure("A", FigureRarity::Common, 1), Figure("B", FigureRarity::Rare, 2)});
    // The running sums stay at 0 through Rare and jump to 100 at Epic. With no Epic figure the
    // draw falls back to the whole catalogue, where A and B lie at distances 1 and 2 from 0 gold;
    // both fit among the three closest, so both must turn up.
    collection.common = 0.0f;
    collection.epic = 100.0f;  // every roll above 0 lands on Epic, which has no figure
    engine::Random random(3);
    const auto seen = Histogram(200, [&] { return collection.GetRandomByRarity(random, 0); });
    EXPECT_GT(seen.count("A"), 0u);
    EXPECT_GT(seen.count("B"), 0u);
    EXPECT_EQ(seen.count("<none>"), 0u);

    // With nothing to fall back on, each kind of draw has to give null instead of indexing an
    // empty list.
    const FigureCollectionSO empty;
    EXPECT_EQ(empty.GetRandomByRarity(random, 0), nullptr);
    EXPECT_EQ(empty.GetRandom(random), nullptr);
    EXPECT_EQ(empty.GetRandomInRarity(FigureRarity::Common, random), nullptr);
}

TEST(RarityDraws, InRarityDrawsOnlyThatRarityAndSortKeepsCatalogueOrderWithinOne) {
    FigureCollectionSO collection;
    collection.figures = {Figure("Epic1", FigureRarity::Epic, 1), Figure("Common1", FigureRarity::Common, 1),
                          Figure("Epic2", FigureRarity::Epic, 1), Figure("Common2", FigureRarity::Common, 1),
                          Figure("God1", FigureRarity::SnorfletGod, 1)};
    engine::Random random(11);
    const auto seen = Histogram(200, [&] { return collection.GetRandomInRarity(FigureRarity::Epic, random); });
    // The expected map takes its counts from the observed one, so only the set of names is really
    // compared: an extra name breaks equality, and at() throws if either Epic was never drawn.
    EXPECT_EQ(seen, (std::map<std::string, int>{{"Epic1", seen.at("Epic1")}, {"Epic2", seen.at("Epic2")}}));
    // Unlike GetRandomByRarity, a draw within a rarity has no fallback to the whole catalogue, so
    // a rarity without figures gives null.
    EXPECT_EQ(collection.GetRandomInRarity(FigureRarity::Mythic, random), nullptr);
    EXPECT_FALSE(collection.HasRarity(FigureRarity::Mythic));

    // Sorting groups by rarity in enum order and must be stable: Epic1 leads the catalogue, moves
    // behind both Commons and still precedes Epic2.
    EXPECT_EQ(NamesOf(collection.SortFigures()),
              (std::vector<std::string>{"Common1", "Common2", "Epic1", "Epic2", "God1"}));
    EXPECT_EQ(collection.figures.front()->name, "Epic1") << "the catalogue itself is untouched";
}

TEST(BotChance, ADrawAtOrBelowThePercentageGoesForTheFigure) {
    BotSO bot;
    bot.figureProbability = {0.0f, 25.0f, 50.0f, 75.0f, 90.0f, 100.0f};
    const struct {
        FigureRarity rarity;
        float draw;
        bool expected;
    } cases[] = {
        {FigureRarity::Common, 0.0f, true},  // 0 percent still takes a draw of exactly 0
        {FigureRarity::Common, 0.001f, false},
        {FigureRarity::Rare, 25.0f, true},
        {FigureRarity::Rare, 25.01f, false},
        {FigureRarity::SnorfletGod, 100.0f, true},
        {static_cast<FigureRarity>(6), 0.0f, false},  // outside the six rarities
        {static_cast<FigureRarity>(-1), 0.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bot.PassesChance(c.rarity, c.draw), c.expected)
            << static_cast<int>(c.rarity) << " at " << c.draw;

    engine::Random random(5);
    // At 100 percent the outcome must not depend on the draw, so a single false result fails the
    // test.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(bot.ChanceToGet(FigureRarity::SnorfletGod, random));
}

TEST(RebirthTable, LockTimeSumsTheStepsTakenUpToTheTable) {
    RebirthSO table;
    // In each row the first value is the money required, the second the multiplier and the last
    // the lock time.
    table.listRebirthData = {{100, 1.5f, 10, 30}, {200, 2.0f, 20, 45}};
    // One step taken locks for 30 and two for 30 + 45 = 75. Counts past the table add nothing more
    // and negative counts give 0, so even the largest count must neither read beyond the rows nor
    // loop on.
    const struct {
        std::int32_t count;
        std::int32_t lock;
    } cases[] = {{-2, 0}, {0, 0}, {1, 30}, {2, 75}, {3, 75}, {std::numeric_limits<std::int32_t>::max(), 75}};
    for (const auto& c : cases) EXPECT_EQ(table.GetTimeLock(c.count), c.lock) << "count " << c.count;

    RebirthSO huge;
    // Two of these lock times already exceed the 32-bit range, so the sum has to stop at the
    // maximum.
    huge.listRebirthData.assign(3, RebitrhData{0, 1.0f, 0, std::numeric_limits<std::int32_t>::max()});
    EXPECT_EQ(huge.GetTimeLock(3), std::numeric_limits<std::int32_t>::max()) << "saturates instead of wrapping";
}

// The count is the number of steps taken, so it indexes the step on offer, while the multiplier
// comes from the step before it: count 1 offers the 200 step and has earned 1.5. StepAt clamps,
// giving the last row for 2 or 9 and the first for -5, so a non-null step does not mean one can be
// taken; HasStep answers that.
TEST(RebirthTable, TheStepIndexIsClampedToTheTable) {
    RebirthSO table;
    table.listRebirthData = {{100, 1.5f, 10, 30}, {200, 2.0f, 20, 45}};
    const struct {
        std::int32_t count;
        std::int64_t required;  // of the step on offer
        float multiplier;       // earned so far
        bool hasStep;
    } cases[] = {
        {-5, 100, 0.0f, false}, {0, 100, 0.0f, true}, {1, 200, 1.5f, true},
        {2, 200, 2.0f, false},  {9, 200, 2.0f, false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(table.StepAt(c.count), nullptr);
        EXPECT_EQ(table.StepAt(c.count)->MoneyRequired, c.required) << "count " << c.count;
        EXPECT_FLOAT_EQ(table.MultiplierAfter(c.count), c.multiplier) << "count " << c.count;
        EXPECT_EQ(table.HasStep(c.count), c.hasStep) << "count " << c.count;
    }
    // An empty table has no row to clamp to, so StepAt gives null and callers need to check for
    // it.
    const RebirthSO empty;
    EXPECT_EQ(empty.StepAt(0), nullptr);
    EXPECT_FLOAT_EQ(empty.MultiplierAfter(3), 0.0f);
}

TEST(Cosmetics, RandomSkinOfAnEmptyListIsNoneAndTheFirstDefaultIsTheDefault) {
    engine::Random random(1);
    SkinListSO cosmetics;
    EXPECT_EQ(cosmetics.GetRandomSkin(random), nullptr);
    EXPECT_EQ(cosmetics.DefaultSkin(), nullptr);

    // B and C are both marked default, so the result shows that list order decides between them.
    cosmetics.listSkins = {data_test::Skin("A", 0), data_test::Skin("B", 0, false, true), data_test::Skin("C", 0, false, true)};
    EXPECT_EQ(cosmetics.DefaultSkin()->name, "B");
    const auto seen = Histogram(300, [&] { return cosmetics.GetRandomSkin(random); });
    EXPECT_EQ(seen.size(), 3u) << "every skin can be drawn";
}

TEST(Cosmetics, ShopOrdersPutDefaultThenOwnedThenGoldThenPriceFirst) {
    using data_test::Pet;
    using data_test::Skin;
    using data_test::Wing;
    SkinListSO cosmetics;
    // OwnedGold at 50 precedes OwnedAd at 5, and AdCheap at 10 ends behind GoldDear at 900,
    // because the advert flag is compared before the price. Price decides only between GoldCheap
    // and GoldDear.
    cosmetics.listSkins = {Skin("AdCheap", 10, true), Skin("GoldDear", 900), Skin("OwnedAd", 5, true),
                           Skin("GoldCheap", 100), Skin("Default", 0, false, true), Skin("OwnedGold", 50)};
    // OwnedPet is the dearest and still comes first, and AdPet is the cheapest and still comes
    // last, so neither place can be explained by price.
    cosmetics.listPets = {Pet("AdPet", 1, true), Pet("DearPet", 900), Pet("OwnedPet", 999), Pet("CheapPet", 5)};
    cosmetics.listWings = {Wing("AdWing", 1, true), Wing("OwnedWing", 500, true), Wing("GoldWing", 3)};
    const std::set<std::string> owned = {"OwnedAd", "OwnedGold", "Default", "OwnedPet", "OwnedWing"};
    // A generic lambda converts to the callback types for skins, pets and wings alike, since it
    // needs nothing but a name.
    const auto owns = [&owned](const auto& entry) { return owned.count(entry->name) != 0; };

    const auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& entry : list) out.push_back(entry->name);
        return out;
    };
    EXPECT_EQ(names(cosmetics.GetListSortSkins(owns)),
              (std::vector<std::string>{"Default", "OwnedGold", "OwnedAd", "GoldCheap", "GoldDear", "AdCheap"}));
    EXPECT_EQ(names(cosmetics.GetListSortPets(owns)), (std::vector<std::string>{"OwnedPet", "CheapPet", "DearPet", "AdPet"}));
    EXPECT_EQ(names(cosmetics.GetListSortWings(owns)), (std::vector<std::string>{"OwnedWing", "GoldWing", "AdWing"}));
    EXPECT_EQ(cosmetics.listSkins.front()->name, "AdCheap") << "the catalogue itself is untouched";
}

}  // namespace
