// The player character's template and its data: component order, priorities, capsule, layers,
// the animator controller's states, parameters, clip lengths and footsteps, the body's bones,
// and how damaged template data is reported and replaced by the defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/kernel/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/character/core/air_control_ability.h"
#include "game/character/core/body_poser.h"
#include "game/character/core/crawl.h"
#include "game/character/core/crouch.h"
#include "game/character/core/cs_player_controller.h"
#include "game/character/core/locomotion.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/core/roll.h"
#include "game/character/core/strafe.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using namespace Vellotrix::Abilities;

// Shared setup for the tests on a finished player. GoogleTest builds a new fixture for each test,
// so each one gets its own world and player and cannot see changes made by another.
class PlayerTemplateTest : public ::testing::Test {
protected:
    PlayerTemplateTest() : player(world.Player()) {}
    // Dereferences the lookup without a check, so the tests that call it need a template that adds
    // an Animator. It reaches through the reference member, which is why a const method can hand
    // out a non-const Animator.
    engine::Animator& animator() const { return *player.GetComponent<engine::Animator>(); }

    // Must stay declared above `player`: members are initialised in declaration order, and
    // `player` is bound to an object that this world supplies.
    CharacterWorld world;
    engine::GameObject& player;
};

// Pins the exact component list, so adding, removing or moving a component in the template means
// changing this list too. Extra parts are covered separately in PlayerTemplateParts.
TEST_F(PlayerTemplateTest, ComponentsComeInFrameOrder) {
    const std::vector<const std::type_info*> expected = {
        &typeid(engine::CharacterController), &typeid(engine::Animator), &typeid(Controller::CSPlayerController),
        &typeid(AbilityScheduler),            &typeid(Locomotion),       &typeid(Strafe),
        &typeid(Crouch),                      &typeid(Crawl),            &typeid(Roll),
        &typeid(AirControlAbility),           &typeid(Components::Mover),        &typeid(BodyPoser),
    };
    const auto& components = player.components();
    // An ASSERT rather than an EXPECT, because the loop indexes both lists with the same `i` and
    // must not run past the shorter one.
    ASSERT_EQ(components.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Goes through a reference to the object so that typeid gives its dynamic type; typeid of
        // the pointer itself would name just the pointer's static type.
        const auto& component = *components[i];
        EXPECT_EQ(typeid(component), *expected[i]) << i;
    }
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(world.engine.LayerToName(player.layer()), "Player");
}

// Checks the built abilities rather than the tuning data, so it also covers the step that copies
// priorities from the data to the components.
TEST_F(PlayerTemplateTest, PrioritiesHaveNoTiesAndKeepTheirOrder) {
    const auto& abilities = player.GetComponent<AbilityScheduler>()->CharAbilities();
    ASSERT_EQ(abilities.size(), 6u);
    std::set<int> priorities;
    // The set drops duplicates, so a tie shows up as a smaller size: six abilities with two equal
    // priorities would leave five entries.
    for (const auto& ability : abilities) priorities.insert(ability->abilityPriority());
    EXPECT_EQ(priorities.size(), abilities.size()) << "no ties";
    const int locomotion = player.GetComponent<Locomotion>()->abilityPriority();
    const int air = player.GetComponent<AirControlAbility>()->abilityPriority();
    // The set is sorted, so its first entry is the lowest priority and its last the highest.
    // Locomotion is thus what remains when nothing else applies, and the air ability outranks the
    // other five.
    EXPECT_EQ(locomotion, *priorities.begin());
    EXPECT_EQ(air, *priorities.rbegin());
    // As the air ability was just shown to be the highest of the six, this one comparison puts all
    // six below the traversal band.
    EXPECT_LT(air, PlayerPriorities::kTraversalLowest);
    EXPECT_LT(PlayerPriorities::kTraversalHighest, PlayerPriorities::kHitReaction);
}

