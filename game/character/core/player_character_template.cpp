/*
 * Turns tuning data into a working player character. Registration reads the tuning once and stores
 * a builder with the engine; each instantiation runs that builder on a new object. The builder
 * settles the layer and masks first, then adds components in an order that matters, because
 * component order decides who acts first within a frame: input, scheduler, abilities, mover. The
 * camera target, the bones and the extra parts come last. Bad layer names or an unusable tuning
 * asset are logged and replaced by something workable, so building goes on.
 */
#include "game/character/core/player_character_template.h"

#include <string>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_module.h"
#include "engine/kernel/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/query_filter.h"
#include "engine/resources/resources.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/air_control_ability.h"
#include "game/character/core/body_poser.h"
#include "game/character/core/crawl.h"
#include "game/character/core/crouch.h"
#include "game/character/core/cs_player_controller.h"
#include "game/character/core/humanoid_body.h"
#include "game/character/core/locomotion.h"
#include "game/character/core/mover.h"
#include "game/character/core/roll.h"
#include "game/character/core/strafe.h"

namespace Vellotrix::Abilities {

namespace {

constexpr float kHardLandToneHz = 110.0f;
constexpr float kHardLandToneSeconds = 0.35f;

// The registry is asked first, so a clip already registered under `name` wins over the tone.
std::shared_ptr<const engine::AudioClip> HardLandClip(engine::Engine& engine, const std::string& name) {
    engine::AudioClipRegistry& clips = engine::AudioModule::Of(engine).clips();
    if (auto clip = clips.Find(name)) return clip;
    // No sound assets: a low groan of a tone stands in.
    return clips.GenerateTone(name, kHardLandToneHz, kHardLandToneSeconds);
}

}  // namespace

// An empty list, or one where no name is known, gives 0, a mask that holds no layer at all.
std::uint32_t LayerMaskOf(const engine::Engine& engine, const std::vector<std::string>& layerNames) {
    std::uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = engine.NameToLayer(name);
        if (layer < 0) {
            engine::log::Warning("Player character: no layer named '" + name + "'; left out of its mask");
            // A negative index must not reach LayerBit; the remaining names still count.
            continue;
        }
        mask |= engine::LayerBit(layer);
    }
    return mask;
}

// Three outcomes. With fallback index 8: if the name already sits at 3, the result is 3 and the
// fallback is ignored; if the name is new and 8 is unnamed, 8 takes the name and is returned; if 8
// bears another name, that name is kept and the result is 0. The second character built finds the
// name the first one set, so both share a layer.
int EnsureLayer(engine::Engine& engine, const std::string& name, int fallbackIndex) {
    if (const int layer = engine.NameToLayer(name); layer >= 0) return layer;
    if (!engine.LayerToName(fallbackIndex).empty()) {
        engine::log::Error("Player character: layer " + std::to_string(fallbackIndex) + " is already '" +
                           engine.LayerToName(fallbackIndex) + "'; the character stays on 'Default'");
        return 0;
    }
    engine.SetLayerName(fallbackIndex, name);
    return fallbackIndex;
}

PlayerCharacterTuning LoadPlayerCharacterTuning(engine::Engine& engine) {
    const std::string source(PlayerCharacterTuning::kAssetName);
    // A null document means the asset could not be loaded; the defaults built into the tuning type
    // then apply.
    if (const nlohmann::json* document = engine.resources().LoadJson(source))
        return ParsePlayerCharacterTuning(*document, source + ".json");
    engine::log::Error("Player character: '" + source + ".json' unusable; default tuning used");
    return {};
}

