#include "apps/common/course_scene.h"
#include "apps/common/course_traversal_row.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/color.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/cast_debug_view.h"
#include "game/character/traversal/climbing_parts.h"
#include "game/character/traversal/ledge.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/core/observer.h"
#include "game/character/health/player_tracker.h"
#include "game/gameplay/bases/base/screen_lookup.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"

namespace apps {

namespace {

using engine::Color;
using engine::Vector3;
using S = CourseStations;

constexpr Color kGround{0.42f, 0.6f, 0.38f, 1.0f};
constexpr Color kClimbable{0.93f, 0.62f, 0.28f, 1.0f};
constexpr Color kLimited{0.95f, 0.8f, 0.3f, 1.0f};
constexpr Color kTooHigh{0.78f, 0.3f, 0.28f, 1.0f};
constexpr Color kLimitMark{0.85f, 0.2f, 0.85f, 1.0f};
constexpr float kDepth = 3.0f;

// A solid box: the collider on the object, the drawn box on a scaled child, so that whatever is
// parented to the box (the climbing markers) is not scaled.
engine::GameObject& Block(engine::Engine& world, const std::string& name, Vector3 centre, Vector3 size, Color color,
                          int layer, float yaw = 0.0f) {
    engine::GameObject& block = world.CreateGameObject(name);
    block.transform().SetPosition(centre);
    block.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    block.SetLayer(layer);
    block.AddComponent<engine::BoxCollider>(Vector3::Zero(), size);
    engine::GameObject& mesh = world.CreateGameObject("Mesh", &block.transform());
    mesh.transform().SetLocalScale(size);
    mesh.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, color);
    return block;
}

// A block standing on the floor with its face at kFaceZ, from x = left to x = right.
engine::GameObject& Station(engine::Engine& world, const std::string& name, float left, float right, float top,
                            Color color, int layer) {
    return Block(world, name, {(left + right) / 2.0f, top / 2.0f, S::kFaceZ + kDepth / 2.0f},
                 {right - left, top, kDepth}, color, layer);
}

// A climbable wall 0.3 m thick with its face at kFaceZ, from x = left to x = right.
engine::GameObject& ThinWall(engine::Engine& world, const std::string& name, float left, float right, float top,
                             int layer) {
    return Block(world, name, {(left + right) / 2.0f, top / 2.0f, S::kFaceZ + 0.15f}, {right - left, top, 0.3f},
                 kClimbable, layer);
}

// Creates the player once the scene has started, as the game scene's bases do.
class CourseSpawn final : public engine::Component {
public:
    CourseSpawn(engine::GameObject& owner, std::string playerTemplate)
        : engine::Component(owner), playerTemplate_(std::move(playerTemplate)) {}
    void Start() override {
        // The HUD with its on-screen controls, as the game control shows it in the game scene, but
        // without the economy's gold and screens: the course has no bases, figures or money.
        Game01::Scripts::Warehouse::ShowScreenByName(Game01::Scripts::Manager::GameControl::kHudScreen);
        using Game01::Scripts::UI::MasterUI;
        if (MasterUI* screens = MasterUI::Global.get())
            if (auto* hud = screens->Get<Game01::Scripts::UI::InGame::InGameUI>()) hud->ShowEconomy(false);
        if (engine().Instantiate(playerTemplate_, transform().position(), transform().rotation()) == nullptr) {
            engine::log::Error("Course: no player template '" + playerTemplate_ + "'");
            return;
        }
        // Announced as the game control announces its player: the on-screen buttons, made before
        // it, send their input to the player they hear of.
        ::Observer::Instance().Notify(Vellotrix::Components::PlayerTracker::kPlayerInitTopic);
    }

private:
    std::string playerTemplate_;
};

void Sign(engine::Engine& world, const std::string& text, float x) {
    engine::GameObject& sign = world.CreateGameObject("Sign " + text);
    sign.transform().SetPosition({x, 0.4f, S::kFaceZ - 0.6f});
    auto& label = sign.AddComponent<engine::WorldText>();
    label.SetText(text);
}

}  // namespace

