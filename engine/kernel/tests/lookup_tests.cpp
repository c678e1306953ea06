/*
 * Checks how objects and components are found, by class, interface, tag, layer name and place in
 * the hierarchy, and how messages are sent by name. Small component classes serve as targets:
 * Health also implements an interface, Shield derives from Health, and two others publish message
 * tables. Searches skip inactive objects unless asked to include them, and results with several
 * entries come in creation order.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace engine {
namespace {

// Not derived from Component, so a lookup by this type has to ask what each component implements
// instead of comparing its class.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int amount) = 0;
};

// With two bases, the IDamageable part of a Health may lie at another address than the Health
// itself. A lookup by interface must therefore return a converted pointer.
class Health : public Component, public IDamageable {
public:
    using Component::Component;
    void Damage(int amount) override { hp -= amount; }
    int hp = 100;
};

class Marker : public Component {
public:
    using Component::Component;
};

TEST(Lookup, FindObjectsOfTypeCanIncludeInactiveObjectsInCreationOrder) {
    Engine engine;
    Marker& first = engine.CreateGameObject("1").AddComponent<Marker>();
    GameObject& hidden = engine.CreateGameObject("2");
    Marker& second = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    Marker& third = engine.CreateGameObject("3").AddComponent<Marker>();

    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &third}));
    // The hidden object takes its place between the other two by creation order; it is not
    // appended at the end.
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&first, &second, &third}));
    EXPECT_EQ(engine.FindObjectOfType<Health>(), nullptr);
}

// Adds nothing to Health; it exists so that a search for the base class has a subclass to find.
class Shield : public Health {
public:
    using Health::Health;
};

// The early query matters: whatever the engine remembers about which classes count as Health has
// to take in a subclass that first appears later. The Shield is created between two plain Health
// components, so listing the results class by class would give the wrong order.
TEST(Lookup, FindObjectsOfTypeMergesSubclassesAndInterfacesInCreationOrder) {
    Engine engine;
    Health& plain = engine.CreateGameObject("a").AddComponent<Health>();
    EXPECT_EQ(engine.FindObjectsOfType<Health>(), (std::vector<Health*>{&plain}));  // asked before Shield exists
    Shield& shield = engine.CreateGameObject("b").AddComponent<Shield>();
    Health& later = engine.CreateGameObject("c").AddComponent<Health>();
    EXPECT_EQ(engine.FindObjectsOfType<Health>(), (std::vector<Health*>{&plain, &shield, &later}));
    EXPECT_EQ(engine.FindObjectsOfType<IDamageable>(),
              (std::vector<IDamageable*>{&plain, &shield, &later}));
    EXPECT_EQ(engine.FindObjectOfType<Shield>(), &shield);
    engine.Destroy(plain.gameObject());
    // Destruction waits for the end of a frame; until then the plain Health would still exist.
    engine.StepSeconds(0.02);
    EXPECT_EQ(engine.FindObjectOfType<Health>(), &shield);
    EXPECT_EQ(engine.FindObjectsOfType<Health>().size(), 2u);
}

TEST(Lookup, ComponentsAreFoundByClassOrInterfaceUpAndDownTheHierarchy) {
    Engine engine;
    GameObject& root = engine.CreateGameObject("root");
    Health& health = root.AddComponent<Health>();
    GameObject& middle = engine.CreateGameObject("middle", &root.transform());
    GameObject& leaf = engine.CreateGameObject("leaf", &middle.transform());
    Marker& marker = leaf.AddComponent<Marker>();

    // Climbs two levels, past the middle object, which has no components of its own to match.
    EXPECT_EQ(leaf.GetComponentInParent<IDamageable>(), &health);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(root.GetComponent<IDamageable>(), &health);
    // GetComponent looks at its own object only, not at the leaf below.
    EXPECT_EQ(middle.GetComponent<Marker>(), nullptr);

    leaf.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    // Counts the Health and the Marker; the three transforms are not included.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
}

TEST(Lookup, TagsFindActiveObjectsOnly) {
    Engine engine;
    GameObject& a = engine.CreateGameObject("a");
    a.SetTag("Player");
    GameObject& b = engine.CreateGameObject("b");
    b.SetTag("Bot");
    GameObject& c = engine.CreateGameObject("c");
    c.SetTag("Bot");
    EXPECT_EQ(engine.FindWithTag("Player"), &a);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Bot"), (std::vector<GameObject*>{&b, &c}));
    c.SetActive(false);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Bot"), (std::vector<GameObject*>{&b}));
    // Tags are compared exactly, including case.
    EXPECT_EQ(engine.FindWithTag("player"), nullptr);
}

// Layer 31 is the highest accepted. Each refused call, with 32 and with -1, leaves the former
// value in place and logs one error, hence two lines.
TEST(Lookup, LayersOutsideTheRangeAreRefused) {
    CapturingLogSink sink;
    Engine engine;
    GameObject& a = engine.CreateGameObject("a");
    a.SetLayer(31);
    a.SetLayer(32);
    a.SetLayer(-1);
    EXPECT_EQ(a.layer(), 31);
    EXPECT_EQ(sink.TextsAt(LogLevel::Error).size(), 2u);
}

TEST(Lookup, LayersHaveNames) {
    CapturingLogSink sink;
    Engine engine;
    EXPECT_EQ(engine.NameToLayer("ModelPreview"), 8);
    EXPECT_EQ(engine.NameToLayer("Nowhere"), -1);
    // The empty string is not a way to find a layer without a name.
    EXPECT_EQ(engine.NameToLayer(""), -1);
    engine.SetLayerName(9, "Ground");
    EXPECT_EQ(engine.NameToLayer("Ground"), 9);
    EXPECT_EQ(engine.LayerToName(9), "Ground");
    EXPECT_EQ(engine.LayerToName(40), "");
    engine.SetLayerName(40, "Sky");
    // Only the attempt to name layer 40 logs an error. The failed lookups, including
    // LayerToName(40), are silent.
    EXPECT_EQ(sink.TextsAt(LogLevel::Error).size(), 1u);
}

class InputListener : public Component {
public:
    using Component::Component;
    void OnJump() { ++jumps; }
    void OnMove(Vector2 value) { move = value; }
    // The table is built at the first call and shared by the instances of the class. Being static,
    // it stays valid behind the returned pointer. Senders match the string given here, so renaming
    // a method does not change the message name.
    const MessageTable* messages() const override {
        static const MessageTable table =
            MessageTable().On<&InputListener::OnJump>("OnJump").On<&InputListener::OnMove>("OnMove");
        return &table;
    }
    int jumps = 0;
    Vector2 move;
};

// A second class with OnMove but no OnJump, so that the two messages reach different numbers of
// receivers.
class MoveOnly : public Component {
public:
    using Component::Component;
    void OnMove(Vector2 value) { move = value; }
    const MessageTable* messages() const override {
        static const MessageTable table = MessageTable().On<&MoveOnly::OnMove>("OnMove");
        return &table;
    }
    Vector2 move;
};

// SendMessage returns how many components were actually called: two for OnMove, one for OnJump,
// none for OnFly. The Marker publishes no table and is passed over. A mismatched argument or an
// inactive object also gives 0.
TEST(Messages, ReachEveryComponentThatDeclaresTheName) {
    CapturingLogSink sink;
    Engine engine;
    GameObject& player = engine.CreateGameObject("player");
    InputListener& listener = player.AddComponent<InputListener>();
    MoveOnly& other = player.AddComponent<MoveOnly>();
    player.AddComponent<Marker>();

    EXPECT_EQ(player.SendMessage("OnMove", Vector2{1, 0}), 2);
    EXPECT_EQ(listener.move, (Vector2{1, 0}));
    EXPECT_EQ(other.move, (Vector2{1, 0}));
    EXPECT_EQ(player.SendMessage("OnJump"), 1);
    EXPECT_EQ(listener.jumps, 1);
    EXPECT_EQ(player.SendMessage("OnFly"), 0);

    // A wrong argument type is an error line, not a call.
    EXPECT_EQ(player.SendMessage("OnMove", std::string("left")), 0);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "OnMove"));

    player.SetActive(false);
    EXPECT_EQ(player.SendMessage("OnJump"), 0);
}

}  // namespace
}  // namespace engine
