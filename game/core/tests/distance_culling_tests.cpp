// Distance culling: meshes, particle effects and whole objects switched at their distance from
// the camera (the edge counts as near), the main camera taken when none is set, and nothing done
// without a camera or a target.

#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/core/distance_culling.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Member order matters here: the engine must exist before the initializers below create objects in
// it. The prop stays at the origin, so the size of the camera's z is the distance being tested.
struct CullingWorld {
    engine::Engine engine;
    GameObject& eye = MakeCamera();
    // A prop with two meshes, one of them on an inactive child, at (0, 0, 0).
    GameObject& prop = engine.CreateGameObject("Prop");
    GameObject& hiddenPart = engine.CreateGameObject("HiddenPart", &prop.transform());
    engine::MeshRenderer& body = prop.AddComponent<engine::MeshRenderer>();
    engine::MeshRenderer& part = hiddenPart.AddComponent<engine::MeshRenderer>();

    // Switched off after its renderer was added, so the object is inactive while the renderer
    // itself still starts out enabled.
    CullingWorld() { hiddenPart.SetActive(false); }
    ~CullingWorld() { engine.DestroyAllObjects(); }

    // Runs as the initializer of eye, before prop and the members after it exist, so it may touch
    // nothing but engine.
    GameObject& MakeCamera() {
        GameObject& camera = engine.CreateGameObject("Main Camera");
        camera.SetTag(engine::kMainCameraTag);
        camera.AddComponent<engine::Camera>();
        return camera;
    }
    // A negative z puts the camera on the other side: -80 is a distance of 80.
    void CameraAt(float z) { eye.transform().SetPosition({0.0f, 0.0f, z}); }
    // At 20 ms a frame, 50 frames make one second of game time.
    void Frame() { engine.StepSeconds(0.02); }
};

// The name becomes the test's suffix, so it must consist of characters GoogleTest accepts in a
// test name.
struct DistanceCase {
    const char* name;
    float cameraZ;
    bool visible;
};

class MeshCullingDistances : public ::testing::TestWithParam<DistanceCase> {};

// Leaves cullDistance untouched, so the cases measure against the component's default. Both
// renderers are checked because one sits on an inactive child, which a search of active objects
// would miss.
TEST_P(MeshCullingDistances, EveryMeshUnderTheObjectFollowsTheDistance) {
    CullingWorld world;
    auto& culling = world.prop.AddComponent<MeshDistanceCulling>();
    world.Frame();  // starts: collects the meshes, takes the main camera
    EXPECT_EQ(culling.meshRenderers().size(), 2u) << "the inactive child's mesh is collected too";
    world.CameraAt(GetParam().cameraZ);
    culling.Tick();
    EXPECT_EQ(world.body.enabled(), GetParam().visible);
    EXPECT_EQ(world.part.enabled(), GetParam().visible);
}

