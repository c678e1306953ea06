// The follow camera keeps the player in sight on the real physics and the real player character:
// with a wall beside or behind the player, a figure between camera and player, and the look
// pushed to its limits, the head is seen along an open line from the camera or the model is
// faded, and the camera never enters the player's capsule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/controls/follow_camera.h"
#include "game/character/controls/view_blockers.h"
#include "game/character/core/player_character_template.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Components {
namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class FollowCameraView : public ::testing::Test {
public:
    FollowCameraView() {
        engine::GameObject& eye = engine.CreateGameObject("Main Camera");
        eye.SetTag(engine::kMainCameraTag);
        eye.transform().SetPosition({0, 30, -30});
        eye.AddComponent<engine::Camera>();
        camera = &eye.AddComponent<FollowCamera>();
        Box("Floor", {0, -0.5f, 0}, {80, 1, 80});
        Abilities::RegisterPlayerCharacterTemplate(engine, {.extraParts = {[](engine::GameObject& body) {
            body.transform().Find("PlayerCameraRoot")->gameObject().AddComponent<CameraTargetFollow>();
        }}});
        player = engine.Instantiate(Abilities::kPlayerCharacterTemplate, Vector3::Zero(), engine::Quaternion::Identity());
        controller = player->GetComponent<Controller::PlayerInputController>();
    }

    engine::GameObject& Box(const std::string& name, Vector3 centre, Vector3 size) {
        engine::GameObject& box = engine.CreateGameObject(name);
        box.transform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>(Vector3::Zero(), size);
        return box;
    }

    // A figure as the belt carries one: a drawn capsule with no solid collider.
    engine::GameObject& Figure(Vector3 feet) {
        engine::GameObject& figure = engine.CreateGameObject("Figure");
        engine::GameObject& body = engine.CreateGameObject("Body", &figure.transform());
        figure.transform().SetPosition(feet);
        body.transform().SetLocalPosition({0, 0.6f, 0});
        body.transform().SetLocalScale({0.7f, 0.6f, 0.7f});
        body.AddComponent<engine::MeshRenderer>(engine::MeshShape::Capsule, engine::Color::White());
        return figure;
    }

    // A character drawn as shapes on its own layer, as a bot's body is.
    engine::GameObject& Character(Vector3 feet) {
        engine::GameObject& bot = engine.CreateGameObject("Figure");
        bot.SetLayer(10);
        bot.transform().SetPosition(feet);
        engine::GameObject& body = engine.CreateGameObject("Body", &bot.transform());
        body.SetLayer(10);
        body.transform().SetLocalPosition({0, 0.95f, 0});
        body.transform().SetLocalScale({0.5f, 1.9f, 0.3f});
        body.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, engine::Color::White());
        return bot;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(kFrame);
    }

    Vector3 Head() const {
        const auto& animator = *player->GetComponent<engine::Animator>();
        return const_cast<engine::Animator&>(animator).GetBoneTransform(engine::HumanBodyBones::Head)->position() +
               Vector3{0, 0.12f, 0};
    }

    // Nothing solid and nothing drawn between the camera and the head.
    bool HeadInOpenView() const {
        const Vector3 eye = camera->transform().position();
        const Vector3 head = Head();
        const Vector3 toHead = head - eye;
        const std::uint32_t others = ~engine::LayerBit(player->layer());
        const auto wall = engine::PhysicsWorld::Of(const_cast<engine::Engine&>(engine))
                              .Raycast(eye, toHead.Normalized(), toHead.Magnitude(), others,
                                       engine::QueryTriggerInteraction::Ignore);
        return !wall && !FirstShapeAlong(engine, eye, head, ~0u, player);
    }

    float DistanceFromCapsuleAxis() const {
        const auto& capsule = *player->GetComponent<engine::CharacterController>();
        const Vector3 centre = player->transform().position() + capsule.center();
        const float half = capsule.height() / 2.0f - capsule.radius();
        const Vector3 eye = camera->transform().position();
        const float y = std::clamp(eye.y, centre.y - half, centre.y + half);
        return Vector3::Distance(eye, {centre.x, y, centre.z});
    }

    void ExpectPlayerInSight(const std::string& what) const {
        SCOPED_TRACE(what);
        const auto& capsule = *player->GetComponent<engine::CharacterController>();
        EXPECT_GT(DistanceFromCapsuleAxis(), capsule.radius()) << "the camera is inside the player's capsule";
        EXPECT_TRUE(HeadInOpenView() || camera->modelAlpha() < 1.0f)
            << "the head is hidden and the model solid; camera at distance " << camera->currentDistance();
    }

    engine::Engine engine;
    FollowCamera* camera = nullptr;
    engine::GameObject* player = nullptr;
    Controller::PlayerInputController* controller = nullptr;
};

