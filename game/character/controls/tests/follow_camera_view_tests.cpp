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
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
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
    engine::GameObject& Figure(Vector3 feet, float height = 1.2f) {
        engine::GameObject& figure = engine.CreateGameObject("Figure");
        engine::GameObject& body = engine.CreateGameObject("Body", &figure.transform());
        figure.transform().SetPosition(feet);
        body.transform().SetLocalPosition({0, height / 2.0f, 0});
        body.transform().SetLocalScale({0.7f, height / 2.0f, 0.7f});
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

    // The near plane's four corners and its centre, where everything the camera shows starts.
    std::vector<Vector3> NearPlane() const {
        const auto& eye = *camera->gameObject().GetComponent<engine::Camera>();
        const engine::Vector2 screen = engine::ScreenSizeOf(engine);
        const float halfHeight = eye.nearClip() * std::tan(eye.fieldOfView() * 0.5f * engine::math::kDeg2Rad);
        const float halfWidth = halfHeight * screen.x / screen.y;
        const engine::Transform& pose = camera->transform();
        std::vector<Vector3> points{pose.TransformPoint({0, 0, eye.nearClip()})};
        for (const float x : {-halfWidth, halfWidth})
            for (const float y : {-halfHeight, halfHeight})
                points.push_back(pose.position() + pose.rotation() * Vector3{x, y, eye.nearClip()});
        return points;
    }

    // Nothing solid around the eye or between it and its near plane: no wall is cut open.
    void ExpectNoWallCut(const std::string& what) const {
        SCOPED_TRACE(what);
        auto& physics = engine::PhysicsWorld::Of(const_cast<engine::Engine&>(engine));
        const Vector3 eye = camera->transform().position();
        EXPECT_FALSE(physics.CheckSphere(eye, camera->collisionRadius * 0.95f, camera->obstacleLayers,
                                         engine::QueryTriggerInteraction::Ignore))
            << "the camera is in a wall at " << eye.x << ' ' << eye.y << ' ' << eye.z;
        for (const Vector3 point : NearPlane()) {
            const Vector3 toPoint = point - eye;
            EXPECT_FALSE(physics.Raycast(eye, toPoint.Normalized(), toPoint.Magnitude(), camera->obstacleLayers,
                                         engine::QueryTriggerInteraction::Ignore))
                << "the near plane reaches into a wall at " << point.x << ' ' << point.y << ' ' << point.z;
        }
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
    // Open: the whole way back; PulledIn: nearer, with the head in open view and the model solid;
    // Close: no room at all, so the model fades or the camera rises over it.
    enum class View { Open, PulledIn, Close };
    struct Case {
        const char* name;
        std::function<void(FollowCameraView&)> build;
        float yaw;
        float pitch;
        View view;
    };
    const auto wall = [](Vector3 centre, Vector3 size) {
        return [=](FollowCameraView& t) { t.Box("Wall", centre, size); };
    };
    const std::vector<Case> cases = {
        {"a wall beside, the camera looking along it", wall({0.8f, 2, 0}, {0.2f, 4, 8}), 0.0f, 10.0f, View::Open},
        {"a wall beside, the camera turned towards it", wall({0.9f, 2, 0}, {0.2f, 4, 8}), -90.0f, 10.0f, View::Close},
        {"the back against a wall", wall({0, 2, -0.45f}, {8, 4, 0.2f}), 0.0f, 10.0f, View::Close},
        {"a wall a metre behind", wall({0, 2, -1.1f}, {8, 4, 0.2f}), 0.0f, 10.0f, View::Close},
        {"a wall three metres behind", wall({0, 2, -3.1f}, {8, 4, 0.2f}), 0.0f, 10.0f, View::PulledIn},
        // Looking low, so that the figure stands between the camera and the target.
        {"a figure between camera and player", [](FollowCameraView& t) { t.Figure({0.3f, 0, -2.2f}); }, 0.0f, -10.0f,
         View::PulledIn},
        {"a bot right behind", [](FollowCameraView& t) { t.Character({0, 0, -0.8f}); }, 0.0f, 10.0f, View::Close},
        // No room at all behind, and the figure still in the way of the camera risen over the player.
        // No room behind, and a figure taller than the player that a camera risen over the player
        // and drawn back would still have in the way.
        {"a tall figure at the player's back", [](FollowCameraView& t) { t.Figure({0.1f, 0, -0.55f}, 2.4f); }, 0.0f,
         10.0f, View::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        controller->SetCameraAngles(c.yaw, c.pitch);
        Frames(3);
        ExpectPlayerInSight(c.name);
        const auto& capsule = *player->GetComponent<engine::CharacterController>();
        const bool risen = camera->transform().position().y > capsule.height() + capsule.radius();
        const bool faded = camera->modelAlpha() < 1.0f;
        EXPECT_EQ(faded || risen, c.view == View::Close) << "alpha " << camera->modelAlpha();
        if (c.view != View::Close) {
            EXPECT_TRUE(HeadInOpenView());
            EXPECT_EQ(camera->currentDistance() < camera->distance - 0.3f, c.view == View::PulledIn)
                << "at " << camera->currentDistance();
        }
        for (engine::GameObject* object : {engine.Find("Wall"), engine.Find("Figure")})
            if (object != nullptr) engine.Destroy(*object);
        Frames(60);
        EXPECT_EQ(camera->modelAlpha(), 1.0f) << "solid again in the open";
    }
}

// Where two walls meet, the camera ends up close to both: neither may be cut open by what the
// camera shows, whichever way it looks, the player's back in a corner or the player beside the end
// of a wall (the corner of a base, seen from outside) with the way back running along its side.
TEST_F(FollowCameraView, InACornerNoWallIsCutOpen) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector3, Vector3>> walls;  // centre, size
    };
    const std::vector<Case> cases = {
        {"the back in a corner, the side wall left", {{{0, 1.5f, -0.5f}, {8, 3, 0.4f}}, {{-0.5f, 1.5f, 0}, {0.4f, 3, 8}}}},
        {"the back in a corner, the side wall right", {{{0, 1.5f, -0.5f}, {8, 3, 0.4f}}, {{0.5f, 1.5f, 0}, {0.4f, 3, 8}}}},
        {"a step out of a corner", {{{0, 1.5f, -0.9f}, {8, 3, 0.4f}}, {{0.7f, 1.5f, 0}, {0.4f, 3, 8}}}},
        {"beside the end of a wall, the way back along its side",
         {{{0.5f, 1.5f, -7.8f}, {0.4f, 3, 14}}, {{3.7f, 1.5f, -0.6f}, {6.8f, 3, 0.4f}}}},
    };
    for (const Case& c : cases) {
        for (const float yaw : {-40.0f, 0.0f, 25.0f, 60.0f}) {
            const std::string what = std::string(c.name) + ", looking " + std::to_string(yaw);
            for (const auto& [centre, size] : c.walls) Box("Wall", centre, size);
            controller->SetCameraAngles(yaw, 10.0f);
            Frames(3);
            ExpectPlayerInSight(what);
            ExpectNoWallCut(what);
            // And on the way back out as the camera eases away from the walls.
            for (int i = 0; i < 20; ++i) {
                controller->SetCameraAngles(yaw + 2.0f * static_cast<float>(i), 10.0f);
                Frames(1);
                ExpectNoWallCut(what + " turning");
            }
            while (engine::GameObject* wall = engine.Find("Wall")) {
                engine.Destroy(*wall);
                engine.Step(0);
            }
            Frames(30);
        }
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
    // Close behind, with room for the camera between wall and player.
    Box("Wall", {0, 2, -1.1f}, {8, 4, 0.2f});
    Frames(3);
    ASSERT_LT(camera->modelAlpha(), 1.0f);
    for (const auto& [renderer, alpha] : own) EXPECT_NEAR(renderer->color().a, alpha * camera->modelAlpha(), 1e-4f);
    engine.Destroy(*engine.Find("Wall"));
    Frames(60);
    for (const auto& [renderer, alpha] : own) EXPECT_EQ(renderer->color().a, alpha);
}

}  // namespace
}  // namespace Vellotrix::Components
