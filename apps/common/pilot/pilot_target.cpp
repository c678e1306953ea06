/*
 * Translates between a scenario's target names and PilotTarget, with one name table serving both
 * directions. ParseTarget looks up the kind first and then reads only the arguments that kind
 * takes, stopping at the first fault with its reason in `error`. Describe goes the other way and
 * gives the short text for logs and the timeline. An index left at -1 means that none was given.
 */
#include "apps/common/pilot/pilot_target.h"

#include <cmath>
#include <map>

#include "engine/json/checked_json.h"

namespace apps::pilot {

namespace {

// Built once, on first use. A new TargetKind needs an entry here, or scenarios cannot name it and
// NameOf answers "?".
const std::map<std::string, TargetKind>& Names() {
    static const std::map<std::string, TargetKind> names{
        {"conveyor", TargetKind::Conveyor}, {"own_slot", TargetKind::OwnSlot},   {"own_figure", TargetKind::OwnFigure},
        {"own_lock", TargetKind::OwnLock},  {"home", TargetKind::Home},          {"rival_figure", TargetKind::RivalFigure},
        {"point", TargetKind::Point}};
    return names;
}

// A linear search by value, which is enough for so small a table. Each kind has one name, so the
// result is the very name ParseTarget accepts.
std::string NameOf(TargetKind kind) {
    for (const auto& [name, value] : Names())
        if (value == kind) return name;
    return "?";
}

// A whole number in [low, high) under `key`; `required` false lets it be absent (then `fallback`).
bool ReadIndex(const nlohmann::json& arguments, const char* key, int low, int high, bool required, int fallback,
               int& out, std::string& error) {
    // `high` itself is excluded: with low 0 and high 10, 9 passes, 10 is refused, and the message
    // says "from 0 to 9". The fallback is not range-checked, which lets callers pass -1 for "not
    // given".
    if (!arguments.contains(key)) {
        if (required) {
            error = std::string("needs a whole number \"") + key + "\"";
            return false;
        }
        out = fallback;
        return true;
    }
    const nlohmann::json& value = arguments[key];
    // The type test guards the conversions after it, and the range is compared as long long, so
    // 4294967296 is refused instead of being cut down to 0 as an int.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() >= high) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high - 1);
        return false;
    }
    out = value.get<int>();
    return true;
}

}  // namespace

std::string PilotTarget::Describe() const {
    std::string text = NameOf(kind);
    switch (kind) {
        case TargetKind::OwnSlot:
        case TargetKind::OwnFigure: text += " " + std::to_string(slot); break;
        case TargetKind::RivalFigure:
            // Testing the base alone is enough for parsed targets, since ParseTarget sets base and
            // slot together or leaves both at -1. A named figure gives "rival_figure 4/0", an open
            // choice just "rival_figure".
            if (base >= 0) text += " " + std::to_string(base) + "/" + std::to_string(slot);
            break;
        case TargetKind::Point: {
            nlohmann::json p = nlohmann::json::array({point.x, point.y, point.z});
            text += " " + p.dump();
            break;
        }
        default: break;
    }
    return text;
}

std::optional<PilotTarget> ParseTarget(const nlohmann::json& arguments, std::string& error) {
    // The object and string tests run before the name is read, because get<std::string> throws on
    // any other type.
    if (!arguments.is_object() || !arguments.contains("target") || !arguments["target"].is_string()) {
        error = "needs a \"target\" name";
        return std::nullopt;
    }
    const std::string name = arguments["target"].get<std::string>();
    const auto found = Names().find(name);
    if (found == Names().end()) {
        // At most 60 characters of the name are quoted, so a long text in the scenario cannot
        // flood the error line.
        error = "unknown target \"" + name.substr(0, 60) + "\"";
        return std::nullopt;
    }
    PilotTarget target;
    target.kind = found->second;
    switch (target.kind) {
        case TargetKind::OwnSlot:
        case TargetKind::OwnFigure:
            if (!ReadIndex(arguments, "slot", 0, kSlotsPerBase, true, -1, target.slot, error)) return std::nullopt;
            break;
        case TargetKind::RivalFigure: {
            // Either both (one figure) or neither (the pilot picks).
            if (arguments.contains("base") != arguments.contains("slot")) {
                error = "\"rival_figure\" takes both \"base\" and \"slot\", or neither";
                return std::nullopt;
            }
            // Neither index is required at this point: with both absent they stay -1 and the pilot
            // picks a figure. With both present, base runs from 0 to 7 and slot from 0 to 9.
            if (!ReadIndex(arguments, "base", 0, kBaseCount, false, -1, target.base, error)) return std::nullopt;
            if (!ReadIndex(arguments, "slot", 0, kSlotsPerBase, false, -1, target.slot, error)) return std::nullopt;
            break;
        }
        case TargetKind::Point: {
            // The arena is a few hundred metres across; a point beyond it is a mistake in the file.
            constexpr double kFarthest = 10000.0;
            const auto p = arguments.find("point");
            bool ok = p != arguments.end() && p->is_array() && p->size() == 3;
            float xyz[3] = {0.0f, 0.0f, 0.0f};
            // `ok` already covers a missing, non-array or wrongly sized point, so the indexing is
            // reached only with three elements. The first bad number ends the loop, and `xyz` is
            // used only if all three were good.
            for (std::size_t i = 0; ok && i < 3; ++i) {
                const auto read = engine::json::NumberAt((*p)[i], "point", -kFarthest, kFarthest);
                ok = read.ok();
                xyz[i] = static_cast<float>(read.value);
            }
            if (!ok) {
                error = "\"point\" needs \"point\": [x, y, z] with numbers from -10000 to 10000";
                return std::nullopt;
            }
            target.point = {xyz[0], xyz[1], xyz[2]};
            break;
        }
        // The conveyor, the own lock and home need nothing beyond their name; extra keys such as
        // "slot" are ignored, not refused.
        default: break;
    }
    return target;
}

}  // namespace apps::pilot
