/*
 * Turns JSON documents into catalogue records and collects what is wrong with them as lines of
 * text. Each Parse function starts from a record with its defaults, wraps the document in an
 * EntryReader, asks for the members by name and ends with Finish, which reports the leftovers.
 * Problems are appended to the caller's list rather than thrown, so one run shows them together
 * and a record comes back even from a bad document. The Check functions work on such finished
 * records and no longer see the JSON; the bot's value checks sit inside ParseBot instead.
 */
#include "game/data/catalogue_parser.h"

#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/json/checked_json.h"

namespace Game01::Scripts::Scriptable {

namespace {

using nlohmann::json;

using engine::json::QuotedText;

// Reads the members of one JSON object of an asset and reports what is wrong with them, each
// line naming the file and the entry. Unknown members are reported by Finish.
class EntryReader {
public:
    // Keeps references to the JSON object and the problem list and a view of the file name, so all
    // three must outlive the reader. A value that is not an object is reported here once; later
    // reads then return quietly instead of adding a missing-member line each.
    EntryReader(const json& object, std::string_view file, std::string entry, CatalogueProblems& problems)
        : object_(object), file_(file), entry_(std::move(entry)), problems_(problems) {
        if (!object_.is_object()) Problem("is not a JSON object");
    }

    bool valid() const { return object_.is_object(); }

    void Problem(std::string_view what) {
        std::string line(file_);
        line += ": ";
        line += entry_.empty() ? std::string("top level") : entry_;
        line += ": ";
        line += what;
        problems_.push_back(std::move(line));
    }

    // Required members must be present; optional ones keep the value already in `out`.
    template <class T>
    void Required(std::string_view member, T& out) { Read(member, out, true); }
    template <class T>
    void Optional(std::string_view member, T& out) { Read(member, out, false); }

    // The member's JSON value, or nullptr (reported when required).
    const json* Raw(std::string_view member, bool required) {
        // Noted before the lookup and whatever the value turns out to be, so a member of the wrong
        // kind gets its own problem and is not also called unknown by Finish.
        seen_.emplace(member);
        if (!valid()) return nullptr;
        const auto found = object_.find(member);
        if (found == object_.end()) {
            if (required) Problem("missing member " + QuotedText(member));
            return nullptr;
        }
        return &*found;
    }

    // Reports every member no reader asked for, except "_comment" notes.
    void Finish() {
        // Has to run after the last read, because a member not yet asked for at this point counts
        // as unknown. An invalid object was already reported by the constructor.
        if (!valid()) return;
        for (const auto& [member, value] : object_.items()) {
            (void)value;
            if (member == "_comment" || seen_.count(member) != 0) continue;
            Problem("unknown member " + QuotedText(member));
        }
    }

    const std::string& entry() const { return entry_; }

private:
    // A failed conversion leaves `out` as it was, so the record keeps its default and parsing goes
    // on with the next member. An optional member may be absent, but once present with the wrong
    // kind it is reported like a required one. The type of `out` picks both the Convert and the
    // Expectation overload, so a new member type needs one of each.
    template <class T>
    void Read(std::string_view member, T& out, bool required) {
        const json* value = Raw(member, required);
        if (value == nullptr) return;
        if (!Convert(*value, out))
            Problem("member " + QuotedText(member) + " " + std::string(Expectation(out)) + ", not " + engine::json::Describe(*value));
    }

