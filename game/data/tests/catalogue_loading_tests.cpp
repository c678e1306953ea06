// The shipped catalogue assets, and the checks that refuse broken ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/data/game_catalogue.h"
#include "game/data/tests/data_test_support.h"

namespace {

using namespace Game01::Scripts::Scriptable;
using nlohmann::json;

// Pins authored numbers of the real assets, so a deliberate change to one of them has to be made
// here as well. ASSERT stands where later lines depend on the check, EXPECT where the test can go
// on.
TEST(ShippedCatalogue, LoadsWithoutProblemsAndHasTheAuthoredShape) {
    engine::Resources resources(engine::Resources::DefaultRoot());
    const engine::CapturingLogSink log;
    const CatalogueLoadResult result = LoadCatalogue(resources);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
    const GameCatalogue& catalogue = *result.catalogue;

    const FigureCollectionSO& figures = catalogue.figureCollection;
    EXPECT_FLOAT_EQ(figures.spawnTime, 3.5f);
    // Indexed by the rarity's numeric value, so the order must be that of the enum, and a new
    // rarity needs its own entry or the loop reads past the end. The six weights add up to 100.
    const float weights[] = {65, 20, 8, 4, 2, 1};
    for (const FigureRarity rarity : kAllRarities)
        EXPECT_FLOAT_EQ(figures.WeightOf(rarity), weights[static_cast<int>(rarity)]) << RarityName(rarity);

    // Tiers: at least three figures each, every price above the dearest of the tier below,
    // and every figure paying itself back within ten minutes.
    std::int64_t dearestBelow = -1;
    // Needs kAllRarities to run from the cheapest tier to the dearest, as each round is compared
    // with the one before. If a tier's prices run from 100 to 400, the next must start at 401 or
    // more. The initial -1 lets the first tier start at 0.
    for (const FigureRarity rarity : kAllRarities) {
        int count = 0;
        // Starting values for the minimum and maximum. In a tier without figures `cheapest` stays
        // at the type's maximum and passes the price check, so it is the count that fails.
        std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
        std::int64_t dearest = 0;
        for (const FigureRef& figure : figures.figures) {
            if (figure->rarity != rarity) continue;
            ++count;
            cheapest = std::min(cheapest, figure->price);
            dearest = std::max(dearest, figure->price);
            // Stops the test at an income of 0, by which the next line would divide.
            ASSERT_GT(figure->income, 0) << figure->name;
            // Whole-number division drops the remainder: with an income of 10, a price of 6009
            // gives 600 and passes, while 6010 gives 601 and fails.
            EXPECT_LE(figure->price / figure->income, 600) << figure->name << " pays back too slowly";
            EXPECT_FALSE(figure->figureName.empty()) << figure->name;
        }
        EXPECT_GE(count, 3) << RarityName(rarity);
        EXPECT_GT(cheapest, dearestBelow) << RarityName(rarity);
        dearestBelow = dearest;
    }

    const SkinListSO& cosmetics = catalogue.skinList;
    int defaults = 0, forGold = 0, forAdverts = 0;
    for (const SkinRef& skin : cosmetics.listSkins) {
        defaults += skin->isDefault ? 1 : 0;
        forGold += !skin->isDefault && !skin->adsPurchase && skin->price > 0 ? 1 : 0;
        forAdverts += skin->adsPurchase ? 1 : 0;
    }
    // Exactly one, because DefaultSkin takes the first skin marked and a second mark would have no
    // effect there.
    EXPECT_EQ(defaults, 1);
    EXPECT_GE(forGold, 1);
    EXPECT_GE(forAdverts, 1);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(cosmetics.listPets.empty());
    for (const PetRef& pet : cosmetics.listPets) EXPECT_GT(pet->buff, 0) << pet->name;
    EXPECT_FALSE(cosmetics.listWings.empty());
    EXPECT_GE(catalogue.rebirth.listRebirthData.size(), 5u);

    const BotSO& bot = catalogue.bot;
    EXPECT_FLOAT_EQ(bot.speed, 7.5f);
    EXPECT_FLOAT_EQ(bot.chanceStealUser, 40.0f);
    // x is the lower end of the range and y the upper. For the two ranges after this one only the
    // upper end is pinned.
    EXPECT_FLOAT_EQ(bot.timeCollectMoney.x, 30.0f);
    EXPECT_FLOAT_EQ(bot.timeCollectMoney.y, 60.0f);
    EXPECT_FLOAT_EQ(bot.timeGoLockBase.y, 30.0f);
    EXPECT_FLOAT_EQ(bot.timeGoSteal.y, 15.0f);
    const json* botAsset = resources.LoadJson(CatalogueAssets::Bot);
    ASSERT_NE(botAsset, nullptr);
    EXPECT_TRUE(botAsset->contains("_comment")) << "the bots' chances are ours and the file says so";
}

// A copy of the shipped assets in a temporary root, one of them changed by the case.
class ShippedAssetCopy {
public:
    // Copies all four assets, so the one a case changes is the only difference from the shipped
    // set and a refusal can be put down to it.
    ShippedAssetCopy() {
        for (const std::string_view name :
             {CatalogueAssets::Figures, CatalogueAssets::Bot, CatalogueAssets::Cosmetics, CatalogueAssets::Rebirth}) {
            const std::string file = std::string(name) + ".json";
            directory_.Write(file, data_test::ReadFile(engine::Resources::DefaultRoot() / file));
        }
    }