TEST_F(PlayerTemplateTest, CapsuleMoverTuningAndLayerMasks) {
    const auto& controller = *player.GetComponent<engine::CharacterController>();
    EXPECT_FLOAT_EQ(controller.height(), 2.0f);
    EXPECT_FLOAT_EQ(controller.radius(), 0.28f);
    // With a height of 2 and the centre at y = 1, the capsule spans y = 0 to y = 2, so the
    // character's origin lies at its feet.
    EXPECT_EQ(controller.center(), (engine::Vector3{0, 1, 0}));
    const auto& mover = *player.GetComponent<Components::Mover>();
    EXPECT_FLOAT_EQ(mover.GroundedOffset, -0.14f);
    EXPECT_FLOAT_EQ(mover.Gravity, -15.0f);
    // The mover's remembered capsule size has to match the controller's above, or a move that
    // returns to the initial size would leave a different capsule behind.
    EXPECT_FLOAT_EQ(mover.initialCapsuleHeight(), 2.0f);
    EXPECT_FLOAT_EQ(mover.initialCapsuleRadius(), 0.28f);
    // Exactly layer 0 and nothing more. The next check then holds as long as the player sits on
    // another layer; a player on layer 0 would share the bit and fail it.
    EXPECT_EQ(mover.GroundLayers, engine::LayerBit(0));
    EXPECT_EQ(mover.GroundLayers & engine::LayerBit(player.layer()), 0u) << "the character is not its own ground";
    EXPECT_EQ(player.GetComponent<Crouch>()->obstaclesMask, engine::LayerBit(0));
    EXPECT_EQ(player.GetComponent<Crawl>()->obstaclesMask, engine::LayerBit(0));
    // The tuning data holds this clip as a name, while the ability holds a pointer. A non-null
    // pointer shows that the name was resolved when the character was built.
    ASSERT_NE(player.GetComponent<AirControlAbility>()->hardLandClip, nullptr);

    const auto* input = player.GetComponent<Controller::CSPlayerController>();
    ASSERT_NE(input->CameraTarget(), nullptr);
    EXPECT_EQ(input->CameraTarget()->name(), "PlayerCameraRoot");
    EXPECT_FLOAT_EQ(input->CameraTarget()->transform().localPosition().y, 1.375f);
}

// States and parameters are looked up by text, so a renamed one would still compile. The names
// here, including the "Air." prefix, have to match the controller letter for letter; the first
// list is for layer 0, the second for layer 1.
TEST_F(PlayerTemplateTest, TheAnimatorHasEveryStateAndParameterTheMovesName) {
    const engine::AnimatorController* controller = animator().controller();
    ASSERT_NE(controller, nullptr);
    for (const char* state : {"Grounded", "Air.Jump", "Air.Falling", "Air.Hard Land", "Crouch", "Stand to Crawl",
                              "Crawl", "Crawl to Stand", "Roll", "Strafe"})
        EXPECT_TRUE(animator().HasState(0, state)) << state;
    for (const char* state : {"Locomotion", "Carry"}) EXPECT_TRUE(animator().HasState(1, state)) << state;
    for (const char* parameter : {"Speed", "Motion Speed", "Horizontal", "Vertical"})
        EXPECT_TRUE(animator().HasParameter(parameter)) << parameter;
}

TEST_F(PlayerTemplateTest, NoEndWindowIsSkippedAt30FramesASecondAndEveryGaitHasFootsteps) {
    const engine::AnimatorController& controller = *animator().controller();
    // The last 5 % of a clip must last longer than a frame at 30 fps.
    constexpr float kShortest = (1.0f / 30.0f) / 0.05f;
    int footstepClips = 0;
    for (const engine::AnimatorLayer& layer : controller.layers) {
        for (const engine::AnimatorState& state : layer.states) {
            // An empty motion has no clip to measure, so it counts neither for the length check
            // nor for the footsteps.
            if (state.motion.type == engine::MotionType::Empty) continue;
            for (const engine::MotionChild& child : state.motion.children) {
                // A looping clip is exempt from the length limit, but it still goes on to the
                // footstep count below.
                if (!state.loop) {
                    EXPECT_GT(child.clip.length, kShortest) << state.name;
                }
                // Asks whether the clip has at least one such event, so a clip with several steps
                // adds one to the count, not several. The function name must match exactly.
                const bool hasStep = std::any_of(child.clip.events.begin(), child.clip.events.end(),
                                                 [](const engine::AnimationEvent& e) { return e.function == "Footstep"; });
                if (hasStep) ++footstepClips;
            }
        }
    }
    // A total over both loops, not a count per state: a clip used by two states counts twice, and
    // a gait that lost its footsteps is noticed when the total drops below 8.
    EXPECT_GE(footstepClips, 8);
    // The index from FindState is used as it comes, so the state must exist on layer 0 under this
    // exact name.
    const engine::AnimatorState& hardLand =
        controller.layers[0].states[static_cast<std::size_t>(controller.layers[0].FindState("Air.Hard Land"))];
    EXPECT_GT(hardLand.motion.children.front().clip.rootMotion.velocity.z, 0.0f) << "the hard landing moves the body";
}

