// The death ragdoll: bones kinematic and colliders off while alive, physical from the first death.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/avatar.h"
#include "engine/kernel/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/character/health/health.h"
#include "game/character/health/ragdoll.h"

namespace Vellotrix::Components {
namespace {

using engine::HumanBodyBones;

// A body with an animator whose avatar maps the hips, the head, the right hand (not a ragdoll
// part) and the left foot (no object in the rig); hips, head and hand carry a body and a box.
class RagdollTest : public ::testing::Test {
protected:
    // Hips sits under the body, head and hand under the hips, so the single SetActive call in Wake
    // reaches all three bones.
    RagdollTest() {
        engine::PhysicsWorld::Of(engine);
        body.SetActive(false);  // everything wakes together, as from a template
        hips = &Bone("Hips", body);
        head = &Bone("Head", *hips);
        hand = &Bone("RightHand", *hips);
    }
    engine::GameObject& Bone(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& bone = engine.CreateGameObject(name, &parent.transform());
        bone.AddComponent<engine::Rigidbody>();
        bone.AddComponent<engine::BoxCollider>();
        return bone;
    }
    void AddAnimator() {
        auto avatar = std::make_shared<engine::Avatar>();
        avatar->SetBone(HumanBodyBones::Hips, "Hips");
        avatar->SetBone(HumanBodyBones::Head, "Head");
        avatar->SetBone(HumanBodyBones::RightHand, "RightHand");
        avatar->SetBone(HumanBodyBones::LeftFoot, "LeftFoot");
        animator = &body.AddComponent<engine::Animator>();
        animator->SetAvatar(avatar);
    }
    // Adds both components while the body is still inactive, so each exists before either wakes. A
    // test that wants an animator calls AddAnimator first, otherwise the ragdoll wakes without
    // one.
    void Wake() {
        health = &body.AddComponent<Health>();
        ragdoll = &body.AddComponent<Ragdoll>();
        body.SetActive(true);
        engine.StepSeconds(0.02);
    }
    // Limp and Held are not opposites: a kinematic bone with its collider on satisfies neither, so
    // a half-done switch fails both checks. Both dereference without a null test and therefore
    // take only objects made by Bone.
    static bool Limp(const engine::GameObject& bone) {
        const auto* rigidbody = bone.GetComponent<engine::Rigidbody>();
        const auto* collider = bone.GetComponent<engine::BoxCollider>();
        return !rigidbody->isKinematic() && rigidbody->useGravity() && collider->enabled();
    }
    static bool Held(const engine::GameObject& bone) {
        const auto* collider = bone.GetComponent<engine::BoxCollider>();
        return bone.GetComponent<engine::Rigidbody>()->isKinematic() && !collider->enabled();
    }

    engine::Engine engine;
    // Initialised from engine, so it must stay declared after it: members are built in declaration
    // order.
    engine::GameObject& body = engine.CreateGameObject("Character");
    engine::GameObject* hips = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* hand = nullptr;
    // Stays null unless AddAnimator ran, so a test without an animator must not read it.
    engine::Animator* animator = nullptr;
    Health* health = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, AliveTheRagdollPartsAreHeldAndTheRestIsUntouched) {
    AddAnimator();
    Wake();
    // Four bones are mapped; the hand is no part and the left foot has no object, which leaves
    // hips and head.
    EXPECT_EQ(ragdoll->rigidbodies().size(), 2u);
    EXPECT_EQ(ragdoll->colliders().size(), 2u);
    EXPECT_TRUE(Held(*hips));
    EXPECT_TRUE(Held(*head));
    EXPECT_TRUE(Limp(*hand));  // the right hand is not a ragdoll part
    EXPECT_FALSE(ragdoll->active());
}

TEST_F(RagdollTest, DeathSwitchesToPhysicsAndItStaysSo) {
    AddAnimator();
    Wake();
    // One hit of 60 must leave the character alive and 60 + 60 = 120 must kill it. The last test
    // expects 100 to kill, so the suite depends on a starting health above 60 and at most 100.
    health->Damage(60);
    EXPECT_FALSE(ragdoll->active());
    EXPECT_TRUE(Held(*hips));
    health->Damage(60);
    EXPECT_TRUE(ragdoll->active());
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(Limp(*hips));
    EXPECT_TRUE(Limp(*head));

    // Healing plus one more step gives the ragdoll a chance to switch back, which it must not
    // take.
    health->RestoreFullHealth();
    engine.StepSeconds(0.02);
    EXPECT_TRUE(Limp(*hips));
    EXPECT_FALSE(animator->enabled());
}

TEST_F(RagdollTest, DisabledRagdollIgnoresDeath) {
    AddAnimator();
    Wake();
    // Disabled only after Wake, so the bones are already held; disabling must neither release them
    // nor let the death through.
    ragdoll->SetEnabled(false);
    health->Damage(100);
    EXPECT_FALSE(ragdoll->active());
    EXPECT_TRUE(Held(*hips));
    EXPECT_TRUE(animator->enabled());
}

TEST_F(RagdollTest, WithoutAnAnimatorThereIsNothingToSwitch) {
    Wake();
    EXPECT_TRUE(ragdoll->rigidbodies().empty());
    EXPECT_TRUE(Limp(*hips));
    health->Damage(100);
    // active() turns true on death even though both lists are empty, so it does not prove that any
    // bone was switched.
    EXPECT_TRUE(ragdoll->active());
    EXPECT_TRUE(Limp(*hips));
}

}  // namespace
}  // namespace Vellotrix::Components
