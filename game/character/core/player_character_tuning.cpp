#include "game/character/core/player_character_tuning.h"

#include <array>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"

namespace Vellotrix::Abilities {

namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Logs and returns; nothing here throws or stops the parse, so one document can report several
    // problems in a single load.
    void Problem(std::string_view entry, std::string_view problem) const {
        engine::log::Error(std::string(source_) + ": " + std::string(entry) + ": " + std::string(problem));
    }

    // The object at `key` of `parent`, or null (reported when present but not an object).
    const json* Object(const json& parent, const char* key, std::string_view entry) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        // A JSON null counts as present, so "mover": null is reported, while leaving the key out
        // is not.
        if (!it->is_object()) {
            Problem(entry, "must be an object; defaults kept");
            return nullptr;
        }
        // Points into the parent document, so it is valid only while that document lives
        // unchanged.
        return &*it;
    }

    void Float(const json& parent, const char* key, std::string_view entry, float& target) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return;
        // Within a float's range: a larger number would read as infinity.
        const float largest = std::numeric_limits<float>::max();
        const auto read = engine::json::NumberAt(*it, key, -largest, largest);
        if (!read.ok()) {
            Problem(std::string(entry) + "." + key, "must be a finite number; default kept");
            return;
        }
        target = static_cast<float>(read.value);
    }

    // Reads into a copy, so a value of 0 or below never reaches the target. With a default of 2,
    // an entry of -1 is reported here and 2 stays; an entry of "fast" is reported by Float, the
    // copy stays 2 and passes, so there is one message and not two. The default must itself be
    // above 0, or a missing key would be reported.
    void Positive(const json& parent, const char* key, std::string_view entry, float& target) const {
        float value = target;
        Float(parent, key, entry, value);
        if (value > 0.0f) {
            target = value;
        } else {
            Problem(std::string(entry) + "." + key, "must be above 0; default kept");
        }
    }

    void Int(const json& parent, const char* key, std::string_view entry, int& target) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return;
        // Within an int's range: a larger one would wrap round into something that passes the checks.
        const auto read = engine::json::IntegerAt(*it, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!read.ok()) {
            Problem(std::string(entry) + "." + key, "must be a whole number; default kept");
            return;
        }
        target = static_cast<int>(read.value);
    }

    void Text(const json& parent, const char* key, std::string_view entry, std::string& target) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return;
        auto read = engine::json::StringAt(*it, key);
        if (!read.ok() || read.value.empty()) {
            Problem(std::string(entry) + "." + key, "must be a non-empty text; default kept");
            return;
        }
        target = std::move(read.value);
    }

    void Texts(const json& parent, const char* key, std::string_view entry, std::vector<std::string>& target) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return;
        if (!it->is_array()) {
            Problem(std::string(entry) + key, "must be a list of layer names; default kept");
            return;
        }
        std::vector<std::string> names;
        for (const json& item : *it) {
            if (auto read = engine::json::StringAt(item, key); read.ok() && !read.value.empty())
                names.push_back(std::move(read.value));
            else
                Problem(std::string(entry) + key, "skips an item that is not a layer name");
        }
        target = std::move(names);
    }

private:
    std::string_view source_;
};

void ReadMovementStyle(const Reader& reader, const json& parent, MovementStyle& target) {
    const auto it = parent.find("movementByKey");
    if (it == parent.end()) return;
    const auto read = engine::json::EnumAt<MovementStyle>(*it, "movementByKey",
                                                          {{"HoldToWalk", MovementStyle::HoldToWalk},
                                                           {"HoldToRun", MovementStyle::HoldToRun},
                                                           {"DoNothing", MovementStyle::DoNothing}});
    if (read.ok()) {
        target = read.value;
        return;
    }
    reader.Problem("abilities.Locomotion.movementByKey", "must be HoldToWalk, HoldToRun or DoNothing; default kept");
}