// 50 is still visible and 50.01 is not, which pins the limit at 50 with the edge included.
INSTANTIATE_TEST_SUITE_P(Culling, MeshCullingDistances,
                         ::testing::Values(DistanceCase{"Near", 10.0f, true},
                                           DistanceCase{"ExactlyAtTheDistance", 50.0f, true},
                                           DistanceCase{"JustBeyond", 50.01f, false},
                                           DistanceCase{"Behind", -80.0f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MeshDistanceCulling, OnlyTickSwitchesAndAGivenCameraWinsOverTheMainOne) {
    CullingWorld world;
    GameObject& other = world.engine.CreateGameObject("Other Eye");
    other.transform().SetPosition({0.0f, 0.0f, 20.0f});
    auto& culling = world.prop.AddComponent<MeshDistanceCulling>();
    culling.targetCamera = other.handle();
    culling.cullDistance = 10.0f;
    // The main camera is 1 away, well inside the limit of 10. If it were used instead of the given
    // one, the mesh would stay on after the first Tick.
    world.CameraAt(1.0f);
    for (int i = 0; i < 10; ++i) world.Frame();
    EXPECT_TRUE(world.body.enabled()) << "nothing happens until Tick";
    culling.Tick();
    EXPECT_FALSE(world.body.enabled()) << "measured from the given camera, 20 away";
    // 5 is inside the limit of 10, so the same camera now brings the mesh back.
    other.transform().SetPosition({0.0f, 0.0f, 5.0f});
    culling.Tick();
    EXPECT_TRUE(world.body.enabled());
}

TEST(MeshDistanceCulling, WithoutACameraTickDoesNothing) {
    CullingWorld world;
    // Done before the component's first frame, so it finds no main camera when it starts.
    world.eye.SetActive(false);
    auto& culling = world.prop.AddComponent<MeshDistanceCulling>();
    world.Frame();
    // One mesh is now off and the other on. Whichever way a Tick decided, it would have to change
    // one of them, so both staying put shows that it did nothing.
    world.body.SetEnabled(false);
    culling.Tick();
    EXPECT_FALSE(world.body.enabled());
    EXPECT_TRUE(world.part.enabled());
}

// Follows one particle through start, pause and resume, using its age as the clock.
TEST(ParticleCulling, PausesAnEffectOutOfRangeAndResumesItWhereItStopped) {
    CullingWorld world;
    GameObject& sparkle = world.engine.CreateGameObject("Sparkle", &world.prop.transform());
    auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
    // The test simulates 13 frames, or 0.26 s, so a lifetime of 5 s keeps the first particle alive
    // for all the comparisons.
    effect.settings().lifetime = 5.0f;
    auto& culling = world.prop.AddComponent<ParticleCulling>();
    world.Frame();
    culling.Tick();
    EXPECT_TRUE(effect.isPlaying()) << "a stopped effect in range is started";
    world.Frame();
    ASSERT_FALSE(effect.particles().empty());
    const float age = effect.particles()[0].age;

    world.CameraAt(60.0f);
    culling.Tick();
    EXPECT_FALSE(world.body.enabled());
    EXPECT_FALSE(world.part.enabled());
    EXPECT_FALSE(effect.enabled()) << "paused";
    // Ten frames would add 0.2 s to the age if the effect were still running.
    for (int i = 0; i < 10; ++i) world.Frame();
    EXPECT_FLOAT_EQ(effect.particles()[0].age, age) << "held still while paused";

    world.CameraAt(0.0f);
    culling.Tick();
    EXPECT_TRUE(world.body.enabled());
    EXPECT_TRUE(effect.enabled());
    world.Frame();
    EXPECT_GT(effect.particles()[0].age, age) << "resumed where it stopped";
}

TEST(ParticleCulling, LeavesAStoppedEffectOutOfRangeAlone) {
    CullingWorld world;
    auto& effect = world.prop.AddComponent<engine::ParticleEffect>();
    auto& culling = world.prop.AddComponent<ParticleCulling>();
    // The camera is already far away before the first frame, so the effect has never been in range
    // and never been started.
    world.CameraAt(90.0f);
    world.Frame();
    culling.Tick();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.enabled()) << "only a playing effect is paused";
}

// Here the component tests by itself as frames pass; no Tick is called.
TEST(ObjDistanceCulling, TestsOnTheFirstFrameAndThenOnceASecond) {
    CullingWorld world;
    GameObject& holder = world.engine.CreateGameObject("Holder");
    holder.transform().SetPosition({0.0f, 0.0f, 500.0f});  // its own place does not matter
    auto& culling = holder.AddComponent<ObjDistanceCulling>();
    // The target is another object than the holder, so the holder keeps running while the prop is
    // switched off and can switch it on again.
    culling.target = world.prop.handle();
    world.CameraAt(70.0f);
    world.Frame();
    EXPECT_FALSE(world.prop.activeSelf()) << "the first test is on the first frame";

    world.CameraAt(50.0f);
    // The camera is back at the edge, but 49 frames of 0.02 s add up to just 0.98 s since the
    // first test.
    for (int i = 0; i < 49; ++i) world.Frame();
    EXPECT_FALSE(world.prop.activeSelf()) << "0.98 s later: not tested yet";
    // Two frames bring the total to 1.02 s, past the second even if the summed steps come out
    // slightly short.
    world.Frame();
    world.Frame();
    EXPECT_TRUE(world.prop.activeSelf()) << "tested after a second; exactly at the distance is near";
}

TEST(ObjDistanceCulling, WithoutATargetOrACameraNothingHappens) {
    CullingWorld world;
    GameObject& holder = world.engine.CreateGameObject("Holder");
    holder.AddComponent<ObjDistanceCulling>();
    world.CameraAt(90.0f);
    world.Frame();  // no target: nothing to do, nothing reported

    // The camera is still 90 away from the prop. Had the component found it, the prop would have
    // been switched off.
    world.eye.SetActive(false);
    auto& lost = holder.AddComponent<ObjDistanceCulling>();
    lost.target = world.prop.handle();
    world.Frame();
    EXPECT_TRUE(world.prop.activeSelf()) << "no camera when it started";

    world.eye.SetActive(true);
    // Captures the log before the frame in which the self-targeting component reports its error.
    engine::CapturingLogSink log;
    auto& selfish = world.prop.AddComponent<ObjDistanceCulling>();
    selfish.target = world.prop.handle();
    world.Frame();
    EXPECT_TRUE(world.prop.activeSelf()) << "an object that holds its own culling is never switched off";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "targets its own object"));
}

}  // namespace