    // Each kind is read by the engine's typed reads; only this reader's wording is its own.
    static bool Convert(const json& value, std::string& out) { return Take(engine::json::StringAt(value, {}), out); }
    static bool Convert(const json& value, bool& out) { return Take(engine::json::BoolAt(value, {}), out); }
    static bool Convert(const json& value, float& out) {
        // Within a float's range: a larger number would read as infinity.
        const double largest = std::numeric_limits<float>::max();
        double wide = 0.0;
        if (!Take(engine::json::NumberAt(value, {}, -largest, largest), wide)) return false;
        out = static_cast<float>(wide);
        return true;
    }
    static bool Convert(const json& value, std::int64_t& out) { return Take(engine::json::IntegerAt(value, {}), out); }
    // The limits are applied to the 64-bit value before the cast, so 3000000000 is refused instead
    // of wrapping to a negative number.
    static bool Convert(const json& value, std::int32_t& out) {
        std::int64_t wide = 0;
        if (!Take(engine::json::IntegerAt(value, {}, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()),
                  wide))
            return false;
        out = static_cast<std::int32_t>(wide);
        return true;
    }
    // Goes through the text overload first, so a rarity has to be written by name: "Epic" is read,
    // the number 2 is refused. An unknown name and a value that is not a text fail alike and give
    // the same message.
    static bool Convert(const json& value, FigureRarity& out) {
        std::string name;
        if (!Convert(value, name)) return false;
        const std::optional<FigureRarity> rarity = RarityFromName(name);
        if (!rarity) return false;
        out = *rarity;
        return true;
    }
    static bool Convert(const json& value, engine::Vector2& out) {
        if (!value.is_array() || value.size() != 2) return false;
        // Both halves go into a local first. With a default of (5, 30), the input [7, "x"] leaves
        // (5, 30) in place rather than a mixed (7, 30).
        engine::Vector2 read;
        if (!Convert(value[0], read.x) || !Convert(value[1], read.y)) return false;
        out = read;
        return true;
    }

    // The typed conversions assign `out` only after a successful read, which is what lets Read
    // promise that a bad member keeps its default.
    template <class T>
    static bool Take(engine::json::Read<T> read, T& out) {
        if (!read.ok()) return false;
        out = std::move(read.value);
        return true;
    }

    // The argument of these overloads only selects the wording by type; its value is not used.
    static std::string_view Expectation(const std::string&) { return "should be a text"; }
    static std::string_view Expectation(bool) { return "should be true or false"; }
    static std::string_view Expectation(float) { return "should be a number"; }
    static std::string_view Expectation(std::int64_t) { return "should be a whole number"; }
    static std::string_view Expectation(std::int32_t) { return "should be a 32-bit whole number"; }
    static std::string_view Expectation(FigureRarity) {
        // Spelled out by hand, so a rarity added to the enum or renamed must be changed here too.
        return "should be one of \"Common\", \"Rare\", \"Epic\", \"Legendary\", \"Mythic\", \"SnorfletGod\"";
    }
    // Covers the shape of the pair only; the order of min and max is tested by ParseBot after the
    // read.
    static std::string_view Expectation(const engine::Vector2&) { return "should be [min, max]"; }