TEST_F(PlayerTemplateTest, TheBodyHasEveryBoneTheRagdollAndCosmeticsLookUp) {
    // Walks the enum by number from 0 to RightHand inclusive, which relies on the values in
    // between having no gaps. A bone inserted before RightHand is picked up here and then needs a
    // body and a collider as well.
    for (int i = 0; i <= static_cast<int>(engine::HumanBodyBones::RightHand); ++i) {
        const auto bone = static_cast<engine::HumanBodyBones>(i);
        SCOPED_TRACE(std::string(engine::HumanBodyBoneName(bone)));
        engine::Transform* transform = animator().GetBoneTransform(bone);
        ASSERT_NE(transform, nullptr);
        const engine::GameObject& object = transform->gameObject();
        EXPECT_EQ(object.name(), engine::HumanBodyBoneName(bone));
        ASSERT_NE(object.GetComponent<engine::Rigidbody>(), nullptr);
        // A kinematic body follows its transform instead of forces and gravity, so the animation
        // can drive the bones while the ragdoll is not in use.
        EXPECT_TRUE(object.GetComponent<engine::Rigidbody>()->isKinematic());
        ASSERT_NE(object.GetComponent<engine::Collider>(), nullptr);
        EXPECT_FALSE(object.GetComponent<engine::Collider>()->enabled()) << "off until the ragdoll needs it";
        // Sharing the player's layer keeps the bones out of the mover's ground mask, which holds
        // layer 0 alone, so the character cannot stand on its own limbs.
        EXPECT_EQ(object.layer(), player.layer());
    }
    // These three bones are required to exist, but no rigidbody or collider is asked of them.
    for (engine::HumanBodyBones bone : {engine::HumanBodyBones::LeftToes, engine::HumanBodyBones::RightToes,
                                        engine::HumanBodyBones::UpperChest})
        EXPECT_NE(animator().GetBoneTransform(bone), nullptr);
    // A world height, comparable with the capsule's top at 2.0 because the player stands at y = 0.
    // Together the two limits allow the head bone from 1.5 up to 1.76.
    const float head = animator().GetBoneTransform(engine::HumanBodyBones::Head)->position().y;
    EXPECT_GT(head, 1.5f);
    EXPECT_LT(head + 0.24f, 2.0f) << "inside the capsule";
}

TEST(PlayerTemplateParts, ExtraPartsComeAfterTheMoverInTheirOrder) {
    CharacterWorld world;
    std::vector<std::string> calls;
    // The callbacks capture `calls` by reference and run during Instantiate below, so the vector
    // has to outlive the template's use. The first adds a component and the second adds none,
    // which makes the recorder the expected last component.
    RegisterPlayerCharacterTemplate(world.engine, {.extraParts = {
        [&](engine::GameObject& character) {
            calls.push_back("health");
            character.AddComponent<DamageRecorder>();
        },
        [&](engine::GameObject&) { calls.push_back("audio"); },
    }});
    engine::GameObject& player = *world.engine.Instantiate(kPlayerCharacterTemplate, {}, {});
    // Comparing the whole list proves both the order and that each part ran exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"health", "audio"}));
    EXPECT_NE(dynamic_cast<DamageRecorder*>(player.components().back().get()), nullptr);
}

