/*
 * Turns the profile tree into one line of JSON and back, with catalogue entries stored by asset
 * name. Reading starts from a complete first-run record and overlays the stored values that pass
 * their checks, so refusing a value mostly means leaving the field alone. One reader object
 * carries the catalogue that resolves names and the problem list its steps append to. Both
 * directions spell out the member names by hand, so a new field needs the writer, the reader and
 * the reader's known-name lists changed together.
 */
#include "game/data/save_data_json.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"

namespace Game01::Scripts::Manager {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Scriptable::GameCatalogue;

// ---------------------------------------------------------------- writing

template <class Ref>
ordered_json KeyOf(const Ref& entry) {
    // An empty reference becomes an explicit null, so the reader can tell an empty choice from a
    // missing member.
    return entry ? ordered_json(entry->name) : ordered_json(nullptr);
}

template <class Ref>
ordered_json KeysOf(const std::vector<Ref>& list) {
    // Starts as an array so that an empty list is written as []. A default-constructed value would
    // be null, which the reader reports as not an array.
    ordered_json keys = ordered_json::array();
    for (const Ref& entry : list) keys.push_back(KeyOf(entry));
    return keys;
}

// Empty slots are written as null rather than skipped, because the position in the array is the
// seat: a lone figure in slot 2 gives null, null, its name, then nulls to the end.
ordered_json WarehouseJson(const WarehouseData& warehouse) {
    ordered_json floors = ordered_json::array();
    for (const Floor& floor : warehouse.floors) {
        ordered_json slots = ordered_json::array();
        for (const FigureRef& slot : floor.slots) slots.push_back(KeyOf(slot));
        floors.push_back(ordered_json{{"slots", std::move(slots)}});
    }
    return ordered_json{{"floors", std::move(floors)}};
}

// ---------------------------------------------------------------- reading

class ProfileReader {
public:
    ProfileReader(const GameCatalogue& catalogue, std::vector<std::string>& problems)
        : catalogue_(catalogue), problems_(problems) {}

    // Expects `root` to be an object and `out` to hold the first-run values already, since the
    // steps below leave a field as it is when its stored value is unusable.
    void ReadRoot(const json& root, SaveData& out) {
        // Must name each member WriteSaveDataJson puts at the top level. One left out here would
        // be reported as unknown at the next load, and a profile just written would count as
        // damaged.
        static const std::set<std::string, std::less<>> kMembers = {
            "playerData", "settingData", "skinOwn", "petOwn", "wingOwn", "skinUse", "petUse",
            "wingUse", "level", "rebirth", "completeTutorial", "completeBuyTutorial"};
        ReportUnknownMembers(root, kMembers, "");
        if (const json* player = Object(root, "playerData", "playerData")) ReadPlayer(*player, out.playerData);
        if (const json* settings = Object(root, "settingData", "settingData")) ReadSettings(*settings, out.settingData);

        const auto& cosmetics = catalogue_.skinList;
        RefList(root, "skinOwn", "skinOwn", out.skinOwn, [&](std::string_view key) { return cosmetics.FindSkin(key); });
        RefList(root, "petOwn", "petOwn", out.petOwn, [&](std::string_view key) { return cosmetics.FindPet(key); });
        RefList(root, "wingOwn", "wingOwn", out.wingOwn, [&](std::string_view key) { return cosmetics.FindWing(key); });
        // The fallback is for a name the catalogue does not know. A stored null is kept as no
        // skin, without the default taking its place.
        Ref(root, "skinUse", "skinUse", out.skinUse, cosmetics.DefaultSkin(), "the default skin",
            [&](std::string_view key) { return cosmetics.FindSkin(key); });
        Ref(root, "petUse", "petUse", out.petUse, PetRef(), "none",
            [&](std::string_view key) { return cosmetics.FindPet(key); });
        Ref(root, "wingUse", "wingUse", out.wingUse, WingRef(), "none",
            [&](std::string_view key) { return cosmetics.FindWing(key); });

        // The level may be any 32-bit value, while a rebirth count below 0 is refused: a stored -1
        // is reported and the count stays 0.
        Integer(root, "level", "level", out.level, std::numeric_limits<std::int32_t>::min());
        Integer(root, "rebirth", "rebirth", out.rebirth, std::int32_t{0});
        Boolean(root, "completeTutorial", "completeTutorial", out.completeTutorial);
        Boolean(root, "completeBuyTutorial", "completeBuyTutorial", out.completeBuyTutorial);
    }