    const json& object_;
    std::string_view file_;
    std::string entry_;
    CatalogueProblems& problems_;
    std::set<std::string, std::less<>> seen_;
};

// Reads the array member `member` of `root`, calling `readEntry(reader)` for each element with
// a reader labelled "member[i] "name"".
template <class ReadEntry>
void ForEachEntry(EntryReader& root, std::string_view member, std::string_view file, CatalogueProblems& problems,
                  const ReadEntry& readEntry) {
    // Asking through `root` also marks the list as known, so this must come before root.Finish. A
    // missing list is reported by Raw, while an empty array passes here without a problem.
    const json* list = root.Raw(member, true);
    if (list == nullptr) return;
    if (!list->is_array()) {
        root.Problem("member " + QuotedText(member) + " should be an array");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& element = (*list)[i];
        std::string label = std::string(member) + "[" + std::to_string(i) + "]";
        // The name is looked up ahead of the reader so that every problem of the entry can carry
        // it. If it is missing or not a text the label stays at, say, figures[1], and the entry
        // can still be found by its index.
        if (element.is_object()) {
            const auto name = element.find("name");
            if (name != element.end())
                if (const auto text = engine::json::StringAt(*name, "name"); text.ok()) label += " " + QuotedText(text.value);
        }
        // An element that is not an object is reported by the constructor and skips readEntry, so
        // it adds no record. An object with bad members still reaches readEntry and adds a record
        // holding defaults for them.
        EntryReader reader(element, file, std::move(label), problems);
        if (reader.valid()) readEntry(reader);
        reader.Finish();
    }
}

// Builds the same form of label as ForEachEntry, so problems found while reading and problems
// found by the checks look alike.
std::string EntryLabel(std::string_view list, std::size_t index, std::string_view name) {
    return std::string(list) + "[" + std::to_string(index) + "] " + QuotedText(name);
}

void Report(CatalogueProblems& problems, std::string_view file, const std::string& entry, std::string_view what) {
    problems.push_back(std::string(file) + ": " + entry + ": " + std::string(what));
}

// Empty and repeated asset names in one list: names are the keys the profile stores.
template <class Ref>
void CheckNames(const std::vector<Ref>& list, std::string_view listName, std::string_view file, CatalogueProblems& problems) {
    // The first holder of a name is accepted and each later one is reported: three entries with
    // one name give two lines. Empty names are not put into the set, so two of them are reported
    // as empty, not as repeats.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list[i]->name;
        if (name.empty()) Report(problems, file, EntryLabel(listName, i, name), "has an empty name");
        else if (!names.insert(name).second) Report(problems, file, EntryLabel(listName, i, name), "repeats the name of an earlier entry");
    }
}

// Takes 64 bits so that narrower members such as a pet's buff widen without loss. Zero passes.
void CheckNotNegative(std::int64_t value, std::string_view member, std::string_view file, const std::string& entry,
                      CatalogueProblems& problems) {
    if (value < 0) Report(problems, file, entry, std::string(member) + " " + std::to_string(value) + " is negative");
}

template <class Ref>
void CheckPrices(const std::vector<Ref>& list, std::string_view listName, std::string_view file, CatalogueProblems& problems) {
    for (std::size_t i = 0; i < list.size(); ++i)
        CheckNotNegative(list[i]->price, "price", file, EntryLabel(listName, i, list[i]->name), problems);
}

}  // namespace

// The odds and spawnTime have defaults in the record and are optional; the figure list is
// required. Value rules such as negative weights are left to CheckFigureCollection.
FigureCollectionSO ParseFigureCollection(const json& document, std::string_view file, CatalogueProblems& problems) {
    FigureCollectionSO collection;
    EntryReader root(document, file, "", problems);
    root.Optional("spawnTime", collection.spawnTime);
    root.Optional("common", collection.common);
    root.Optional("rare", collection.rare);
    root.Optional("epic", collection.epic);
    root.Optional("legendary", collection.legendary);
    root.Optional("mythic", collection.mythic);
    root.Optional("god", collection.god);
    ForEachEntry(root, "figures", file, problems, [&](EntryReader& entry) {
        FigureSO figure;
        entry.Required("name", figure.name);
        entry.Required("figureName", figure.figureName);
        entry.Required("rarity", figure.rarity);
        entry.Required("price", figure.price);
        entry.Required("income", figure.income);
        entry.Required("model", figure.model);
        entry.Required("audioClip", figure.audioClip);
        entry.Required("sprite", figure.sprite);
        entry.Required("heightTag", figure.heightTag);
        // Added even when some members failed to read, so the later checks see the entry too. From
        // here on the figure is shared and const.
        collection.figures.push_back(std::make_shared<const FigureSO>(std::move(figure)));
    });
    root.Finish();
    return collection;
}