TEST(PlayerCharacterTuningData, BadEntriesAreReportedAndTheirDefaultsKept) {
    // One damaged document, a fragment of the error it must cause, and a check that the damaged
    // member fell back to its default. Members absent from a document take their defaults, so a
    // single entry is enough to set up a conflict.
    struct Case {
        const char* name;
        const char* document;
        const char* logged;
        std::function<bool(const PlayerCharacterTuning&)> check;
    };
    // Declared before the cases because several of their lambdas capture it by reference. Those
    // checks follow a changed default, while the ones that compare with a literal such as 5.3 or
    // 7.0 pin the default itself and must be edited with it.
    const PlayerCharacterTuning defaults;
    // Relations between members are covered as well as single values. Crouch at 40 is a valid
    // number that collides with another ability's default. The reversed match window, 0.9 to 0.4,
    // must return to 0.4 and 0.9 as a pair; resetting just the start would leave an empty window
    // from 0.4 to 0.4.
    const Case cases[] = {
        {"a priority tie", R"({"abilities": {"Crouch": {"priority": 40}}})", "share a priority",
         [&](const PlayerCharacterTuning& t) { return t.crouch.priority == defaults.crouch.priority; }},
        {"a ground move above the air ability", R"({"abilities": {"Roll": {"priority": 65}}})", "below AirControlAbility",
         [&](const PlayerCharacterTuning& t) { return t.roll.priority == defaults.roll.priority; }},
        {"the air ability in the traversal band", R"({"abilities": {"AirControlAbility": {"priority": 80}}})",
         "traversal", [&](const PlayerCharacterTuning& t) { return t.air.priority == defaults.air.priority; }},
        {"a negative speed", R"({"abilities": {"Locomotion": {"sprintSpeed": -1}}})", "sprintSpeed",
         [](const PlayerCharacterTuning& t) { return t.locomotion.sprintSpeed == 5.3f; }},
        {"a speed that is text", R"({"abilities": {"Locomotion": {"walkSpeed": "fast"}}})", "walkSpeed",
         [](const PlayerCharacterTuning& t) { return t.locomotion.walkSpeed == 2.0f; }},
        {"an unknown walk style", R"({"abilities": {"Locomotion": {"movementByKey": "Fly"}}})", "movementByKey",
         [](const PlayerCharacterTuning& t) { return t.locomotion.movementByKey == MovementStyle::HoldToWalk; }},
        {"a kill height below the hard landing", R"({"abilities": {"AirControlAbility": {"heightForKillOnLand": 2}}})",
         "heightForKillOnLand", [](const PlayerCharacterTuning& t) { return t.air.heightForKillOnLand == 7.0f; }},
        {"layers that are not a list", R"({"groundLayers": "Default"})", "groundLayers",
         [](const PlayerCharacterTuning& t) { return t.groundLayers == std::vector<std::string>{"Default"}; }},
        {"a layer index out of range", R"({"layer": {"index": 40}})", "layer.index",
         [](const PlayerCharacterTuning& t) { return t.layerIndex == 9; }},
        {"a capsule that is not an object", R"({"capsule": 2})", "capsule",
         [](const PlayerCharacterTuning& t) { return t.capsule.height == 2.0f; }},
        {"the climbing ability outside the traversal band", R"({"abilities": {"ClimbAbility": {"priority": 195}}})",
         "ClimbAbility must lie in the traversal band",
         [&](const PlayerCharacterTuning& t) { return t.climb.priority == defaults.climb.priority; }},
        {"a climb-up match window the wrong way round",
         R"({"abilities": {"ClimbAbility": {"matchTargetStart": 0.9, "matchTargetEnd": 0.4}}})", "match window",
         [](const PlayerCharacterTuning& t) { return t.climb.matchTargetStart == 0.4f && t.climb.matchTargetEnd == 0.9f; }},
        {"a document that is not an object", R"([1, 2])", "document",
         [](const PlayerCharacterTuning& t) { return t.locomotion.sprintSpeed == 5.3f && t.tag == "Player"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the parse so that it catches the errors, and inside the loop so that a
        // message from an earlier case cannot satisfy a later one.
        engine::CapturingLogSink log;
        // The texts are all valid JSON, as nlohmann's parse throws on a malformed one. What is
        // under test is the reading of well-formed data with bad content.
        const PlayerCharacterTuning tuning = ParsePlayerCharacterTuning(nlohmann::json::parse(c.document), "test.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json"));
        EXPECT_TRUE(c.check(tuning));
    }
}

// Hostile values at members of each kind: a number beyond a float (it would read as infinity), the
// largest double, a whole number that would wrap round past an int, wrong kinds. Each gives a line
// naming the member and keeps that member's default; nothing else changes.
TEST(PlayerCharacterTuningData, HostileValuesKeepTheDefaultAtTheMemberNamed) {
    struct Case {
        const char* document;
        const char* logged;
    };
    // The numbers sit close to the limits. A float ends near 3.403e38, so 3.5e38 is just beyond
    // it. 4294967305 is 2^32 + 9 and would wrap to 9, which is the default layer index itself, so
    // for that case the logged line, not the value, proves the refusal. 18446744073709551615 would
    // wrap to -1, and -4294967286 to 10.
    const Case cases[] = {
        {R"({"capsule": {"height": 1e39}})", "capsule.height: must be a finite number"},
        {R"({"capsule": {"stepOffset": -1.7976931348623157e308}})", "capsule.stepOffset: must be a finite number"},
        {R"({"mover": {"gravity": "down"}})", "mover.gravity: must be a finite number"},
        {R"({"mover": {"speedChangeRate": [1]}})", "mover.speedChangeRate: must be a finite number"},
        {R"({"abilities": {"Locomotion": {"walkSpeed": 3.5e38}}})", "Locomotion.walkSpeed: must be a finite number"},
        {R"({"abilities": {"ClimbAbility": {"offsetOnLedgeY": 1e300}}})", "offsetOnLedgeY: must be a finite number"},
        {R"({"layer": {"index": 4294967305}})", "layer.index: must be a whole number"},
        {R"({"layer": {"index": 18446744073709551615}})", "layer.index: must be a whole number"},
        {R"({"abilities": {"ClimbAbility": {"layerIndex": -4294967286}}})", "layerIndex: must be a whole number"},
        {R"({"abilities": {"Roll": {"priority": 25.5}}})", "Roll.priority: must be a whole number"},
        {R"({"abilities": {"Roll": {"priority": "25"}}})", "Roll.priority: must be a whole number"},
        {R"({"abilities": {"Locomotion": {"movementByKey": 1}}})", "movementByKey: must be HoldToWalk"},
        {R"({"abilities": {"Locomotion": {"movementByKey": null}}})", "movementByKey: must be HoldToWalk"},
        {R"({"tag": 5})", ".tag: must be a non-empty text"},
        {R"({"animator": {"name": "x"}})", ".animator: must be a non-empty text"},
        {R"({"abilities": {"AirControlAbility": {"hardLandClip": false}}})", "hardLandClip: must be a non-empty text"},
        {R"({"groundLayers": [1e300, "Ground"]})", "groundLayers: skips an item"},
        {R"({"abilities": {"Strafe": 3}})", "abilities.Strafe: must be an object"},
    };
    const PlayerCharacterTuning defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        engine::CapturingLogSink log;
        const PlayerCharacterTuning tuning = ParsePlayerCharacterTuning(nlohmann::json::parse(c.document), "test.json");
        // The source name comes with its colon, as the prefix that tells a reader of the log which
        // document to open.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("test.json: ")));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        // The whole list is compared in every case, not just the member at fault, so a bad value
        // that disturbs a neighbour is caught too. Exact equality suits the floats because an
        // untouched member holds the very same default. A case for a new member needs its own line
        // here.
        EXPECT_EQ(tuning.capsule.height, defaults.capsule.height);
        EXPECT_EQ(tuning.capsule.stepOffset, defaults.capsule.stepOffset);
        EXPECT_EQ(tuning.mover.gravity, defaults.mover.gravity);
        EXPECT_EQ(tuning.locomotion.walkSpeed, defaults.locomotion.walkSpeed);
        EXPECT_EQ(tuning.climb.offsetOnLedgeY, defaults.climb.offsetOnLedgeY);
        EXPECT_EQ(tuning.layerIndex, defaults.layerIndex);
        EXPECT_EQ(tuning.climb.layerIndex, defaults.climb.layerIndex);
        EXPECT_EQ(tuning.roll.priority, defaults.roll.priority);
        EXPECT_EQ(tuning.locomotion.movementByKey, defaults.locomotion.movementByKey);
        EXPECT_EQ(tuning.tag, defaults.tag);
        EXPECT_EQ(tuning.animator, defaults.animator);
        EXPECT_EQ(tuning.air.hardLandClip, defaults.air.hardLandClip);
        // An empty text means that no priority rule is broken, so the fallback leaves a consistent
        // set.
        EXPECT_TRUE(tuning.PriorityProblem().empty());
    }
}