void ReadAbilities(const Reader& reader, const json& abilities, PlayerCharacterTuning& tuning) {
    if (const json* entry = reader.Object(abilities, "Locomotion", "abilities.Locomotion")) {
        auto& t = tuning.locomotion;
        reader.Int(*entry, "priority", "abilities.Locomotion", t.priority);
        reader.Positive(*entry, "walkSpeed", "abilities.Locomotion", t.walkSpeed);
        reader.Positive(*entry, "sprintSpeed", "abilities.Locomotion", t.sprintSpeed);
        ReadMovementStyle(reader, *entry, t.movementByKey);
    }
    if (const json* entry = reader.Object(abilities, "Strafe", "abilities.Strafe")) {
        reader.Int(*entry, "priority", "abilities.Strafe", tuning.strafe.priority);
        reader.Positive(*entry, "strafeWalkSpeed", "abilities.Strafe", tuning.strafe.strafeWalkSpeed);
    }
    if (const json* entry = reader.Object(abilities, "Crouch", "abilities.Crouch")) {
        auto& t = tuning.crouch;
        reader.Int(*entry, "priority", "abilities.Crouch", t.priority);
        reader.Positive(*entry, "capsuleHeightOnCrouch", "abilities.Crouch", t.capsuleHeightOnCrouch);
        reader.Positive(*entry, "speed", "abilities.Crouch", t.speed);
    }
    if (const json* entry = reader.Object(abilities, "Crawl", "abilities.Crawl")) {
        auto& t = tuning.crawl;
        reader.Int(*entry, "priority", "abilities.Crawl", t.priority);
        reader.Positive(*entry, "crawlSpeed", "abilities.Crawl", t.crawlSpeed);
        reader.Positive(*entry, "capsuleHeightOnCrawl", "abilities.Crawl", t.capsuleHeightOnCrawl);
        reader.Positive(*entry, "maxHeightToStartCrawl", "abilities.Crawl", t.maxHeightToStartCrawl);
    }
    if (const json* entry = reader.Object(abilities, "Roll", "abilities.Roll")) {
        auto& t = tuning.roll;
        reader.Int(*entry, "priority", "abilities.Roll", t.priority);
        reader.Positive(*entry, "rollSpeed", "abilities.Roll", t.rollSpeed);
        reader.Positive(*entry, "capsuleHeightOnRoll", "abilities.Roll", t.capsuleHeightOnRoll);
    }
    if (const json* entry = reader.Object(abilities, "AirControlAbility", "abilities.AirControlAbility")) {
        auto& t = tuning.air;
        const char* name = "abilities.AirControlAbility";
        reader.Int(*entry, "priority", name, t.priority);
        reader.Positive(*entry, "jumpHeight", name, t.jumpHeight);
        reader.Positive(*entry, "speedOnAir", name, t.speedOnAir);
        reader.Positive(*entry, "airControl", name, t.airControl);
        reader.Positive(*entry, "heightForHardLand", name, t.heightForHardLand);
        reader.Positive(*entry, "heightForKillOnLand", name, t.heightForKillOnLand);
        reader.Text(*entry, "hardLandClip", name, t.hardLandClip);
        if (t.heightForKillOnLand <= t.heightForHardLand) {
            reader.Problem(name, "heightForKillOnLand must lie above heightForHardLand; both defaults used");
            t.heightForHardLand = PlayerCharacterTuning::AirTuning{}.heightForHardLand;
            t.heightForKillOnLand = PlayerCharacterTuning::AirTuning{}.heightForKillOnLand;
        }
    }
    if (const json* entry = reader.Object(abilities, "ClimbAbility", "abilities.ClimbAbility")) {
        auto& t = tuning.climb;
        const char* name = "abilities.ClimbAbility";
        reader.Int(*entry, "priority", name, t.priority);
        reader.Text(*entry, "layerName", name, t.layerName);
        reader.Int(*entry, "layerIndex", name, t.layerIndex);
        if (t.layerIndex < 1 || t.layerIndex > 31) {
            reader.Problem("abilities.ClimbAbility.layerIndex", "must be 1..31; default kept");
            t.layerIndex = PlayerCharacterTuning::ClimbTuning{}.layerIndex;
        }
        reader.Float(*entry, "offsetOnLedgeX", name, t.offsetOnLedgeX);
        reader.Float(*entry, "offsetOnLedgeY", name, t.offsetOnLedgeY);
        reader.Positive(*entry, "grabReferenceHeight", name, t.grabReferenceHeight);
        reader.Positive(*entry, "startClimbMatchTime", name, t.startClimbMatchTime);
        reader.Positive(*entry, "matchTargetStart", name, t.matchTargetStart);
        reader.Positive(*entry, "matchTargetEnd", name, t.matchTargetEnd);
        reader.Positive(*entry, "climbUpEndTime", name, t.climbUpEndTime);
        if (t.matchTargetStart >= t.matchTargetEnd || t.matchTargetEnd > 1.0f || t.climbUpEndTime > 1.0f) {
            reader.Problem(name, "the match window must lie inside 0..1 in order, and the end time at most 1; defaults used");
            const PlayerCharacterTuning::ClimbTuning defaults;
            t.matchTargetStart = defaults.matchTargetStart;
            t.matchTargetEnd = defaults.matchTargetEnd;
            t.climbUpEndTime = defaults.climbUpEndTime;
        }
    }
}

}  // namespace