    // Public because ReadSaveDataJson reports trouble with the whole text through it. An empty
    // path leaves out the prefix and its colon.
    void Problem(std::string_view path, std::string_view what) {
        std::string line(path);
        if (!line.empty()) line += ": ";
        line += what;
        problems_.push_back(std::move(line));
    }

private:
    static std::string Join(std::string_view parent, std::string_view member) {
        return parent.empty() ? std::string(member) : std::string(parent) + "." + std::string(member);
    }
    static std::string Indexed(std::string_view path, std::size_t index) {
        return std::string(path) + "[" + std::to_string(index) + "]";
    }
    static std::string Quoted(std::string_view text) { return engine::json::QuotedText(text); }

    void ReadPlayer(const json& player, PlayerData& out) {
        ReportUnknownMembers(player, {"gold", "warehouseData", "listCollection"}, "playerData");
        Integer(player, "gold", "playerData.gold", out.gold, std::numeric_limits<std::int64_t>::min());
        if (const json* warehouse = Object(player, "warehouseData", "playerData.warehouseData"))
            ReadWarehouse(*warehouse, out.warehouseData);
        RefList(player, "listCollection", "playerData.listCollection", out.listCollection,
                [&](std::string_view key) { return catalogue_.figureCollection.FindByName(key); });
    }

    void ReadSettings(const json& settings, SettingData& out) {
        ReportUnknownMembers(settings, {"musicEnabled", "sfxEnabled", "vibrationEnabled"}, "settingData");
        Boolean(settings, "musicEnabled", "settingData.musicEnabled", out.musicEnabled);
        Boolean(settings, "sfxEnabled", "settingData.sfxEnabled", out.sfxEnabled);
        Boolean(settings, "vibrationEnabled", "settingData.vibrationEnabled", out.vibrationEnabled);
    }

    // Leaves `out` with at least one floor on every path: the early returns come before the clear,
    // and past it there is at least one stored floor to append.
    void ReadWarehouse(const json& warehouse, WarehouseData& out) {
        const std::string path = "playerData.warehouseData";
        ReportUnknownMembers(warehouse, {"floors"}, path);
        const json* floors = Member(warehouse, "floors", path + ".floors", json::value_t::array, "an array");
        if (floors == nullptr) return;  // keeps the first-run floor
        if (floors->empty()) {
            Problem(path + ".floors", "no floor; one empty floor used");
            return;
        }
        out.floors.clear();
        for (std::size_t f = 0; f < floors->size(); ++f) {
            // The floor is appended before it is read, so a damaged one still takes its place as
            // an empty floor and those after it keep their index.
            out.floors.emplace_back(WarehouseData::SlotsPerFloor);
            ReadFloor((*floors)[f], Indexed(path + ".floors", f), out.floors.back());
        }
    }

    // Fills only the slots that resolve, so `out` must arrive with its slots empty. Repeats are
    // not checked here, unlike in RefList: the same figure may sit in several slots.
    void ReadFloor(const json& floor, const std::string& path, Floor& out) {
        if (!floor.is_object()) {
            Problem(path, "not an object; an empty floor used");
            return;
        }
        ReportUnknownMembers(floor, {"slots"}, path);
        const json* slots = Member(floor, "slots", path + ".slots", json::value_t::array, "an array");
        if (slots == nullptr) return;
        const std::size_t count = slots->size();
        if (count < Floor::kSlotCount)
            Problem(path + ".slots", std::to_string(count) + " slots instead of 10; padded with empty slots");
        else if (count > Floor::kSlotCount)
            Problem(path + ".slots", std::to_string(count) + " slots instead of 10; cut to 10");
        // With 7 stored slots, slots 7 to 9 stay empty. With 12, the last two are not looked at
        // and give no problem lines of their own.
        const std::size_t used = std::min(count, Floor::kSlotCount);
        for (std::size_t s = 0; s < used; ++s) {
            const json& slot = (*slots)[s];
            const std::string slotPath = Indexed(path + ".slots", s);
            if (slot.is_null()) continue;
            const engine::json::Read<std::string> name = engine::json::StringAt(slot, slotPath);
            if (!name.ok()) {
                Problem(slotPath, "not a figure name; the slot is left empty");
                continue;
            }
            const std::string& key = name.value;
            out.slots[s] = catalogue_.figureCollection.FindByName(key);
            if (!out.slots[s]) Problem(slotPath, "unknown figure " + Quoted(key) + "; the slot is left empty");
        }
    }