// Reads the real asset through a default engine, so an edit to the data that the parser objects to
// fails here instead of showing up as a silent fallback in play.
TEST(PlayerCharacterTuningData, TheShippedDataIsClean) {
    engine::Engine engine;
    engine::CapturingLogSink log;
    const PlayerCharacterTuning tuning = LoadPlayerCharacterTuning(engine);
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
    EXPECT_TRUE(tuning.PriorityProblem().empty());
    // The clip's name in the data, not the animator state's, which is "Air.Hard Land".
    EXPECT_EQ(tuning.air.hardLandClip, "HardLand");
}

TEST(PlayerCharacterTuningData, AMissingAssetGivesTheDefaultsWithAnError) {
    // A fixed folder under the system's temporary path, which has to stay empty for the asset to
    // be missing. create_directories accepts a folder that already exists, so repeated runs work.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "snorf_character_no_assets";
    std::filesystem::create_directories(empty);
    engine::Engine engine({.assetsRoot = empty});
    engine::CapturingLogSink log;
    const PlayerCharacterTuning tuning = LoadPlayerCharacterTuning(engine);
    // Looks for the asset's name in the error, so that the log says which data could not be
    // loaded.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "character/player_character"));
    // A missing asset still yields usable tuning. Comparing with the constant also ties the
    // default priority in the data structure to PlayerPriorities.
    EXPECT_EQ(tuning.locomotion.priority, PlayerPriorities::kLocomotion);
}

}  // namespace
}  // namespace Vellotrix::testing
