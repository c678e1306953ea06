// The camera's test of drawn shapes looks only inside the hierarchies that can reach its segment,
// and keeps its grouping of shapes from query to query. Its answers must be those of testing
// every drawn shape: here against that plain test, over many segments through a small world of
// nested, scaled and turned shapes, and again after each kind of change a cached grouping could
// miss.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/physics/query_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/case_printer.h"
#include "game/character/controls/view_blockers.h"

namespace Vellotrix::Components {
namespace {

using ::engine::testing::PrintTo;
using engine::GameObject;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

constexpr std::uint32_t kLayers = ~engine::LayerBit(9);  // layer 9 never hides the player

engine::Vector3 HalfOf(MeshShape shape) {
    switch (shape) {
        case MeshShape::Capsule:
        case MeshShape::Cylinder: return {0.5f, 1.0f, 0.5f};
        case MeshShape::Plane: return {5.0f, 0.0f, 5.0f};
        case MeshShape::Box:
        case MeshShape::Sphere: break;
    }
    return {0.5f, 0.5f, 0.5f};
}

// Every drawn shape, each by its box in its own space: what the grouping must agree with.
std::optional<float> EveryShapeTested(const engine::Engine& engine, Vector3 from, Vector3 to, std::uint32_t layers,
                                      const GameObject* ignored) {
    const float length = Vector3::Distance(from, to);
    if (length <= 0.0f) return std::nullopt;
    std::optional<float> nearest;
    for (const MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        const GameObject& object = renderer->gameObject();
        if (!renderer->enabled() || renderer->color().a < 0.99f || (engine::LayerBit(object.layer()) & layers) == 0)
            continue;
        if (ignored != nullptr && (&object == ignored || object.transform().IsChildOf(ignored->transform()))) continue;
        const Vector3 scale = object.transform().lossyScale();
        if (std::abs(scale.x * scale.y * scale.z) < 1e-12f) continue;
        const Vector3 a = object.transform().InverseTransformPoint(from);
        const Vector3 b = object.transform().InverseTransformPoint(to);
        const Vector3 half = HalfOf(renderer->shape());
        float enter = 0.0f;
        float leave = 1.0f;
        bool inside = true;
        bool miss = false;
        for (std::size_t axis = 0; axis < 3 && !miss; ++axis) {
            const float span = b[axis] - a[axis];
            if (std::abs(a[axis]) > half[axis]) inside = false;
            if (std::abs(span) < 1e-9f) {
                miss = std::abs(a[axis]) > half[axis];
                continue;
            }
            float t0 = (-half[axis] - a[axis]) / span;
            float t1 = (half[axis] - a[axis]) / span;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            miss = enter > leave;
        }
        if (miss || inside) continue;
        if (!nearest || enter * length < *nearest) nearest = enter * length;
    }
    return nearest;
}

class ViewBlockersTest : public ::testing::Test {
public:
    ViewBlockersTest() {
        // A bot: a root with a scaled, turned body and arms hanging off it.
        bot = &Object("Bot", nullptr, {2, 0, 3}, Quaternion::Euler(0, 30, 0), Vector3::One());
        body = &Shape("Body", bot, {0, 1, 0}, Quaternion::Euler(0, 0, 10), {0.5f, 1.8f, 0.4f}, MeshShape::Box);
        arm = &Shape("Arm", body, {0.7f, 0.2f, 0}, Quaternion::Euler(40, 0, 0), {0.3f, 0.4f, 0.3f}, MeshShape::Capsule);
        // A base: a root far from its shapes, which hang far out on an empty frame.
        base = &Object("Base", nullptr, {-20, 0, 0}, Quaternion::Identity(), {2, 2, 2});
        GameObject& frame = Object("Frame", base, {8, 0, 1}, Quaternion::Euler(0, 90, 0), {1, 0.5f, 1});
        sign = &Shape("Sign", &frame, {3, 2, 0}, Quaternion::Identity(), {2, 1, 0.2f}, MeshShape::Box);
        Shape("Post", &frame, {-3, 1, 0}, Quaternion::Identity(), {0.2f, 2, 0.2f}, MeshShape::Cylinder);
        // Loose figures, one see-through, one on a layer the camera does not look at.
        for (int i = 0; i < 6; ++i)
            Shape("Figure", nullptr, {-6.0f + 2.5f * static_cast<float>(i), 0.5f, -2}, Quaternion::Euler(0, 15.0f * static_cast<float>(i), 0),
                  {0.6f, 0.6f, 0.6f}, i % 2 == 0 ? MeshShape::Sphere : MeshShape::Box);
        Shape("Glass", nullptr, {0, 1, -5}, Quaternion::Identity(), {3, 2, 0.1f}, MeshShape::Box)
            .GetComponent<MeshRenderer>()
            ->SetColor({1, 1, 1, 0.5f});
        Shape("Ghost", nullptr, {0, 1, 5}, Quaternion::Identity(), {3, 2, 0.2f}, MeshShape::Box).SetLayer(9);
        Shape("Flat", nullptr, {4, 1, -4}, Quaternion::Identity(), {1, 0, 1}, MeshShape::Box);
    }