BotSO ParseBot(const json& document, std::string_view file, CatalogueProblems& problems) {
    BotSO bot;
    EntryReader root(document, file, "", problems);
    root.Optional("speed", bot.speed);
    root.Optional("chanceStealUser", bot.chanceStealUser);
    root.Optional("timeCollectMoney", bot.timeCollectMoney);
    root.Optional("timeGoLockBase", bot.timeGoLockBase);
    root.Optional("timeGoSteal", bot.timeGoSteal);
    // The nested object gets a reader of its own, with its own set of seen members. The
    // percentages are required because one left out would otherwise quietly stay at 0.
    if (const json* chances = root.Raw("figureProbability", true)) {
        EntryReader entry(*chances, file, "figureProbability", problems);
        FigureProbability& p = bot.figureProbability;
        entry.Required("common", p.common);
        entry.Required("rare", p.rare);
        entry.Required("epic", p.epic);
        entry.Required("legendary", p.legendary);
        entry.Required("mythic", p.mythic);
        entry.Required("god", p.god);
        // Needed besides root.Finish, which looks only at top-level names and would not notice a
        // mistyped rarity in here.
        entry.Finish();
    }
    root.Finish();
    // These tests see the final values, defaults included, so a member left out is judged by its
    // default. Problem still works after Finish, which only adds lines and closes nothing.
    if (bot.speed < 0.0f) root.Problem("speed is negative");
    const std::pair<const char*, engine::Vector2> ranges[] = {
        {"timeCollectMoney", bot.timeCollectMoney}, {"timeGoLockBase", bot.timeGoLockBase}, {"timeGoSteal", bot.timeGoSteal}};
    // Equal ends are allowed: [5, 5] passes, while [30, 10] and [-1, 5] are each reported once.
    for (const auto& [member, range] : ranges)
        if (range.x < 0.0f || range.x > range.y) root.Problem(std::string(member) + " should be [min, max] with 0 <= min <= max");
    return bot;
}

// All three lists must be present, though an empty one reads without a problem; CheckSkinList then
// objects to an empty skin list only.
SkinListSO ParseSkinList(const json& document, std::string_view file, CatalogueProblems& problems) {
    SkinListSO cosmetics;
    EntryReader root(document, file, "", problems);
    ForEachEntry(root, "listSkins", file, problems, [&](EntryReader& entry) {
        SkinSO skin;
        entry.Required("name", skin.name);
        entry.Required("model", skin.model);
        entry.Required("avatar", skin.avatar);
        entry.Required("icon", skin.icon);
        entry.Required("price", skin.price);
        entry.Optional("adsPurchase", skin.adsPurchase);
        entry.Optional("isDefault", skin.isDefault);
        cosmetics.listSkins.push_back(std::make_shared<const SkinSO>(std::move(skin)));
    });
    ForEachEntry(root, "listPets", file, problems, [&](EntryReader& entry) {
        PetSO pet;
        entry.Required("name", pet.name);
        entry.Required("model", pet.model);
        entry.Required("icon", pet.icon);
        entry.Required("price", pet.price);
        entry.Required("buff", pet.buff);
        entry.Optional("adsPurchase", pet.adsPurchase);
        cosmetics.listPets.push_back(std::make_shared<const PetSO>(std::move(pet)));
    });
    ForEachEntry(root, "listWings", file, problems, [&](EntryReader& entry) {
        WingSO wing;
        entry.Required("name", wing.name);
        entry.Required("model", wing.model);
        entry.Required("icon", wing.icon);
        entry.Required("price", wing.price);
        entry.Optional("adsPurchase", wing.adsPurchase);
        cosmetics.listWings.push_back(std::make_shared<const WingSO>(std::move(wing)));
    });
    root.Finish();
    return cosmetics;
}

RebirthSO ParseRebirth(const json& document, std::string_view file, CatalogueProblems& problems) {
    RebirthSO rebirth;
    EntryReader root(document, file, "", problems);
    // Steps have no name member, so problems identify them by index alone, and the vector keeps
    // the order of the document.
    ForEachEntry(root, "listRebirthData", file, problems, [&](EntryReader& entry) {
        RebitrhData step;
        entry.Required("MoneyRequired", step.MoneyRequired);
        entry.Required("MoneyMultiplier", step.MoneyMultiplier);
        entry.Required("MoneyReward", step.MoneyReward);
        entry.Required("TimeLockBonus", step.TimeLockBonus);
        rebirth.listRebirthData.push_back(step);
    });
    root.Finish();
    return rebirth;
}

