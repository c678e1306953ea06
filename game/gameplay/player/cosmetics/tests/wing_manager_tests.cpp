// The wing on the back bone: which bone a rig offers, the wing's pose, the equip topic, and the
// cases that put on nothing.

#include <string>

#include "engine/math/quaternion.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/gameplay/player/cosmetics/tests/cosmetics_world.h"

namespace Game01::Scripts::Player::Tests {
namespace {

class WingManagerTest : public CosmeticsWorld {
protected:
    // Wears `skin` with its avatar bound and `wing` equipped.
    void Wear(std::string_view skin, std::string_view wing) {
        // Both choices are written straight into the save data, and must be there before
        // ChangeModel starts the skin change that leads to the wing setup.
        Profile().saveData.wingUse = Wing(wing);
        Profile().saveData.skinUse = Skin(skin);
        Skins().ChangeModel({});
        // Fifteen frames of 0.02 s, leaving time for the new rig to be bound and the wing to be
        // put on it.
        Run(0.3);
    }
};

TEST_F(WingManagerTest, TheWingGoesOnTheHighestBackBoneTheRigHas) {
    struct Case {
        const char* skin;
        const char* bone;  // empty: no wing, and the warning
    };
    // One character goes through all rows in turn, so every row after the first also replaces an
    // earlier skin. SkinChest has both Spine and Chest, and the higher one must win.
    const Case cases[] = {
        {"SkinRookie", "UpperChest"},
        {"SkinChest", "Chest"},
        {"SkinSpine", "Spine"},
        {"SkinHipsOnly", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        log.Clear();
        Wear(c.skin, "WingFeather");
        const std::string bone = c.bone;
        engine::GameObject* wing = Wings().WingInstance();
        if (bone.empty()) {
            // SetupWing returns without touching wingInstance when no bone is found, so this null
            // relies on the skin change having already ended the previous row's wing.
            EXPECT_EQ(wing, nullptr);
            // Comparing the whole list also proves that the warning came once and alone since the
            // log was cleared for this row.
            EXPECT_EQ(log.TextsAt(engine::LogLevel::Warning), std::vector<std::string>{std::string(WingManager::kNoBackBoneWarning)});
            continue;
        }
        ASSERT_NE(wing, nullptr);
        EXPECT_EQ(ParentName(*wing), bone);
        EXPECT_TRUE(wing->transform().IsChildOf(Skins().SkinModel()->transform()));
        EXPECT_EQ(wing->transform().localPosition(), (engine::Vector3{0.0f, 0.15f, -0.12f}));
        // The rotation is set through Euler angles, so it is compared by angle with a small
        // tolerance.
        EXPECT_LT(engine::Quaternion::Angle(wing->transform().localRotation(), engine::Quaternion::Identity()), 0.01f);
    }
}

TEST_F(WingManagerTest, TheEquipTopicReplacesTheWingAndNeverTakesItOff) {
    Wings().Start();  // it listens from its start
    Wear("SkinRookie", "WingFeather");
    engine::GameObject* feather = Wings().WingInstance();
    ASSERT_NE(feather, nullptr);

    Profile().EquipWing(nullptr);  // nothing equipped: the worn wing stays
    EXPECT_EQ(Wings().WingInstance(), feather);
    EXPECT_FALSE(Gone(feather));

    Profile().EquipWing(Wing("WingDragon"));
    // No frame runs between the equip call and this read, so the swap has to happen within the
    // call.
    engine::GameObject* dragon = Wings().WingInstance();
    ASSERT_NE(dragon, nullptr);
    EXPECT_NE(dragon, feather);
    // The feather may still await destruction here; being inactive or pending is enough for Gone.
    EXPECT_TRUE(Gone(feather));
    EXPECT_EQ(dragon->name(), "model_WingDragon");
}

TEST_F(WingManagerTest, WithoutAnAnimatorNothingIsWornSilently) {
    engine::GameObject& bare = engine.CreateGameObject("NoRig");
    auto& wings = bare.AddComponent<WingManager>();
    Profile().saveData.wingUse = Wing("WingFeather");
    log.Clear();
    // A wing is equipped, so the setup gets past that check and stops at the missing animator,
    // before the bone search that would log a warning.
    wings.SetupWing({});
    EXPECT_EQ(wings.WingInstance(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WingManagerTest, ItStopsListeningWhenDestroyed) {
    Wings().Start();
    // The observer registry is shared, so the test compares against a count taken beforehand
    // instead of a fixed number.
    const std::size_t listeners = Observer::Instance().CountObservers(Tool::ObserverKey::ChangceWing);
    engine.Destroy(Wings());
    Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(Tool::ObserverKey::ChangceWing), listeners - 1);
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