    GameObject& Object(const std::string& name, GameObject* parent, Vector3 position, Quaternion rotation,
                       Vector3 scale) {
        GameObject& object = engine.CreateGameObject(name, parent != nullptr ? &parent->transform() : nullptr);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalRotation(rotation);
        object.transform().SetLocalScale(scale);
        return object;
    }

    GameObject& Shape(const std::string& name, GameObject* parent, Vector3 position, Quaternion rotation, Vector3 scale,
                      MeshShape shape) {
        GameObject& object = Object(name, parent, position, rotation, scale);
        object.AddComponent<MeshRenderer>(shape, engine::Color::White());
        return object;
    }

    // The same answers as testing every shape, for segments all over the world, some of them
    // starting inside shapes, with and without a hierarchy left out.
    void ExpectSameAnswers(const std::string& after) {
        SCOPED_TRACE(after);
        std::uniform_real_distribution<float> place(-26.0f, 16.0f);
        std::uniform_real_distribution<float> height(-1.0f, 4.0f);
        std::uniform_real_distribution<float> jitter(-0.6f, 0.6f);
        const auto shapes = engine.FindObjectsOfType<MeshRenderer>(true);
        std::uniform_real_distribution<float> within(-0.9f, 0.9f);
        int hits = 0;
        for (int i = 0; i < 600; ++i) {
            const Vector3 from{place(random), height(random), place(random) * 0.5f};
            // A third of them aimed at a shape, the rest anywhere, long or short; the last third
            // through some point of a shape's box and on beyond it, so that a shape is looked for
            // all over where it is now (a wide one far from its centre, one that moved a little).
            const MeshRenderer& shape = *shapes[static_cast<std::size_t>(i) % shapes.size()];
            const Vector3 aim = shape.transform().position();
            const Vector3 half = HalfOf(shape.shape());
            const Vector3 inside =
                shape.transform().TransformPoint({within(random) * half.x, within(random) * half.y, within(random) * half.z});
            const Vector3 to = i >= 400       ? from + (inside - from) * 1.5f
                               : i % 2 == 0   ? aim + Vector3{jitter(random), jitter(random), jitter(random)}
                               : i % 3 == 0   ? Vector3{place(random), height(random), place(random) * 0.5f}
                                              : from + Vector3{place(random), height(random), place(random)} * 0.3f;
            const GameObject* ignored = i % 4 == 0 ? bot : nullptr;
            const auto expected = EveryShapeTested(engine, from, to, kLayers, ignored);
            EXPECT_EQ(blockers.FirstAlong(engine, from, to, kLayers, ignored), expected)
                << "from " << from.x << ' ' << from.y << ' ' << from.z << " to " << to.x << ' ' << to.y << ' ' << to.z;
            hits += expected.has_value() ? 1 : 0;
        }
        EXPECT_GT(hits, 25) << "the segments must meet shapes for the comparison to say anything";
    }

