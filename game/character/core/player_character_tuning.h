#pragma once
// The player character's template data: its tag and layer, what counts as ground and as an
// obstacle, its capsule and mover tuning, its animator and avatar assets, and each ability's
// priority and tuning. Read from the asset "character/player_character"; every entry is optional
// and falls back to the defaults below. A bad entry is reported with the file, the entry and the
// problem, and its default kept. Priorities must keep their order rules (no ties, locomotion
// lowest, the air ability above every ground move, all below the traversal band); otherwise the
// defaults are used, all of them.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/character/core/locomotion.h"
#include "game/character/core/player_ability_priorities.h"

namespace Vellotrix::Abilities {

struct PlayerCharacterTuning {
    static constexpr std::string_view kAssetName = "character/player_character";

    std::string tag = "Player";
    std::string layerName = "Player";
    int layerIndex = 9;  // where the layer is named when the engine has no layer of that name yet
    std::vector<std::string> groundLayers{"Default"};
    std::vector<std::string> obstacleLayers{"Default"};

    struct Capsule {
        float height = 2.0f;
        float radius = 0.28f;
        float skinWidth = 0.02f;
        float stepOffset = 0.3f;
        float slopeLimit = 45.0f;
    } capsule;

    struct MoverTuning {
        float rotationSmoothTime = 0.12f;
        float speedChangeRate = 10.0f;
        float groundedOffset = -0.14f;
        float groundedRadius = 0.28f;
        float gravity = -15.0f;
    } mover;

    std::string animator = "character/player_animator";
    std::string avatar = "character/player_avatar";
    // The procedural body's poses by clip name.
    std::string poses = "character/player_poses";
    std::string cameraTargetName = "PlayerCameraRoot";
    float cameraTargetHeight = 1.375f;

    struct LocomotionTuning {
        int priority = PlayerPriorities::kLocomotion;
        float walkSpeed = 2.0f;
        float sprintSpeed = 5.3f;
        MovementStyle movementByKey = MovementStyle::HoldToWalk;
    } locomotion;
    struct StrafeTuning {
        int priority = PlayerPriorities::kStrafe;
        float strafeWalkSpeed = 2.0f;
    } strafe;
    struct CrouchTuning {
        int priority = PlayerPriorities::kCrouch;
        float capsuleHeightOnCrouch = 1.0f;
        float speed = 3.0f;
    } crouch;
    struct CrawlTuning {
        int priority = PlayerPriorities::kCrawl;
        float crawlSpeed = 2.0f;
        float capsuleHeightOnCrawl = 0.5f;
        float maxHeightToStartCrawl = 0.75f;
    } crawl;
    struct RollTuning {
        int priority = PlayerPriorities::kRoll;
        float rollSpeed = 7.0f;
        float capsuleHeightOnRoll = 1.0f;
    } roll;
    struct AirTuning {
        int priority = PlayerPriorities::kAirControl;
        float jumpHeight = 1.2f;
        float speedOnAir = 6.0f;
        float airControl = 0.5f;
        float heightForHardLand = 3.0f;
        float heightForKillOnLand = 7.0f;
        std::string hardLandClip = "HardLand";
    } air;

    // Ledge climbing (game/character/traversal). Climbable geometry is on its own layer, which the
    // climbing parts name when the engine has none of that name yet; it also counts as ground,
    // as an obstacle to the hanging body and as a wall for the feet.
    struct ClimbTuning {
        int priority = PlayerPriorities::kTraversalLowest + 30;
        std::string layerName = "Climbable";
        int layerIndex = 14;
        float offsetOnLedgeX = 0.35f;  // hang position from the ledge top: away from the wall
        float offsetOnLedgeY = -1.9f;  // and along up
        float grabReferenceHeight = 1.9f;
        float startClimbMatchTime = 0.15f;
        // Normalised times of the climb-up clips: the right foot is matched to the landing point
        // from matchTargetStart to matchTargetEnd, and the climb ends at climbUpEndTime.
        float matchTargetStart = 0.4f;
        float matchTargetEnd = 0.9f;
        float climbUpEndTime = 0.9f;
        bool castDebug = true;  // the probes can be drawn (they record only while drawn)
    } climb;

    // Empty when the priorities keep their rules; otherwise what is wrong.
    std::string PriorityProblem() const;
};

// `source` names the asset in error lines. A document that is not an object gives the defaults.
PlayerCharacterTuning ParsePlayerCharacterTuning(const nlohmann::json& document, std::string_view source);

}  // namespace Vellotrix::Abilities