    void ReportUnknownMembers(const json& object, const std::set<std::string, std::less<>>& known, std::string_view path) {
        for (const auto& [member, value] : object.items()) {
            (void)value;
            if (known.find(member) == known.end()) Problem(path, "unknown member " + Quoted(member) + " left out");
        }
    }

    // The member when present and of the expected type; else a problem and nullptr (the caller
    // keeps the first-run value).
    const json* Member(const json& object, std::string_view member, std::string_view path, json::value_t type,
                       std::string_view typeName) {
        const auto found = object.find(member);
        if (found == object.end()) {
            Problem(path, "missing; its first-run value is used");
            return nullptr;
        }
        // The JSON library keeps a parsed non-negative whole number under an unsigned type, so
        // comparing types directly would refuse a plain 5. is_number_integer takes both kinds, but
        // not 5.0, which is held as a floating-point number.
        const bool matches = type == json::value_t::number_integer ? found->is_number_integer() : found->type() == type;
        if (!matches) {
            Problem(path, std::string("not ") + std::string(typeName) + "; its first-run value is used");
            return nullptr;
        }
        return &*found;
    }

    const json* Object(const json& object, std::string_view member, std::string_view path) {
        return Member(object, member, path, json::value_t::object, "an object");
    }

    void Boolean(const json& object, std::string_view member, std::string_view path, bool& out) {
        if (const json* value = Member(object, member, path, json::value_t::boolean, "true or false"))
            out = engine::json::BoolAt(*value, path).value;
    }

    // The bounds given to IntegerAt lie within the field's own type, so the final cast cannot
    // change the value. For a 32-bit field 2147483647 is taken, while 2147483648 is reported and
    // the field left as it was.
    template <class Int>
    void Integer(const json& object, std::string_view member, std::string_view path, Int& out, Int minimum) {
        const json* value = Member(object, member, path, json::value_t::number_integer, "a whole number");
        if (value == nullptr) return;
        // Written as a whole number (checked above), so a refusal here is one of range.
        const engine::json::Read<std::int64_t> read = engine::json::IntegerAt(*value, path, minimum, std::numeric_limits<Int>::max());
        if (!read.ok()) {
            Problem(path, value->dump() + " is out of range; its first-run value is used");
            return;
        }
        out = static_cast<Int>(read.value);
    }

    // Does its own lookup because Member accepts a single type, while here a name and null are
    // both valid. A missing or mistyped member leaves `out` untouched; an unknown name sets it to
    // `fallback`.
    template <class RefT, class Find>
    void Ref(const json& object, std::string_view member, std::string_view path, RefT& out, const RefT& fallback,
             std::string_view fallbackName, const Find& find) {
        const auto found = object.find(member);
        if (found == object.end()) {
            Problem(path, "missing; its first-run value is used");
            return;
        }
        if (found->is_null()) {
            out = nullptr;
            return;
        }
        const engine::json::Read<std::string> name = engine::json::StringAt(*found, path);
        if (!name.ok()) {
            Problem(path, "not a name or null; its first-run value is used");
            return;
        }
        const std::string& key = name.value;
        RefT entry = find(key);
        if (!entry) {
            Problem(path, "unknown entry " + Quoted(key) + "; " + std::string(fallbackName) + " used instead");
            entry = fallback;
        }
        out = std::move(entry);
    }