    engine::Engine engine;
    ViewBlockers blockers;
    std::mt19937 random{7};
    GameObject* bot = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* base = nullptr;
    GameObject* sign = nullptr;
};

TEST_F(ViewBlockersTest, AnswersAsTestingEveryShapeDoes) { ExpectSameAnswers("as built"); }

// As a bot's bones move frame after frame: they mostly turn, the body bobs, now and then higher
// than it ever did, and an arm swings out; the root walks on and a figure spins in place.
TEST_F(ViewBlockersTest, FollowsAHierarchyThatMovesEveryFrame) {
    GameObject* figure = engine.Find("Figure");
    for (int frame = 0; frame < 8; ++frame) {
        const auto f = static_cast<float>(frame);
        arm->transform().SetLocalRotation(Quaternion::Euler(40.0f + 25.0f * f, 0, 10.0f * f));
        body->transform().SetLocalPosition({0, 1.0f + 0.3f * std::sin(f) * (frame % 3 == 2 ? 4.0f : 1.0f), 0});
        if (frame == 5) arm->transform().SetLocalPosition({2.5f, 0.2f, 0});
        bot->transform().SetPosition({2.0f - 1.1f * f, 0, 3});
        figure->transform().SetLocalRotation(Quaternion::Euler(0, 33.0f * f, 0));
        ExpectSameAnswers("frame " + std::to_string(frame));
    }
}

struct Change {
    const char* name;
    std::function<void(ViewBlockersTest&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ViewBlockersAfterAChange : public ViewBlockersTest, public ::testing::WithParamInterface<Change> {};

// Each change comes after a first round of queries, so the grouping built then must follow it.
TEST_P(ViewBlockersAfterAChange, StillAnswersAsTestingEveryShapeDoes) {
    ExpectSameAnswers("before");
    GetParam().apply(*this);
    ExpectSameAnswers(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ViewBlockersAfterAChange,
    ::testing::Values(
        Change{"the root moves and turns",
               [](ViewBlockersTest& world) {
                   world.bot->transform().SetPositionAndRotation({-8, 0.5f, 1}, Quaternion::Euler(0, 170, 20));
               }},
        Change{"a child reaches far out",
               [](ViewBlockersTest& world) { world.arm->transform().SetLocalPosition({-9, 1, 4}); }},
        Change{"a child grows", [](ViewBlockersTest& world) { world.body->transform().SetLocalScale({4, 3, 5}); }},
        Change{"the shape becomes a wide plane",
               [](ViewBlockersTest& world) { world.arm->GetComponent<MeshRenderer>()->SetShape(MeshShape::Plane); }},
        Change{"a loose figure becomes a floor",
               [](ViewBlockersTest& world) {
                   world.engine.Find("Figure")->GetComponent<MeshRenderer>()->SetShape(MeshShape::Plane);
               }},
        Change{"a transform between root and shapes turns and stretches",
               [](ViewBlockersTest& world) {
                   engine::Transform& frame = world.sign->transform().parent()->gameObject().transform();
                   frame.SetLocalRotation(Quaternion::Euler(0, 20, 0));
                   frame.SetLocalScale({1.5f, 1, 3});
               }},
        Change{"a shape moves to another hierarchy",
               [](ViewBlockersTest& world) {
                   // Out of the reach of its old group's root, which must not be where it is looked for.
                   world.bot->transform().SetPosition({11, 0, 2});
                   world.sign->transform().SetParent(&world.bot->transform(), false);
               }},
        Change{"a shape leaves its hierarchy",
               [](ViewBlockersTest& world) { world.arm->transform().SetParent(nullptr); }},
        Change{"a new shape under a grouped root",
               [](ViewBlockersTest& world) {
                   world.Shape("Hat", world.body, {0, 0.8f, 0}, Quaternion::Identity(), {2, 0.5f, 2}, MeshShape::Box);
               }},
        Change{"a hierarchy is destroyed",
               [](ViewBlockersTest& world) {
                   world.engine.Destroy(*world.bot);
                   world.engine.Step(0);
                   // Gone with it: nothing of it is left to leave out of a query.
                   world.bot = world.body = world.arm = nullptr;
               }},
        Change{"objects without shapes come and go",
               [](ViewBlockersTest& world) {
                   world.Object("Empty", world.bot, {1, 1, 1}, Quaternion::Identity(), Vector3::One());
                   world.engine.Destroy(world.engine.CreateGameObject("Brief"));
                   world.engine.Step(0);
               }},
        Change{"a shape is freed and another made in the same frame",
               [](ViewBlockersTest& world) {
                   world.engine.Destroy(*world.arm);
                   world.Shape("Flag", nullptr, {9, 1, -1}, Quaternion::Identity(), {1, 2, 0.2f}, MeshShape::Box);
                   world.engine.Step(0);
                   world.arm = nullptr;
               }},
        Change{"an object and a shape are switched off",
               [](ViewBlockersTest& world) {
                   world.base->SetActive(false);
                   world.body->GetComponent<MeshRenderer>()->SetEnabled(false);
               }},
        Change{"a shape is switched back on",
               [](ViewBlockersTest& world) {
                   world.base->SetActive(false);
                   world.ExpectSameAnswers("switched off");
                   world.base->SetActive(true);
               }},
        Change{"a shape turns see-through and another moves to a hidden layer",
               [](ViewBlockersTest& world) {
                   world.body->GetComponent<MeshRenderer>()->SetColor({1, 1, 1, 0.2f});
                   world.sign->SetLayer(9);
               }}));

}  // namespace
}  // namespace Vellotrix::Components