void BuildPlayerCharacter(engine::GameObject& character, const PlayerCharacterTuning& tuning,
                          const PlayerCharacterParts& parts) {
    engine::Engine& engine = character.engine();
    // Must run before the masks are made: it may give the layer its name, and a mask that lists
    // this name would otherwise miss it on the first character and include it on later ones.
    const int layer = EnsureLayer(engine, tuning.layerName, tuning.layerIndex);
    const std::uint32_t groundMask = LayerMaskOf(engine, tuning.groundLayers);
    const std::uint32_t obstacleMask = LayerMaskOf(engine, tuning.obstacleLayers);
    // Only reported; the build continues with the mask as given. It also fires when EnsureLayer
    // fell back to 0 and the ground layers include layer 0.
    if ((groundMask & engine::LayerBit(layer)) != 0)
        engine::log::Error("Player character: its own layer counts as ground; it will always read grounded");
    character.SetTag(tuning.tag);
    character.SetLayer(layer);

    auto& controller = character.AddComponent<engine::CharacterController>();
    controller.SetRadius(tuning.capsule.radius);
    controller.SetHeight(tuning.capsule.height);
    // Half the height up puts the capsule's bottom at the object's origin: a height of 2 gives a
    // centre at 1 and a span from 0 to 2. Height and centre have to change together.
    controller.SetCenter({0.0f, tuning.capsule.height / 2.0f, 0.0f});
    controller.SetSkinWidth(tuning.capsule.skinWidth);
    controller.SetStepOffset(tuning.capsule.stepOffset);
    controller.SetSlopeLimit(tuning.capsule.slopeLimit);

    engine::AnimationModule& animation = engine::AnimationModule::Of(engine);
    auto& animator = character.AddComponent<engine::Animator>(animation.LoadController(tuning.animator));
    // Without an avatar the animator still runs on its controller; only SetAvatar is skipped.
    if (auto avatar = animation.LoadAvatar(tuning.avatar)) animator.SetAvatar(std::move(avatar));

    // The input comes first so that its copy precedes the scheduler's pass in the same frame.
    Controller::PlayerInputController& input = parts.inputController
                                                   ? parts.inputController(character)
                                                   : character.AddComponent<Controller::CSPlayerController>();
    character.AddComponent<AbilityScheduler>();

    auto& locomotion = character.AddComponent<Locomotion>();
    locomotion.SetAbilityPriority(tuning.locomotion.priority);
    locomotion.walkSpeed = tuning.locomotion.walkSpeed;
    locomotion.sprintSpeed = tuning.locomotion.sprintSpeed;
    locomotion.movementByKey = tuning.locomotion.movementByKey;

    auto& strafe = character.AddComponent<Strafe>();
    strafe.SetAbilityPriority(tuning.strafe.priority);
    strafe.strafeWalkSpeed = tuning.strafe.strafeWalkSpeed;

    auto& crouch = character.AddComponent<Crouch>();
    crouch.SetAbilityPriority(tuning.crouch.priority);
    crouch.capsuleHeightOnCrouch = tuning.crouch.capsuleHeightOnCrouch;
    crouch.speed = tuning.crouch.speed;
    // Crouch and crawl share the obstacle mask for their ceiling tests; the mover's ground test
    // has its own mask, so the two lists can differ in the data.
    crouch.obstaclesMask = obstacleMask;

    auto& crawl = character.AddComponent<Crawl>();
    crawl.SetAbilityPriority(tuning.crawl.priority);
    crawl.crawlSpeed = tuning.crawl.crawlSpeed;
    crawl.capsuleHeightOnCrawl = tuning.crawl.capsuleHeightOnCrawl;
    crawl.MaxHeightToStartCrawl = tuning.crawl.maxHeightToStartCrawl;
    crawl.obstaclesMask = obstacleMask;

    auto& roll = character.AddComponent<Roll>();
    roll.SetAbilityPriority(tuning.roll.priority);
    roll.rollSpeed = tuning.roll.rollSpeed;
    roll.capsuleHeightOnRoll = tuning.roll.capsuleHeightOnRoll;

    auto& air = character.AddComponent<AirControlAbility>();
    air.SetAbilityPriority(tuning.air.priority);
    air.jumpHeight = tuning.air.jumpHeight;
    air.speedOnAir = tuning.air.speedOnAir;
    air.airControl = tuning.air.airControl;
    air.heightForHardLand = tuning.air.heightForHardLand;
    air.heightForKillOnLand = tuning.air.heightForKillOnLand;
    air.hardLandClip = HardLandClip(engine, tuning.air.hardLandClip);

    // The mover comes after the scheduler, so the pass's requests move the body in the same frame.
    auto& mover = character.AddComponent<Components::Mover>();
    mover.RotationSmoothTime = tuning.mover.rotationSmoothTime;
    mover.SpeedChangeRate = tuning.mover.speedChangeRate;
    mover.GroundedOffset = tuning.mover.groundedOffset;
    mover.GroundedRadius = tuning.mover.groundedRadius;
    mover.Gravity = tuning.mover.gravity;
    mover.GroundLayers = groundMask;

    engine::GameObject& cameraTarget = engine.CreateGameObject(tuning.cameraTargetName, &character.transform());
    cameraTarget.transform().SetLocalPosition({0.0f, tuning.cameraTargetHeight, 0.0f});
    // Identity keeps the target facing the character's own way until look input turns it.
    cameraTarget.transform().SetLocalRotation(engine::Quaternion::Identity());
    cameraTarget.SetLayer(layer);
    // The input component had to be added early for its place in the order, so it gets its target
    // only here, once that object exists.
    input.SetCameraTarget(&cameraTarget);

    BuildHumanoidBody(character, layer);
    // The poser is added after the bones have been built.
    character.AddComponent<BodyPoser>(PoseLibrary::Load(engine.resources(), tuning.poses));

    // Runs last, so a part can rely on the core components, the camera target and the bones. Empty
    // entries are skipped because calling an empty std::function throws.
    for (const auto& part : parts.extraParts)
        if (part) part(character);
}

// The engine's resources must be able to load the tuning asset when this is called, not just at
// the first spawn.
void RegisterPlayerCharacterTemplate(engine::Engine& engine, PlayerCharacterParts parts) {
    PlayerCharacterTuning tuning = LoadPlayerCharacterTuning(engine);
    engine.RegisterTemplate(std::string(kPlayerCharacterTemplate),
                            [tuning = std::move(tuning), parts = std::move(parts)](engine::GameObject& character) {
                                // Tuning and parts live inside the stored builder and are passed
                                // on as const, so every character starts from the same values and
                                // later edits to the asset need a new registration.
                                BuildPlayerCharacter(character, tuning, parts);
                            });
}

}  // namespace Vellotrix::Abilities
