/*
 * Sets up small game worlds and checks what BuildRenderScene copies out of them for one camera:
 * meshes, light, texts, lines and particles. Most tests share a fixture that owns an engine with
 * one camera; they add objects, call Snapshot and read the resulting scene. Particle effects move
 * on only when the engine is stepped, so those tests step between looks. The final test runs the
 * whole path instead: UiModule and RenderModule are stepped with the engine, and a recording
 * backend keeps the frames it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_module.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {
namespace {

// Compares each component by itself and does not stop the test, so one call can report up to three
// differences.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An engine with a main camera at (0, 2, -10) looking along +z.
class RenderSceneTest : public ::testing::Test {
protected:
    RenderSceneTest() {
        GameObject& eye = engine.CreateGameObject("Main Camera");
        eye.SetTag(kMainCameraTag);
        eye.transform().SetPosition({0, 2, -10});
        camera = &eye.AddComponent<Camera>();
    }

    // Each call builds a fresh scene from the engine's present state; one taken earlier does not
    // follow later changes.
    RenderScene Snapshot() const { return BuildRenderScene(engine, camera->view()); }

    // Returns the new object so that a test can go on to change its parent, layer or enabled
    // state.
    GameObject& AddMesh(const std::string& name, MeshShape shape, Color color, Vector3 position = {}) {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshRenderer>(shape, color);
        return object;
    }

    Engine engine;
    // Borrowed: the camera component belongs to an object held by the engine above.
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, AMeshCarriesItsShapeColourAndWorldPoseWithParentsApplied) {
    GameObject& parent = engine.CreateGameObject("Stall");
    parent.transform().SetPosition({3, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& roof = AddMesh("Roof", MeshShape::Box, {0.8f, 0.1f, 0.1f, 1});
    // The parent is set first, so the local position, turn and scale given next are read relative
    // to the stall. The local (0, 1, 0) becomes (3, 2, 0): doubled by the parent's scale, then
    // moved by its position.
    roof.transform().SetParent(&parent.transform(), false);
    roof.transform().SetLocalPosition({0, 1, 0});
    roof.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    roof.transform().SetLocalScale({1, 0.5f, 3});

    const RenderScene scene = Snapshot();
    const MeshItem* item = scene.FindMesh("Roof");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shape, MeshShape::Box);
    EXPECT_EQ(item->color, (Color{0.8f, 0.1f, 0.1f, 1}));
    // The box's +x corner face: scaled by 2 * 1, turned to -z, at the parent's (3, 2, 0).
    ExpectNear(item->world.MultiplyPoint3x4({0.5f, 0, 0}), {3, 2, -1});
    // The half height is 0.5 * 0.5 * 2 = 0.5, added to the centre's y of 2; the turn about y does
    // not change it.
    ExpectNear(item->world.MultiplyPoint3x4({0, 0.5f, 0}), {3, 2.5f, 0});
    // Normals stay perpendicular to the stretched faces: the +z face's normal turns to +x.
    ExpectNear(item->normalMatrix.MultiplyVector({0, 0, 1}).Normalized(), {1, 0, 0});
    // Normals are divided by the scale where points are multiplied. The box is scaled by 1 in y
    // and 6 in z overall, so equal parts of 0.71 become about 0.71 and 0.12, and the turn moves
    // the z part onto x. Using the world matrix here would tilt the normal the wrong way, towards
    // x.
    const Vector3 slanted = item->normalMatrix.MultiplyVector(Vector3{0, 1, 1}.Normalized());
    // A face tilted between +y and +z of a box flattened in y and stretched in z tilts towards y.
    EXPECT_GT(std::abs(slanted.y), std::abs(slanted.x));
}

TEST_F(RenderSceneTest, OnlyEnabledRenderersOnActiveObjectsOnSeenLayersAreIn) {
    AddMesh("Shown", MeshShape::Sphere, Color::Red());
    AddMesh("Hidden", MeshShape::Sphere, Color::Red()).SetActive(false);
    AddMesh("Off", MeshShape::Sphere, Color::Red()).GetComponent<MeshRenderer>()->SetEnabled(false);
    // This object is active and enabled; only its layer keeps it out of the main view, because the
    // camera's mask leaves out ModelPreview from the start.
    GameObject& figure = AddMesh("PreviewFigure", MeshShape::Capsule, Color::Blue());
    figure.SetLayer(engine.NameToLayer("ModelPreview"));
    GameObject& masked = AddMesh("Layer3", MeshShape::Box, Color::Green());
    masked.SetLayer(3);
    // Clears bit 3 and keeps the other layers as they were, so Layer3 is missing for this reason
    // alone.
    camera->SetCullingMask(camera->cullingMask() & ~(1u << 3));

    const RenderScene main = Snapshot();
    ASSERT_EQ(main.meshes.size(), 1u);
    EXPECT_EQ(main.meshes[0].objectName, "Shown");

    PreviewCommand preview;
    // A mask with a single bit set: the preview sees the figure's layer and nothing on the others,
    // not even the sphere that the main camera shows.
    preview.cullingMask = 1u << static_cast<unsigned>(engine.NameToLayer("ModelPreview"));
    const RenderScene seenByPreview = BuildRenderScene(engine, PreviewCameraView(preview));
    ASSERT_EQ(seenByPreview.meshes.size(), 1u);
    EXPECT_EQ(seenByPreview.meshes[0].objectName, "PreviewFigure");
}

TEST_F(RenderSceneTest, TheFirstEnabledLightShinesAlongItsForwardAxis) {
    const SceneLight fallback = Snapshot().light;
    EXPECT_LT(fallback.direction.y, 0.0f);  // from above without a light

    // Created before the sun, so taking simply the first light, enabled or not, would fail the
    // checks below.
    GameObject& off = engine.CreateGameObject("Off");
    off.AddComponent<DirectionalLight>().SetEnabled(false);
    GameObject& sun = engine.CreateGameObject("Sun");
    // A pitch of 90 degrees turns the forward axis from +z to straight down, which gives the
    // expected (0, -1, 0).
    sun.transform().SetEulerAngles({90, 0, 0});
    auto& light = sun.AddComponent<DirectionalLight>();
    light.SetColor({1, 0.9f, 0.8f, 1});
    light.SetIntensity(1.5f);
    // This light is enabled too but comes after the sun, and must not replace it or blend with it.
    engine.CreateGameObject("Later").AddComponent<DirectionalLight>();

    const SceneLight lit = Snapshot().light;
    ExpectNear(lit.direction, {0, -1, 0});
    EXPECT_EQ(lit.color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_EQ(lit.intensity, 1.5f);
}

TEST_F(RenderSceneTest, TextsLinesAndParticlesAreTakenAsTheyAreNow) {
    GameObject& sign = engine.CreateGameObject("Sign");
    sign.transform().SetPosition({0, 3, 0});
    // The colour tag splits the text into two runs, "Coins: " and "12", and is not itself part of
    // either.
    auto& text = sign.AddComponent<WorldText>("Coins: <color=#FFD700>12</color>");
    text.SetSize(0.8f);
    engine.CreateGameObject("Blank").AddComponent<WorldText>();

    GameObject& guide = engine.CreateGameObject("Guide");
    guide.transform().SetPosition({1, 0, 0});
    auto& line = guide.AddComponent<LineRenderer>();
    // The points are now relative to the guide at (1, 0, 0), and the scene must hold them in world
    // space: (0, 0, 4) becomes (1, 0, 4).
    line.SetUseWorldSpace(false);
    line.SetPositions({{0, 0, 0}, {0, 0, 4}});
    engine.CreateGameObject("Dot").AddComponent<LineRenderer>().SetPositions({{0, 0, 0}});

    GameObject& dust = engine.CreateGameObject("Dust");
    auto& effect = dust.AddComponent<ParticleEffect>();
    effect.settings().burstCount = 5;
    effect.settings().lifetime = 0.5f;
    // Without gravity nothing pulls the particles back down, so the check for a height above 0
    // depends only on how they are thrown.
    effect.settings().gravity = 0.0f;

    RenderScene scene = Snapshot();
    ASSERT_EQ(scene.texts.size(), 1u);  // the blank text draws nothing
    EXPECT_EQ(scene.texts[0].objectName, "Sign");
    ExpectNear(scene.texts[0].position, {0, 3, 0});
    EXPECT_EQ(scene.texts[0].size, 0.8f);
    ASSERT_EQ(scene.texts[0].text.runs.size(), 2u);
    EXPECT_EQ(scene.texts[0].text.runs[1].text, "12");
    EXPECT_EQ(scene.texts[0].text.runs[1].color, *Color::Parse("#FFD700"));
    ASSERT_EQ(scene.lines.size(), 1u);  // one point is no line
    ExpectNear(scene.lines[0].points[1], {1, 0, 4});
    // The effect exists but has not been played, so it adds no particles yet.
    EXPECT_TRUE(scene.particles.empty());

    effect.Play();
    engine.StepSeconds(0.1);
    scene = Snapshot();
    EXPECT_EQ(scene.particles.size(), 5u);
    for (const ParticleItem& particle : scene.particles) EXPECT_GT(particle.position.y, 0.0f);  // thrown upwards
    // Together with the first 0.1 s these steps make up the lifetime of 0.5 s. All five particles
    // are then gone, and the effect, which does not loop, counts as finished.
    engine.StepSeconds(0.2);
    engine.StepSeconds(0.2);
    EXPECT_TRUE(Snapshot().particles.empty());
    EXPECT_FALSE(effect.isPlaying());
}

// The lines of one tag move and scale together about their parent; a text alone under its parent,
// or under a parent that is a text itself, is a group of its own.
TEST_F(RenderSceneTest, TextsUnderOneParentThatIsNoTextAreTheLinesOfOneTag) {
    // The world position is set after the parent. The other way round, SetParent with false would
    // take it as an offset from the parent and the text would end up elsewhere.
    auto addText = [&](const std::string& name, Transform* parent, Vector3 position) -> GameObject& {
        GameObject& object = engine.CreateGameObject(name);
        if (parent != nullptr) object.transform().SetParent(parent, false);
        object.transform().SetPosition(position);
        object.AddComponent<WorldText>(name);
        return object;
    };
    GameObject& tag = engine.CreateGameObject("Tag");
    tag.transform().SetPosition({1, 3, 0});
    addText("Name", &tag.transform(), {1, 3.2f, 0});
    addText("Price", &tag.transform(), {1, 3.0f, 0});
    GameObject& otherTag = engine.CreateGameObject("Other tag");
    otherTag.transform().SetPosition({-4, 3, 0});
    addText("Other name", &otherTag.transform(), {-4, 3.2f, 0});
    addText("Other price", &otherTag.transform(), {-4, 3.0f, 0});
    GameObject& holder = engine.CreateGameObject("Holder");
    addText("Alone", &holder.transform(), {5, 1, 0});
    // The sign is a text with two texts below it, so its children would look like the lines of a
    // tag if only their number counted.
    GameObject& sign = addText("Sign", nullptr, {0, 6, 0});
    addText("Under a sign", &sign.transform(), {0, 5, 0});
    addText("Under a sign too", &sign.transform(), {0, 4, 0});

    const RenderScene scene = Snapshot();
    auto item = [&](std::string_view name) -> const WorldTextItem& {
        auto it =
            std::find_if(scene.texts.begin(), scene.texts.end(), [&](const WorldTextItem& t) { return t.objectName == name; });
        EXPECT_NE(it, scene.texts.end()) << name;
        return *it;
    };
    // Group 0 means that a text belongs to no group, so lines that share a tag need a number other
    // than 0, and a different one for each tag.
    EXPECT_NE(item("Name").group, 0u);
    EXPECT_EQ(item("Name").group, item("Price").group);
    ExpectNear(item("Price").groupOrigin, {1, 3, 0});
    EXPECT_NE(item("Other name").group, 0u);
    EXPECT_EQ(item("Other name").group, item("Other price").group);
    EXPECT_NE(item("Other name").group, item("Name").group);
    for (const char* alone : {"Alone", "Sign", "Under a sign", "Under a sign too"}) {
        SCOPED_TRACE(alone);
        EXPECT_EQ(item(alone).group, 0u);
        // A text without a group scales about its own position, not about its parent's.
        ExpectNear(item(alone).groupOrigin, item(alone).position);
    }
}

TEST_F(RenderSceneTest, ALoopingEffectStreamsWhilePlayingAndHoldsStillWhenTheGameIsPaused) {
    auto& effect = engine.CreateGameObject("Fountain").AddComponent<ParticleEffect>();
    effect.settings().looping = true;
    // With no burst, every particle comes from the steady rate: ten steps of 0.02 s at 50 a second
    // give 10. The tolerance of 1 allows for rounding as the small steps are added up.
    effect.settings().burstCount = 0;
    effect.settings().emissionRate = 50.0f;
    // Longer than the 1.2 s stepped in this test, so no particle dies and the counts change only
    // through emission.
    effect.settings().lifetime = 10.0f;
    effect.Play();
    for (int i = 0; i < 10; ++i) engine.StepSeconds(0.02);
    EXPECT_NEAR(static_cast<double>(effect.particles().size()), 10.0, 1.0);

    engine.time().SetTimeScale(0.0f);
    // A copy, so it keeps the old positions while the effect is stepped. At a time scale of 0 the
    // 0.5 s step must neither emit nor move anything; at normal speed it would add about 25
    // particles.
    const auto before = effect.particles();
    engine.StepSeconds(0.5);
    ASSERT_EQ(effect.particles().size(), before.size());
    EXPECT_EQ(effect.particles()[0].position, before[0].position);

    engine.time().SetTimeScale(1.0f);
    // Stopping ends the emission but leaves the living particles alone. The count stays the same
    // over another 0.5 s, and the effect still counts as playing because those particles remain.
    effect.Stop();
    engine.StepSeconds(0.5);
    EXPECT_EQ(effect.particles().size(), before.size());
    EXPECT_TRUE(effect.isPlaying());
}

// Stores a copy of each frame in a vector owned by the test. The module takes ownership of the
// backend, so the frames are kept outside it where the test can read them; the vector must exist
// for as long as frames are drawn.
class RecordingBackend final : public RenderBackend {
public:
    explicit RecordingBackend(std::vector<RenderFrame>& frames) : frames_(&frames) {}
    void Draw(const RenderFrame& frame) override { frames_->push_back(frame); }

private:
    std::vector<RenderFrame>* frames_;
};

TEST(RenderModule, HandsTheBackendOneFrameAStepWithTheUiAndItsPreviews) {
    Engine engine;
    auto& ui = engine.AddModule<UiModule>(engine);
    auto& render = engine.AddModule<RenderModule>(engine);
    engine.StepSeconds(0.02);
    // The step ran, but only frames handed to a backend are counted.
    EXPECT_EQ(render.framesDrawn(), 0);  // headless: nothing to draw with

    std::vector<RenderFrame> frames;
    render.SetBackend(std::make_unique<RecordingBackend>(frames));
    engine.StepSeconds(0.02);
    ASSERT_EQ(frames.size(), 1u);
    // A frame is still drawn without a camera; its world part is simply left empty.
    EXPECT_FALSE(frames[0].world.has_value());  // no camera yet

    GameObject& eye = engine.CreateGameObject("Eye");
    eye.AddComponent<Camera>();
    GameObject& figure = engine.CreateGameObject("Figure");
    // Puts the figure where the preview camera sees it and the main camera does not, so the two
    // scenes in one frame can be told apart.
    figure.SetLayer(engine.NameToLayer("ModelPreview"));
    figure.AddComponent<MeshRenderer>(MeshShape::Capsule, Color::Blue());
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& window = engine.CreateGameObject("ShopWindow", &canvas.transform());
    window.AddComponent<RectTransform>().SetSizeDelta({200, 300});
    GameObject& previewEye = engine.CreateGameObject("PreviewEye");
    previewEye.transform().SetPosition({0, 0, -3});
    // Ties the preview to the window's rectangle, which makes the UI ask for the figure to be
    // drawn there.
    previewEye.AddComponent<PreviewCamera>().SetViewport(window.GetComponent<RectTransform>());

    // The UI and the renderer each keep their own screen size, so both are told before the step
    // that uses it.
    ui.SetScreenSize({1024, 768});
    render.SetScreenSize({1024, 768});
    engine.StepSeconds(0.02);
    // One more step gives exactly one more frame: the preview is carried inside it and is not
    // drawn as a frame of its own.
    ASSERT_EQ(frames.size(), 2u);
    const RenderFrame& frame = frames[1];
    EXPECT_EQ(frame.screenSize, (Vector2{1024, 768}));
    ASSERT_TRUE(frame.world.has_value());
    EXPECT_TRUE(frame.world->meshes.empty());  // the figure is only for the preview
    ASSERT_NE(frame.ui.Find("ShopWindow"), nullptr);
    ASSERT_EQ(frame.previews.size(), 1u);
    ASSERT_EQ(frame.previews[0].meshes.size(), 1u);
    EXPECT_EQ(frame.previews[0].meshes[0].objectName, "Figure");
    ExpectNear(frame.previews[0].camera.position, {0, 0, -3});
    // Three steps were made, but the first had no backend and does not count.
    EXPECT_EQ(render.framesDrawn(), 2);
}

}  // namespace
}  // namespace engine