// Names, prices and incomes are judged per figure first, then weights and coverage per rarity,
// then the spawn time. Nothing stops at the first problem.
void CheckFigureCollection(const FigureCollectionSO& figures, std::string_view file, CatalogueProblems& problems) {
    CheckNames(figures.figures, "figures", file, problems);
    for (std::size_t i = 0; i < figures.figures.size(); ++i) {
        const FigureSO& figure = *figures.figures[i];
        const std::string entry = EntryLabel("figures", i, figure.name);
        CheckNotNegative(figure.price, "price", file, entry, problems);
        CheckNotNegative(figure.income, "income", file, entry, problems);
    }
    // The comparison with Rare relies on the enum values rising with the tier. A catalogue holding
    // only Common and Rare figures gets four lines here, one for each tier from Epic up; a weight
    // of exactly 0 is accepted.
    for (const FigureRarity rarity : kAllRarities) {
        if (figures.WeightOf(rarity) < 0.0f)
            Report(problems, file, "top level", "the weight of " + std::string(RarityName(rarity)) + " is negative");
        // The conveyor's guaranteed spawns draw a figure of every rarity above Rare.
        if (rarity > FigureRarity::Rare && !figures.HasRarity(rarity))
            Report(problems, file, "figures", "no figure of rarity " + std::string(RarityName(rarity)));
    }
    // Written as a negated comparison so that NaN fails along with 0 and negative values;
    // `spawnTime <= 0` would let NaN through.
    if (!(figures.spawnTime > 0.0f)) Report(problems, file, "top level", "spawnTime should be above 0");
}

// Names are compared within each list separately, so a skin and a pet may share one.
void CheckSkinList(const SkinListSO& cosmetics, std::string_view file, CatalogueProblems& problems) {
    if (cosmetics.listSkins.empty()) Report(problems, file, "listSkins", "the skin list is empty");
    CheckNames(cosmetics.listSkins, "listSkins", file, problems);
    CheckNames(cosmetics.listPets, "listPets", file, problems);
    CheckNames(cosmetics.listWings, "listWings", file, problems);
    CheckPrices(cosmetics.listSkins, "listSkins", file, problems);
    CheckPrices(cosmetics.listPets, "listPets", file, problems);
    CheckPrices(cosmetics.listWings, "listWings", file, problems);
    for (std::size_t i = 0; i < cosmetics.listPets.size(); ++i)
        CheckNotNegative(cosmetics.listPets[i]->buff, "buff", file, EntryLabel("listPets", i, cosmetics.listPets[i]->name),
                         problems);
    // Exactly one default is wanted. An empty list has already been reported above, so the missing
    // default is not reported on top of it; three marked skins give a single line with the count
    // 3.
    std::size_t defaults = 0;
    for (const SkinRef& skin : cosmetics.listSkins)
        if (skin->isDefault) ++defaults;
    if (!cosmetics.listSkins.empty() && defaults == 0) Report(problems, file, "listSkins", "no skin is the default (isDefault)");
    if (defaults > 1) Report(problems, file, "listSkins", std::to_string(defaults) + " skins are marked default; one is expected");
}

void CheckRebirth(const RebirthSO& rebirth, std::string_view file, CatalogueProblems& problems) {
    for (std::size_t i = 0; i < rebirth.listRebirthData.size(); ++i) {
        const RebitrhData& step = rebirth.listRebirthData[i];
        // Written out here because EntryLabel needs a name, which a step lacks; the result matches
        // the label ForEachEntry uses for it.
        const std::string entry = "listRebirthData[" + std::to_string(i) + "]";
        CheckNotNegative(step.MoneyRequired, "MoneyRequired", file, entry, problems);
        CheckNotNegative(step.MoneyReward, "MoneyReward", file, entry, problems);
        CheckNotNegative(step.TimeLockBonus, "TimeLockBonus", file, entry, problems);
        // Compared directly as floating point: passed through the 64-bit integer parameter of
        // CheckNotNegative, -0.5 would be cut to 0 and accepted.
        if (step.MoneyMultiplier < 0.0f) Report(problems, file, entry, "MoneyMultiplier is negative");
    }
}

}  // namespace Game01::Scripts::Scriptable