    json Read(std::string_view name) const {
        return json::parse(data_test::ReadFile(directory_.path() / (std::string(name) + ".json")));
    }
    void Write(std::string_view name, std::string_view text) const { directory_.Write(std::string(name) + ".json", text); }

    // Builds a new Resources for each call, so the load starts from the files as the case left
    // them.
    CatalogueLoadResult Load() const {
        engine::Resources resources(directory_.path());
        return LoadCatalogue(resources);
    }

private:
    data_test::TemporaryDirectory directory_{"catalogue"};
};

// One way to spoil an asset. Either `change` or `rawText` must be set: with a null `rawText` the
// test calls `change`, and calling an empty std::function throws.
struct BrokenCase {
    const char* label;
    std::string_view asset;
    std::function<void(json&)> change;   // applied to the shipped document
    const char* rawText;                 // or, when set, the whole file
    std::vector<std::string> fragments;  // every one appears in a single error line
};

// Loads the copy, expects the catalogue refused (never left null) and one error line, short
// enough to read, that holds every fragment.
CatalogueLoadResult ExpectRefusedWithOneLineHolding(const ShippedAssetCopy& fresh, const std::vector<std::string>& fragments) {
    const engine::CapturingLogSink log;
    CatalogueLoadResult result = fresh.Load();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.catalogue, nullptr);
    bool found = false;
    // One line has to hold every fragment by itself, which ties the problem to its file and entry;
    // fragments spread over two lines do not count. A matching line of 400 characters or more is
    // not accepted either.
    for (const std::string& line : log.TextsAt(engine::LogLevel::Error)) {
        bool all = line.size() < 400;
        for (const std::string& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << "error text:\n" << result.error;
    return result;
}

// "PebblePup" is the shipped name of figures[0], so renaming that figure means changing these
// cases. The duplicate-name case copies it to figures[1], which is why the expected line puts it
// beside index 1. The malformed case needs raw text, as a parsed document can only be written back
// as valid JSON.
TEST(BrokenCatalogue, EachProblemIsRefusedWithALineNamingFileEntryAndProblem) {
    const std::vector<BrokenCase> cases = {
        {"duplicate figure name", CatalogueAssets::Figures,
         [](json& d) { d["figures"][1]["name"] = d["figures"][0]["name"]; }, nullptr,
         {"data/FigureCollectionSO.json", "figures[1] \"PebblePup\"", "repeats the name"}},
        {"negative price", CatalogueAssets::Figures, [](json& d) { d["figures"][2]["price"] = -5; }, nullptr,
         {"data/FigureCollectionSO.json", "figures[2]", "price -5 is negative"}},
        {"negative income", CatalogueAssets::Figures, [](json& d) { d["figures"][0]["income"] = -1; }, nullptr,
         {"figures[0] \"PebblePup\"", "income -1 is negative"}},
        {"no Mythic figure", CatalogueAssets::Figures,
         [](json& d) {
             // Builds a new array from the figures to keep, which leaves them unchanged, so the
             // absent tier is the problem under test.
             json kept = json::array();
             for (const json& f : d["figures"])
                 if (f["rarity"] != "Mythic") kept.push_back(f);
             d["figures"] = kept;
         },
         nullptr, {"data/FigureCollectionSO.json", "no figure of rarity Mythic"}},
        {"unknown rarity", CatalogueAssets::Figures, [](json& d) { d["figures"][0]["rarity"] = "Uncommon"; }, nullptr,
         {"figures[0] \"PebblePup\"", "member \"rarity\" should be one of"}},
        {"missing member", CatalogueAssets::Figures, [](json& d) { d["figures"][3].erase("income"); }, nullptr,
         {"figures[3]", "missing member \"income\""}},
        {"misspelt member", CatalogueAssets::Figures, [](json& d) { d["spawnTme"] = 3.0; }, nullptr,
         {"data/FigureCollectionSO.json: top level", "unknown member \"spawnTme\""}},
        {"no default skin", CatalogueAssets::Cosmetics,
         [](json& d) {
             // The flag is set to false rather than erased, as an absent member would be a
             // different problem.
             for (json& s : d["listSkins"]) s["isDefault"] = false;
         },
         nullptr, {"data/SkinListSO.json", "listSkins", "no skin is the default"}},
        {"empty skin list", CatalogueAssets::Cosmetics, [](json& d) { d["listSkins"] = json::array(); }, nullptr,
         {"data/SkinListSO.json", "listSkins", "the skin list is empty"}},
        {"duplicate pet name", CatalogueAssets::Cosmetics,
         [](json& d) { d["listPets"][1]["name"] = d["listPets"][0]["name"]; }, nullptr,
         {"listPets[1]", "repeats the name"}},
        {"negative rebirth reward", CatalogueAssets::Rebirth,
         [](json& d) { d["listRebirthData"][2]["MoneyReward"] = -1; }, nullptr,
         {"data/RebirthSO.json", "listRebirthData[2]", "MoneyReward -1 is negative"}},
        {"malformed JSON", CatalogueAssets::Bot, nullptr, "{\"speed\": 7.5,,}",
         {"data/BotSO.json", "cannot be loaded", "line 1"}},
        {"not an object", CatalogueAssets::Rebirth, nullptr, "[1, 2]", {"data/RebirthSO.json", "not a JSON object"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new copy for each case, so no change carries over into the next.
        const ShippedAssetCopy fresh;
        if (c.rawText != nullptr) {
            fresh.Write(c.asset, c.rawText);
        } else {
            json document = fresh.Read(c.asset);
            c.change(document);
            fresh.Write(c.asset, document.dump(2));
        }
        const CatalogueLoadResult result = ExpectRefusedWithOneLineHolding(fresh, c.fragments);
        // The helper has checked the log; this checks that the returned error text holds the
        // fragments too, though not that they share a line.
        for (const std::string& fragment : c.fragments) EXPECT_NE(result.error.find(fragment), std::string::npos) << fragment;
    }
}

// Hostile values at members of every kind, in each asset: wrong kinds, numbers beyond a float's
// range (they would read as infinity), whole numbers past 64 bits. Each is one short line naming
// file, entry and member, and the catalogue is refused as a whole, never half read.
TEST(BrokenCatalogue, HostileValuesAreRefusedWithALineNamingFileEntryAndMember) {
    struct HostileCase {
        std::string_view asset;
        std::function<void(json&)> change;
        std::vector<std::string> fragments;
    };
    // The largest unsigned 64-bit number, kept as text for json::parse. It is a valid whole number
    // but past the signed maximum of 9223372036854775807, so it must be refused rather than wrap
    // to -1.
    const std::string u64 = "18446744073709551615";
    // A float ends near 3.4e38, so 1e39 and 3.5e38 fit a JSON double but not the field. An income
    // of 2.5 must not be cut to 2, and true must not pass for a number nor 1 for a flag, although
    // C++ would convert them.
    const std::vector<HostileCase> cases = {
        {CatalogueAssets::Figures, [](json& d) { d["spawnTime"] = 1e39; },
         {"data/FigureCollectionSO.json: top level", "member \"spawnTime\" should be a number"}},
        {CatalogueAssets::Figures, [](json& d) { d["mythic"] = true; }, {"member \"mythic\" should be a number"}},
        {CatalogueAssets::Figures, [](json& d) { d["figures"][0]["name"] = 5; },
         {"figures[0]: member \"name\" should be a text"}},
        {CatalogueAssets::Figures, [](json& d) { d["figures"][0]["rarity"] = json::array({"Common"}); },
         {"figures[0] \"PebblePup\"", "member \"rarity\" should be one of"}},
        {CatalogueAssets::Figures, [](json& d) { d["figures"][0]["price"] = "5"; },
         {"figures[0] \"PebblePup\"", "member \"price\" should be a", "not the text \"5\""}},
        {CatalogueAssets::Figures, [](json& d) { d["figures"][1]["price"] = 1e300; }, {"figures[1]", "member \"price\" should be a"}},
        {CatalogueAssets::Figures, [&](json& d) { d["figures"][2]["income"] = json::parse(u64); },
         {"figures[2]", "member \"income\" should be a"}},
        {CatalogueAssets::Figures, [](json& d) { d["figures"][0]["income"] = 2.5; }, {"member \"income\" should be a"}},
        {CatalogueAssets::Bot, [](json& d) { d["speed"] = 3.5e38; }, {"data/BotSO.json", "member \"speed\" should be a number"}},
        {CatalogueAssets::Bot, [](json& d) { d["timeCollectMoney"] = json::array({30, -1e39}); },
         {"member \"timeCollectMoney\" should be [min, max]"}},
        {CatalogueAssets::Bot, [](json& d) { d["timeGoSteal"] = "5-15"; }, {"member \"timeGoSteal\" should be [min, max]"}},
        {CatalogueAssets::Cosmetics, [](json& d) { d["listSkins"][0]["isDefault"] = 1; },
         {"data/SkinListSO.json", "listSkins[0]", "member \"isDefault\" should be true or false"}},
        {CatalogueAssets::Cosmetics, [](json& d) { d["listPets"][0]["buff"] = 1.7976931348623157e308; },
         {"listPets[0]", "member \"buff\" should be a"}},
        {CatalogueAssets::Cosmetics, [](json& d) { d["listWings"][0]["icon"] = nullptr; },
         {"listWings[0]", "member \"icon\" should be a text, not null"}},
        {CatalogueAssets::Rebirth, [&](json& d) { d["listRebirthData"][0]["MoneyReward"] = json::parse(u64); },
         {"data/RebirthSO.json", "listRebirthData[0]", "member \"MoneyReward\" should be a whole number"}},
        {CatalogueAssets::Rebirth, [](json& d) { d["listRebirthData"][1]["MoneyMultiplier"] = json::object(); },
         {"listRebirthData[1]", "member \"MoneyMultiplier\" should be a", "not an object"}},
    };
    for (const HostileCase& c : cases) {
        // These cases have no label, so the last fragment tells which one failed; `fragments` must
        // not be empty.
        SCOPED_TRACE(c.fragments.back());
        const ShippedAssetCopy fresh;
        json document = fresh.Read(c.asset);
        c.change(document);
        fresh.Write(c.asset, document.dump(2));
        ExpectRefusedWithOneLineHolding(fresh, c.fragments);
    }
}

// The root is meant not to exist, so no asset can be found. Seeing both the figures file and the
// cosmetics file in the error shows that the load goes on after the first missing one and reports
// them together.
TEST(BrokenCatalogue, AMissingAssetIsRefusedToo) {
    engine::Resources resources(std::filesystem::temp_directory_path() / "snorf-data-no-such-root");
    const engine::CapturingLogSink log;
    const CatalogueLoadResult result = LoadCatalogue(resources);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("data/FigureCollectionSO.json: top level: cannot be loaded"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("data/SkinListSO.json"), std::string::npos);
}

}  // namespace