void BuildCourse(engine::Engine& world, const std::string& playerTemplate) {
    const int climb = Vellotrix::Climbing::EnsureClimbLayer(world, Vellotrix::Abilities::LoadPlayerCharacterTuning(world).climb);
    if (climb <= 0) engine::log::Error("Course: no climbing layer; nothing can be climbed");

    Block(world, "Ground", {0.0f, -0.5f, 0.0f}, {90.0f, 1.0f, 60.0f}, kGround, 0);

    Station(world, "Straight Ledge", -1.5f, 1.5f, S::kLedgeHeight, kClimbable, climb);
    Sign(world, "Straight ledge", 0.0f);
    Station(world, "Long Ledge", S::kLongLedgeLeft, S::kLongLedgeRight, S::kLedgeHeight, kClimbable, climb);
    Sign(world, "Long ledge", 9.0f);
    Station(world, "Outer Corner", -7.5f, -4.5f, S::kLedgeHeight, kClimbable, climb);
    Sign(world, "Outer corner", -6.0f);
    Station(world, "Inner Corner A", -17.0f, -11.0f, S::kLedgeHeight, kClimbable, climb);
    Block(world, "Inner Corner B", {-16.5f, S::kLedgeHeight / 2.0f, S::kFaceZ - 1.5f}, {1.0f, S::kLedgeHeight, 3.0f},
          kClimbable, climb);
    Sign(world, "Inner corner", -14.0f);

    // A bar under the top of a taller block: a ledge below another.
    Station(world, "Upper Ledge", -25.5f, -22.5f, S::kLedgeHeight + 2.0f, kClimbable, climb);
    Block(world, "Lower Ledge", {-24.0f, S::kLedgeHeight - 0.15f, S::kFaceZ - 0.15f}, {3.0f, 0.3f, 0.3f}, kClimbable,
          climb);
    Sign(world, "Ledge below another", -24.0f);

    engine::GameObject& limited = Station(world, "Limited Ledge", 20.0f, 28.0f, S::kLedgeHeight, kLimited, climb);
    auto& ledge = limited.AddComponent<Vellotrix::Climbing::Ledge>();
    for (int i = 0; i <= 6; ++i) {
        const bool end = i == 0 || i == 6;
        engine::GameObject& point = Vellotrix::Climbing::AddGrabPoint(
            ledge, {21.0f + static_cast<float>(i), S::kLedgeHeight, S::kFaceZ}, {0.0f, 0.0f, -1.0f}, end);
        if (end) {
            engine::GameObject& mark = world.CreateGameObject("Limit Mark", &point.transform());
            mark.transform().SetLocalScale({0.12f, 0.12f, 0.12f});
            mark.AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere, kLimitMark);
        }
    }
    Sign(world, "Ledge limited by LedgeLimit", 24.0f);

    Station(world, "Too High Wall", 30.0f, 34.0f, S::kTooHighTop, kTooHigh, climb);
    Sign(world, "Too high", 32.0f);

    // A thin wall whose top is a ledge, and a bar a hop above it: hop up from the wall to the
    // bar, drop from the bar back onto the wall, and let go from there.
    Block(world, "Drop Bar", {S::kDropX, S::kDropBarTop - 0.15f, S::kFaceZ + 0.15f}, {3.0f, 0.3f, 0.3f}, kClimbable, climb);
    Block(world, "Drop Wall", {S::kDropX, S::kDropWallTop / 2.0f, S::kFaceZ + 0.15f}, {3.0f, S::kDropWallTop, 0.3f},
          kClimbable, climb);
    Sign(world, "Drop to the ledge below", S::kDropX);

    // Hop sideways from one thin wall's top to the next across a gap (thin, so that a hang with
    // the stick centred does not climb up).
    ThinWall(world, "Hop Ledge Left", S::kHopLeftFrom, S::kHopLeftTo, S::kLedgeHeight, climb);
    ThinWall(world, "Hop Ledge Right", S::kHopRightFrom, S::kHopRightTo, S::kLedgeHeight, climb);
    Sign(world, "Hop sideways", (S::kHopLeftTo + S::kHopRightFrom) / 2.0f);

    // Hang from the thin wall, pull back and jump: the bar behind is caught turned round.
    ThinWall(world, "Jump Wall", S::kJumpBackX - 1.5f, S::kJumpBackX + 1.5f, S::kLedgeHeight, climb);
    // The bar is wider than the wall, so that a jump back from anywhere on the wall meets its face.
    Block(world, "Back Bar", {S::kJumpBackX, S::kLedgeHeight - 0.15f, S::kBackBarFaceZ - 0.15f}, {6.0f, 0.3f, 0.3f},
          kClimbable, climb);
    Sign(world, "Jump back", S::kJumpBackX);

    BuildCourseTraversalRow(world);

    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.SetTag(engine::kMainCameraTag);
    camera.transform().SetPosition({0.0f, 3.0f, -6.0f});
    camera.transform().LookAt({0.0f, 1.5f, S::kFaceZ});
    camera.AddComponent<engine::Camera>().SetClearColor(Color{0.55f, 0.75f, 0.93f, 1.0f});

    engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();

    world.CreateGameObject("Probe View").AddComponent<Vellotrix::Climbing::CastDebugView>();

    engine::GameObject& spawn = world.CreateGameObject("Player Spawn");
    spawn.transform().SetPosition(S::kSpawn);
    spawn.AddComponent<CourseSpawn>(playerTemplate);
}

}  // namespace apps