std::string PlayerCharacterTuning::PriorityProblem() const {
    const std::array<std::pair<const char*, int>, 5> groundMoves{{
        {"Strafe", strafe.priority},
        {"Crouch", crouch.priority},
        {"Crawl", crawl.priority},
        {"Roll", roll.priority},
        {"Locomotion", locomotion.priority},
    }};
    for (std::size_t i = 0; i < groundMoves.size(); ++i) {
        for (std::size_t j = i + 1; j < groundMoves.size(); ++j)
            if (groundMoves[i].second == groundMoves[j].second)
                return std::string(groundMoves[i].first) + " and " + groundMoves[j].first + " share a priority";
        if (groundMoves[i].second >= air.priority)
            return std::string(groundMoves[i].first) + " must lie below AirControlAbility";
        if (groundMoves[i].second < locomotion.priority)
            return std::string(groundMoves[i].first) + " must lie above Locomotion";
    }
    if (air.priority >= PlayerPriorities::kTraversalLowest)
        return "AirControlAbility must lie below the traversal band (" + std::to_string(PlayerPriorities::kTraversalLowest) +
               " and up)";
    if (climb.priority < PlayerPriorities::kTraversalLowest || climb.priority > PlayerPriorities::kTraversalHighest)
        return "ClimbAbility must lie in the traversal band (" + std::to_string(PlayerPriorities::kTraversalLowest) + " to " +
               std::to_string(PlayerPriorities::kTraversalHighest) + ")";
    return {};
}

PlayerCharacterTuning ParsePlayerCharacterTuning(const json& document, std::string_view source) {
    PlayerCharacterTuning tuning;
    const Reader reader(source);
    if (!document.is_object()) {
        reader.Problem("document", "must be an object; defaults used");
        return tuning;
    }
    reader.Text(document, "tag", "", tuning.tag);
    if (const json* layer = reader.Object(document, "layer", "layer")) {
        reader.Text(*layer, "name", "layer", tuning.layerName);
        reader.Int(*layer, "index", "layer", tuning.layerIndex);
        if (tuning.layerIndex < 1 || tuning.layerIndex > 31) {
            reader.Problem("layer.index", "must be 1..31; default kept");
            tuning.layerIndex = PlayerCharacterTuning{}.layerIndex;
        }
    }
    reader.Texts(document, "groundLayers", "", tuning.groundLayers);
    reader.Texts(document, "obstacleLayers", "", tuning.obstacleLayers);
    if (const json* capsule = reader.Object(document, "capsule", "capsule")) {
        auto& c = tuning.capsule;
        reader.Positive(*capsule, "height", "capsule", c.height);
        reader.Positive(*capsule, "radius", "capsule", c.radius);
        reader.Positive(*capsule, "skinWidth", "capsule", c.skinWidth);
        reader.Float(*capsule, "stepOffset", "capsule", c.stepOffset);
        reader.Float(*capsule, "slopeLimit", "capsule", c.slopeLimit);
    }
    if (const json* mover = reader.Object(document, "mover", "mover")) {
        auto& m = tuning.mover;
        reader.Positive(*mover, "rotationSmoothTime", "mover", m.rotationSmoothTime);
        reader.Positive(*mover, "speedChangeRate", "mover", m.speedChangeRate);
        reader.Float(*mover, "groundedOffset", "mover", m.groundedOffset);
        reader.Positive(*mover, "groundedRadius", "mover", m.groundedRadius);
        reader.Float(*mover, "gravity", "mover", m.gravity);
    }
    reader.Text(document, "animator", "", tuning.animator);
    reader.Text(document, "avatar", "", tuning.avatar);
    reader.Text(document, "poses", "", tuning.poses);
    if (const json* target = reader.Object(document, "cameraTarget", "cameraTarget")) {
        reader.Text(*target, "name", "cameraTarget", tuning.cameraTargetName);
        reader.Float(*target, "height", "cameraTarget", tuning.cameraTargetHeight);
    }
    if (const json* abilities = reader.Object(document, "abilities", "abilities")) ReadAbilities(reader, *abilities, tuning);

    if (const std::string problem = tuning.PriorityProblem(); !problem.empty()) {
        reader.Problem("abilities", problem + "; every default priority used");
        const PlayerCharacterTuning defaults;
        tuning.locomotion.priority = defaults.locomotion.priority;
        tuning.strafe.priority = defaults.strafe.priority;
        tuning.crouch.priority = defaults.crouch.priority;
        tuning.crawl.priority = defaults.crawl.priority;
        tuning.roll.priority = defaults.roll.priority;
        tuning.air.priority = defaults.air.priority;
        tuning.climb.priority = defaults.climb.priority;
    }
    return tuning;
}

}  // namespace Vellotrix::Abilities