TEST_F(FollowCameraView, ThePlayerStaysInSightWhateverStandsAroundIt) {
    struct Case {
        const char* name;
        std::function<void(FollowCameraView&)> build;
        float yaw;
        bool faded;  // so near that the model must fade
    };
    const std::vector<Case> cases = {
        {"a wall beside, the camera looking along it", [](FollowCameraView& t) { t.Box("Wall", {0.55f, 2, 0}, {0.2f, 4, 8}); },
         0.0f, false},
        {"a wall beside, the camera turned towards it",
         [](FollowCameraView& t) { t.Box("Wall", {0.9f, 2, 0}, {0.2f, 4, 8}); }, -90.0f, true},
        {"the back against a wall", [](FollowCameraView& t) { t.Box("Wall", {0, 2, -0.45f}, {8, 4, 0.2f}); }, 0.0f,
         true},
        {"a figure between camera and player", [](FollowCameraView& t) { t.Figure({0.3f, 0, -2.2f}); }, 0.0f, false},
        {"a bot right behind", [](FollowCameraView& t) { t.Character({0, 0, -0.8f}); }, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        controller->SetCameraAngles(c.yaw, 10.0f);
        Frames(3);
        ExpectPlayerInSight(c.name);
        EXPECT_EQ(camera->modelAlpha() < 1.0f, c.faded) << "alpha " << camera->modelAlpha();
        for (engine::GameObject* object : {engine.Find("Wall"), engine.Find("Figure")})
            if (object != nullptr) engine.Destroy(*object);
        Frames(60);
        EXPECT_EQ(camera->modelAlpha(), 1.0f) << "solid again in the open";
    }
}

TEST_F(FollowCameraView, TheLookPushedToItsLimitsKeepsTheCameraAboveTheFloorAndOutOfTheBody) {
    Box("Wall", {0.8f, 2, 0}, {0.2f, 4, 8});
    for (const float push : {-1.0f, 1.0f, -1.0f}) {
        for (float yawPush : {1.0f, -1.0f}) {
            controller->Look = {yawPush, push};
            for (int i = 0; i < 40; ++i) {
                Frames(1);
                ExpectPlayerInSight("look " + std::to_string(yawPush) + ", " + std::to_string(push));
                EXPECT_GT(camera->transform().position().y, camera->collisionRadius - 0.01f) << "under the floor";
            }
        }
        const float pitch = controller->cameraTargetPitch();
        EXPECT_GE(pitch, camera->lowestPitch - 1e-3f);
        EXPECT_LE(pitch, camera->highestPitch + 1e-3f);
    }
    controller->Look = {};
    controller->SetCameraAngles(0.0f, -60.0f);
    Frames(2);
    EXPECT_NEAR(controller->cameraTargetPitch(), camera->lowestPitch, 1e-3f) << "the look never comes up from the floor";
}

TEST_F(FollowCameraView, AFadedModelGetsItsOwnColoursBack) {
    std::vector<std::pair<engine::MeshRenderer*, float>> own;
    for (auto* renderer : player->GetComponentsInChildren<engine::MeshRenderer>()) own.emplace_back(renderer, renderer->color().a);
    ASSERT_FALSE(own.empty());
    own.front().first->SetColor({1, 0, 0, 0.5f});
    own.front().second = 0.5f;
    Box("Wall", {0, 2, -0.45f}, {8, 4, 0.2f});
    Frames(3);
    ASSERT_LT(camera->modelAlpha(), 1.0f);
    for (const auto& [renderer, alpha] : own) EXPECT_NEAR(renderer->color().a, alpha * camera->modelAlpha(), 1e-4f);
    engine.Destroy(*engine.Find("Wall"));
    Frames(60);
    for (const auto& [renderer, alpha] : own) EXPECT_EQ(renderer->color().a, alpha);
}

}  // namespace
}  // namespace Vellotrix::Components
