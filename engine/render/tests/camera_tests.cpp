/*
 * Checks the camera from the plain view up to the component: projection to pixels and back, the
 * choice of the main camera, the values kept between frames, the layers seen, refused lens values
 * and the screen size in use. A test that needs an engine makes its own, so tests share no state.
 * Two tests run a list of changes in order on one scene, each change starting from what the
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{1280.0f, 720.0f};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraView, WorldToScreenPointMapsTheFrustumOntoPixelsFromTheBottomLeft) {
    // Half the height of the view at depth 10 is tan 30° times 10, about 5.77; the aspect ratio
    // makes half the width about 10.26. Points at these offsets lie exactly on the edges. The
    // views below keep their default lens, so the cases hold only while that default is 60
    // degrees.
    const float halfHeight = std::tan(30.0f * math::kDeg2Rad) * 10.0f;  // at 10 m with 60 degrees
    const float halfWidth = halfHeight * kScreen.x / kScreen.y;
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        Vector3 expected;
    };
    // The expected z is the depth along the camera's forward axis. The right-edge point is about
    // 14.3 units away in a straight line, yet its depth is 10. The turned cameras show which world
    // axis ends up on which side of the screen.
    const Case cases[] = {
        {"straight ahead is the centre", {}, {}, {0, 0, 10}, {640, 360, 10}},
        {"top edge", {}, {}, {0, halfHeight, 10}, {640, 720, 10}},
        {"bottom-left corner", {}, {}, {-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {"right edge, where depth is along forward and not the distance", {}, {}, {halfWidth, 0, 10}, {1280, 360, 10}},
        {"a moved camera", {5, 2, -3}, {}, {5, 2, 7}, {640, 360, 10}},
        {"turned right: forward is +x", {}, {0, 90, 0}, {10, 0, 0}, {640, 360, 10}},
        {"turned right: +z is on the left", {}, {0, 90, 0}, {10, 0, halfWidth}, {0, 360, 10}},
        {"looking down: +z is up the screen", {}, {90, 0, 0}, {0, -10, halfHeight}, {640, 720, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView view;
        view.position = c.cameraPosition;
        view.rotation = Quaternion::Euler(c.cameraEuler);
        ExpectNear(view.WorldToScreenPoint(c.world, kScreen), c.expected, 0.05f);
    }
}

TEST(CameraView, APointBehindTheCameraHasANegativeDepth) {
    CameraView view;
    EXPECT_LT(view.WorldToScreenPoint({0, 0, -4}, kScreen).z, 0.0f);
    // The depth keeps its sign and its size behind the camera, so a caller can tell such a point
    // by z alone, whatever its x and y say.
    EXPECT_NEAR(view.WorldToScreenPoint({0, 0, -4}, kScreen).z, -4.0f, 1e-4f);
}

TEST(CameraView, ScreenPointToRayGoesBackThroughThePixel) {
    CameraView view;
    view.position = {1, 3, -8};
    // Moved and turned about two axes, so that a wrong order of rotations or a forgotten position
    // would show.
    view.rotation = Quaternion::Euler(20, -35, 0);
    for (const Vector2 pixel : {Vector2{640, 360}, Vector2{100, 200}, Vector2{1279, 719}, Vector2{0, 0}}) {
        const Ray ray = view.ScreenPointToRay(pixel, kScreen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // Any distance along the ray in front of the camera would do, since all its points fall on
        // the same pixel; 25 also tests that the point is not on the camera itself.
        const Vector3 back = view.WorldToScreenPoint(ray.GetPoint(25.0f), kScreen);
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
        EXPECT_GT(back.z, 0.0f);
    }
}

TEST(Camera, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Engine engine;
    EXPECT_EQ(Camera::Main(engine), nullptr);
    auto& first = engine.CreateGameObject("First").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &first);
    GameObject& tagged = engine.CreateGameObject("Tagged");
    tagged.SetTag(kMainCameraTag);
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &main);
    // The tag alone is not enough: a disabled camera gives way to the untagged one.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &first);
    // Enabled again first, so that the next check depends on the inactive object alone.
    main.SetEnabled(true);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &first);
}

// The finder keeps its list of cameras between changes of what exists: through every change that
// decides the main camera it names the one Camera::Main finds.
TEST(Camera, TheMainCameraFinderFollowsEveryChangeThatDecidesTheMainCamera) {
    Engine engine;
    MainCameraFinder finder;
    GameObject& rig = engine.CreateGameObject("Rig");
    // Filled in by the steps that create the objects, and captured by reference, so a step that
    // uses one must come after the step that sets it.
    GameObject* tagged = nullptr;
    GameObject* spare = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The order is part of the test. Once the tagged object is destroyed it is freed at the end of
    // the frame, so no later step may touch `tagged`.
    const Step steps[] = {
        {"no camera at all", [] {}},
        {"a first camera", [&] { engine.CreateGameObject("First").AddComponent<Camera>(); }},
        {"a tagged camera on the rig",
         [&] {
             tagged = &engine.CreateGameObject("Tagged", &rig.transform());
             tagged->SetTag(kMainCameraTag);
             tagged->AddComponent<Camera>();
         }},
        {"the tagged camera disabled", [&] { tagged->GetComponent<Camera>()->SetEnabled(false); }},
        {"and enabled again", [&] { tagged->GetComponent<Camera>()->SetEnabled(true); }},
        {"its rig switched off", [&] { rig.SetActive(false); }},
        {"and on again", [&] { rig.SetActive(true); }},
        {"its tag taken away", [&] { tagged->SetTag("Untagged"); }},
        {"a spare camera tagged", [&] {
             // The component comes before the tag here, the reverse of the first tagged camera, so
             // the finder has to notice a tag set on a camera that already exists.
             spare = &engine.CreateGameObject("Spare");
             spare->AddComponent<Camera>();
             spare->SetTag(kMainCameraTag);
         }},
        {"the first tagged again, so the older one wins", [&] { tagged->SetTag(kMainCameraTag); }},
        {"the tagged camera destroyed", [&] { engine.Destroy(*tagged); }},
        {"and freed at the end of the frame", [&] { engine.StepSeconds(0.02); }},
        {"the spare camera's object destroyed", [&] { engine.Destroy(*spare); }},
    };
    for (const Step& step : steps) {
        step.change();
        // Asked twice because the first call may have to renew the kept list, while the second can
        // answer from it; both must agree with Camera::Main.
        EXPECT_EQ(finder.Find(engine), Camera::Main(engine)) << step.what;
        EXPECT_EQ(finder.Find(engine), Camera::Main(engine)) << step.what << ", asked again";
    }
    // The finder still holds what it learned from the first engine, and none of that may leak into
    // the answer for this one.
    Engine other;
    auto& elsewhere = other.CreateGameObject("Elsewhere").AddComponent<Camera>();
    EXPECT_EQ(finder.Find(other), &elsewhere) << "another engine has its own cameras";
}

// The yaw is kept between moves of the camera: after each move, of the camera or of a parent, it
// is the yaw of the camera's rotation then.
TEST(Camera, TheYawFollowsEveryMoveOfTheCameraAndOfItsParents) {
    Engine engine;
    GameObject& rig = engine.CreateGameObject("Rig");
    GameObject& eye = engine.CreateGameObject("Eye", &rig.transform());
    GameObject& turntable = engine.CreateGameObject("Turntable");
    // Turned beforehand, so that moving the camera onto it changes the camera's world yaw at once.
    turntable.transform().SetRotation(Quaternion::Euler(0.0f, -120.0f, 0.0f));
    const Camera& camera = eye.AddComponent<Camera>();
    struct Move {
        const char* what;
        std::function<void()> change;
    };
    // Only one of these moves changes the camera's own local rotation. The others turn or swap a
    // parent, which a yaw kept without regard to the parents would miss.
    const Move moves[] = {
        {"not moved yet", [] {}},
        {"the camera turned and tilted", [&] { eye.transform().SetLocalRotation(Quaternion::Euler(20.0f, 35.0f, 0.0f)); }},
        {"the rig turned", [&] { rig.transform().SetRotation(Quaternion::Euler(0.0f, 80.0f, 0.0f)); }},
        {"the camera put on the turntable, keeping its local pose",
         [&] { eye.transform().SetParent(&turntable.transform(), false); }},
        {"the turntable turned", [&] { turntable.transform().SetRotation(Quaternion::Euler(0.0f, 10.0f, 5.0f)); }},
    };
    for (const Move& move : moves) {
        move.change();
        const float degrees = eye.transform().eulerAngles().y;
        // Compared exactly: the kept yaw has to be the very number the transform gives now, not
        // one close to it.
        EXPECT_EQ(camera.yaw().degrees, degrees) << move.what;
        // This rotation holds the heading alone; the camera's 20-degree tilt and the turntable's
        // 5-degree roll are left out of it.
        EXPECT_EQ(camera.yaw().rotation, Quaternion::Euler(0.0f, degrees, 0.0f)) << move.what;
    }
}

TEST(Camera, ANewCameraSeesEveryLayerButTheModelPreview) {
    Engine engine;
    const auto& camera = engine.CreateGameObject("Eye").AddComponent<Camera>();
    const CameraView view = camera.view();
    const int preview = engine.NameToLayer("ModelPreview");
    // Stops here if the layer has no number: Sees is false for -1 as well, so the next check would
    // pass without testing anything.
    ASSERT_GE(preview, 0);
    EXPECT_FALSE(view.Sees(preview));
    for (const int layer : {0, 1, 5, 31}) EXPECT_TRUE(view.Sees(layer)) << layer;
    // Layers run from 0 to 31; numbers just outside are not seen, rather than wrapping round to a
    // valid layer.
    EXPECT_FALSE(view.Sees(-1));
    EXPECT_FALSE(view.Sees(32));
}

TEST(Camera, RefusesALensThatMakesNoSense) {
    Engine engine;
    auto& camera = engine.CreateGameObject("Eye").AddComponent<Camera>();
    // Has to exist before the setters are called, so that it receives their warnings.
    CapturingLogSink log;
    camera.SetFieldOfView(0.0f);
    camera.SetFieldOfView(180.0f);
    camera.SetFieldOfView(std::nanf(""));
    camera.SetClipPlanes(5.0f, 1.0f);
    camera.SetClipPlanes(0.0f, 10.0f);
    // One warning for each of the five calls. Both ends of the angle range, 0 and 180, are
    // refused, as are a near plane behind the far one and a near plane at 0.
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 5u);
    // A refused value changes nothing, so the lens still has its defaults.
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_EQ(camera.nearClip(), 0.3f);
    EXPECT_EQ(camera.farClip(), 1000.0f);
}

TEST(Camera, WorldToScreenPointUsesTheRenderModulesScreen) {
    Engine engine;
    auto& render = engine.AddModule<RenderModule>(engine);
    render.SetScreenSize({800, 600});
    GameObject& eye = engine.CreateGameObject("Eye");
    eye.transform().SetPosition({0, 1, -10});
    const auto& camera = eye.AddComponent<Camera>();
    // The point is level with the camera and ten units ahead, so it falls on the middle of 800 x
    // 600; the default 1280 x 720 screen would give (640, 360).
    ExpectNear(camera.WorldToScreenPoint({0, 1, 0}), {400, 300, 10});
    const Ray ray = camera.ScreenPointToRay({400, 300});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-4f);
}

}  // namespace
}  // namespace engine