    template <class RefT, class Find>
    void RefList(const json& object, std::string_view member, std::string_view path, std::vector<RefT>& out,
                 const Find& find) {
        const json* list = Member(object, member, path, json::value_t::array, "an array");
        if (list == nullptr) return;
        // Only a usable array replaces the first-run list. An empty array, or one whose items are
        // all dropped, therefore leaves an empty list, even for skinOwn, which may start with the
        // default skin.
        out.clear();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            const std::string itemPath = Indexed(path, i);
            const engine::json::Read<std::string> name = engine::json::StringAt(item, itemPath);
            if (!name.ok()) {
                Problem(itemPath, "not a name; dropped");
                continue;
            }
            const std::string& key = name.value;
            RefT entry = find(key);
            if (!entry) {
                Problem(itemPath, "unknown entry " + Quoted(key) + "; dropped");
                continue;
            }
            // Compares the entries found and keeps the first of equal ones: A, B, A is read as A,
            // B with a problem at index 2.
            if (std::find(out.begin(), out.end(), entry) != out.end()) {
                Problem(itemPath, "repeats " + Quoted(key) + "; dropped");
                continue;
            }
            out.push_back(std::move(entry));
        }
    }

    const GameCatalogue& catalogue_;
    std::vector<std::string>& problems_;
};

}  // namespace

// ordered_json keeps insertion order, so the order of these assignments is the order in the stored
// text. Reading goes by name and does not depend on it.
std::string WriteSaveDataJson(const SaveData& saveData) {
    const PlayerData& player = saveData.playerData;
    const SettingData& settings = saveData.settingData;
    ordered_json root;
    root["playerData"] = ordered_json{{"gold", player.gold},
                                      {"warehouseData", WarehouseJson(player.warehouseData)},
                                      {"listCollection", KeysOf(player.listCollection)}};
    root["settingData"] = ordered_json{{"musicEnabled", settings.musicEnabled},
                                       {"sfxEnabled", settings.sfxEnabled},
                                       {"vibrationEnabled", settings.vibrationEnabled}};
    root["skinOwn"] = KeysOf(saveData.skinOwn);
    root["petOwn"] = KeysOf(saveData.petOwn);
    root["wingOwn"] = KeysOf(saveData.wingOwn);
    root["skinUse"] = KeyOf(saveData.skinUse);
    root["petUse"] = KeyOf(saveData.petUse);
    root["wingUse"] = KeyOf(saveData.wingUse);
    root["level"] = saveData.level;
    root["rebirth"] = saveData.rebirth;
    root["completeTutorial"] = saveData.completeTutorial;
    root["completeBuyTutorial"] = saveData.completeBuyTutorial;
    // The indent of -1 gives a single line. The replace handler swaps invalid UTF-8 for the
    // replacement character, where the default handler would throw and leave no text to store.
    return root.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The reader appends straight to the result's problem list, so the result is built first. Each
// early return adds a problem before it hands back the first-run record, which makes damaged()
// true.
ProfileReadResult ReadSaveDataJson(std::string_view text, const GameCatalogue& catalogue) {
    ProfileReadResult result{MakeFirstRunSaveData(catalogue.skinList), {}};
    ProfileReader reader(catalogue, result.problems);
    // The stored profile is one line of a few kilobytes, nested five deep.
    // A repeated member is damage to report, but not a reason to drop the rest of the record.
    engine::json::Document document =
        engine::json::Parse(text, engine::json::Limits{16, std::size_t{1} << 20, /*refuseRepeatedKeys=*/false});
    if (!document.ok()) {
        reader.Problem("", "not JSON (" + document.error + "); the first-run record is used");
        return result;
    }
    // Reading continues after this report: with level stored as 1 and then as 7, the level becomes
    // 7. Cutting the name keeps the line short.
    if (!document.repeatedKey.empty())
        reader.Problem("", "the member '" + document.repeatedKey.substr(0, 60) + "' appears twice in one object; the last is used");
    const json& root = document.value;
    if (!root.is_object()) {
        reader.Problem("", "not a JSON object; the first-run record is used");
        return result;
    }
    reader.ReadRoot(root, result.saveData);
    return result;
}

}  // namespace Game01::Scripts::Manager
