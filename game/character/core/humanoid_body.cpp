/*
 * Builds a humanoid out of a fixed table of bones, with a rigid body, a disabled collider and a
 * coloured shape for each. BuildHumanoidBody walks the table once, hangs every bone on its already
 * built parent and lets Dress add the collider and the visible shape. The table's order therefore
 * matters: a parent has to come before its children.
 */
#include "game/character/core/humanoid_body.h"

#include <string>

#include "engine/animation/human_body_bones.h"
#include "engine/kernel/engine.h"
#include "engine/math/color.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"

namespace Vellotrix::Abilities {

namespace {

using engine::HumanBodyBones;
using engine::Vector3;

// Picks the colour of a bone's shape and nothing else; it has no effect on colliders or masses.
enum class Part { Skin, Shirt, Trousers, Shoes };

engine::Color ColourOf(Part part) {
    switch (part) {
        case Part::Skin: return {0.96f, 0.78f, 0.62f, 1.0f};
        case Part::Shirt: return {0.20f, 0.55f, 0.90f, 1.0f};
        case Part::Trousers: return {0.20f, 0.22f, 0.35f, 1.0f};
        case Part::Shoes: return {0.30f, 0.18f, 0.10f, 1.0f};
    }
    // Reached only by a value outside the enum, since the cases above cover each named part.
    return engine::Color::White();
}

// Decides the collider type and the mesh together, and with them how BonePlan::size is read.
enum class Form { Box, Limb, Ball };

// One bone: where it sits on its parent, what it looks like, what it weighs.
struct BonePlan {
    // Names the bone's object and also serves as its index in the made array, so a bone may appear
    // only once in the table.
    HumanBodyBones bone;
    HumanBodyBones parent;  // LastBone: the model itself
    // Measured in the parent's space, so moving one bone carries everything below it. The head
    // joint, for example, sits at 0.95 + 0.12 + 0.18 + 0.14 + 0.14 + 0.10 = 1.63 above the origin.
    Vector3 offset;         // from the parent bone
    Form form;
    // A limb's length also sets where the next joint belongs: the upper leg is 0.42 long and the
    // lower leg's offset is -0.42. Change one without the other and a gap or an overlap appears at
    // the knee.
    Vector3 size;  // box: extents; limb: (radius, length down, 0); ball: (radius, 0, 0)
    Part part;
    // The table's masses add up to 64.4, with the heaviest bone at the hips.
    float mass;
};

// LastBone stands for no real bone here, so it can mark the root entry without clashing with a
// parent in the table.
constexpr HumanBodyBones kModel = HumanBodyBones::LastBone;

// Standing pose with the arms hanging: hips at 0.95 m, feet at the origin.
constexpr BonePlan kBones[] = {
    {HumanBodyBones::Hips, kModel, {0.0f, 0.95f, 0.0f}, Form::Box, {0.32f, 0.18f, 0.20f}, Part::Trousers, 10.0f},
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::Hips, {-0.10f, -0.05f, 0.0f}, Form::Limb, {0.075f, 0.42f, 0.0f}, Part::Trousers, 6.0f},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::Hips, {0.10f, -0.05f, 0.0f}, Form::Limb, {0.075f, 0.42f, 0.0f}, Part::Trousers, 6.0f},
    {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftUpperLeg, {0.0f, -0.42f, 0.0f}, Form::Limb, {0.06f, 0.42f, 0.0f}, Part::Trousers, 3.5f},
    {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightUpperLeg, {0.0f, -0.42f, 0.0f}, Form::Limb, {0.06f, 0.42f, 0.0f}, Part::Trousers, 3.5f},
    {HumanBodyBones::LeftFoot, HumanBodyBones::LeftLowerLeg, {0.0f, -0.42f, 0.0f}, Form::Box, {0.10f, 0.06f, 0.16f}, Part::Shoes, 1.0f},
    {HumanBodyBones::RightFoot, HumanBodyBones::RightLowerLeg, {0.0f, -0.42f, 0.0f}, Form::Box, {0.10f, 0.06f, 0.16f}, Part::Shoes, 1.0f},
    {HumanBodyBones::LeftToes, HumanBodyBones::LeftFoot, {0.0f, -0.03f, 0.11f}, Form::Box, {0.09f, 0.04f, 0.06f}, Part::Shoes, 0.2f},
    {HumanBodyBones::RightToes, HumanBodyBones::RightFoot, {0.0f, -0.03f, 0.11f}, Form::Box, {0.09f, 0.04f, 0.06f}, Part::Shoes, 0.2f},
    {HumanBodyBones::Spine, HumanBodyBones::Hips, {0.0f, 0.12f, 0.0f}, Form::Box, {0.30f, 0.16f, 0.18f}, Part::Shirt, 6.0f},
    {HumanBodyBones::Chest, HumanBodyBones::Spine, {0.0f, 0.18f, 0.0f}, Form::Box, {0.34f, 0.16f, 0.20f}, Part::Shirt, 7.0f},
    {HumanBodyBones::UpperChest, HumanBodyBones::Chest, {0.0f, 0.14f, 0.0f}, Form::Box, {0.36f, 0.14f, 0.20f}, Part::Shirt, 5.0f},
    {HumanBodyBones::Neck, HumanBodyBones::UpperChest, {0.0f, 0.14f, 0.0f}, Form::Limb, {0.05f, -0.10f, 0.0f}, Part::Skin, 1.0f},
    {HumanBodyBones::Head, HumanBodyBones::Neck, {0.0f, 0.10f, 0.0f}, Form::Ball, {0.12f, 0.0f, 0.0f}, Part::Skin, 5.0f},
    {HumanBodyBones::LeftShoulder, HumanBodyBones::UpperChest, {-0.10f, 0.10f, 0.0f}, Form::Ball, {0.05f, 0.0f, 0.0f}, Part::Shirt, 0.5f},
    {HumanBodyBones::RightShoulder, HumanBodyBones::UpperChest, {0.10f, 0.10f, 0.0f}, Form::Ball, {0.05f, 0.0f, 0.0f}, Part::Shirt, 0.5f},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftShoulder, {-0.10f, 0.0f, 0.0f}, Form::Limb, {0.05f, 0.28f, 0.0f}, Part::Shirt, 2.0f},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightShoulder, {0.10f, 0.0f, 0.0f}, Form::Limb, {0.05f, 0.28f, 0.0f}, Part::Shirt, 2.0f},
    {HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftUpperArm, {0.0f, -0.28f, 0.0f}, Form::Limb, {0.045f, 0.26f, 0.0f}, Part::Skin, 1.5f},
    {HumanBodyBones::RightLowerArm, HumanBodyBones::RightUpperArm, {0.0f, -0.28f, 0.0f}, Form::Limb, {0.045f, 0.26f, 0.0f}, Part::Skin, 1.5f},
    {HumanBodyBones::LeftHand, HumanBodyBones::LeftLowerArm, {0.0f, -0.26f, 0.0f}, Form::Box, {0.07f, 0.10f, 0.04f}, Part::Skin, 0.5f},
    {HumanBodyBones::RightHand, HumanBodyBones::RightLowerArm, {0.0f, -0.26f, 0.0f}, Form::Box, {0.07f, 0.10f, 0.04f}, Part::Skin, 0.5f},
};

// The collider and the visible shape of one bone, both in the bone's own space. A limb hangs
// down from its joint (a negative length points up: the neck).
void Dress(engine::GameObject& bone, engine::GameObject& shape, const BonePlan& plan) {
    // Collider and mesh are sized from the same plan, so what is seen matches what collides; a
    // change to one belongs in the other too.
    switch (plan.form) {
        case Form::Box: {
            // A box is centred on its joint, so the shape keeps the zero position it was given and
            // needs only a scale.
            bone.AddComponent<engine::BoxCollider>(Vector3::Zero(), plan.size).SetEnabled(false);
            shape.transform().SetLocalScale(plan.size);
            shape.AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, ColourOf(plan.part));
            break;
        }
        case Form::Limb: {
            const float radius = plan.size.x;
            // The sign gives only the direction; the collider and the mesh need a positive length.
            const float length = plan.size.y < 0.0f ? -plan.size.y : plan.size.y;
            // Half the length along the limb, so that one end sits on the joint. An upper leg with
            // 0.42 gets its middle at -0.21, below the joint; the neck with -0.10 gets it at
            // +0.05, above.
            const Vector3 middle{0.0f, -plan.size.y / 2.0f, 0.0f};
            bone.AddComponent<engine::CapsuleCollider>(middle, radius, length, 1).SetEnabled(false);
            shape.transform().SetLocalPosition(middle);
            // The unit capsule is 2 m tall with radius 0.5.
            shape.transform().SetLocalScale({radius * 2.0f, length / 2.0f, radius * 2.0f});
            shape.AddComponent<engine::MeshRenderer>(engine::MeshShape::Capsule, ColourOf(plan.part));
            break;
        }
        case Form::Ball: {
            const float radius = plan.size.x;
            // The head rests on top of its joint, so its centre is raised by the radius: 0.12
            // above the joint, with the crown at 1.63 + 0.24 = 1.87. Other balls, the shoulders,
            // are centred on the joint.
            const Vector3 centre{0.0f, plan.bone == HumanBodyBones::Head ? radius : 0.0f, 0.0f};
            bone.AddComponent<engine::SphereCollider>(centre, radius).SetEnabled(false);
            shape.transform().SetLocalPosition(centre);
            // The scale is a diameter: a shoulder of radius 0.05 gets 0.1 on each axis.
            shape.transform().SetLocalScale(Vector3::One() * (radius * 2.0f));
            shape.AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere, ColourOf(plan.part));
            break;
        }
    }
}

}  // namespace

// The caller gets a reference to an object that the engine created under the character; nothing
// here keeps track of it, so a second call adds a second model.
engine::GameObject& BuildHumanoidBody(engine::GameObject& character, int layer) {
    engine::Engine& engine = character.engine();
    engine::GameObject& model = engine.CreateGameObject("Model", &character.transform());
    model.transform().SetLocalPosition(Vector3::Zero());
    model.transform().SetLocalRotation(engine::Quaternion::Identity());
    model.SetLayer(layer);

    // Looks up built bones by their enum value. Entries start as null, and a child listed before
    // its parent would have that null dereferenced when its object is created.
    engine::GameObject* made[engine::kHumanBoneCount] = {};
    for (const BonePlan& plan : kBones) {
        // The root entry is caught before the lookup, so LastBone is never used as an index.
        engine::GameObject* const parent =
            plan.parent == kModel ? &model : made[static_cast<std::size_t>(plan.parent)];
        engine::GameObject& bone =
            engine.CreateGameObject(std::string(engine::HumanBodyBoneName(plan.bone)), &parent->transform());
        bone.transform().SetLocalPosition(plan.offset);
        bone.transform().SetLocalRotation(engine::Quaternion::Identity());
        bone.SetLayer(layer);
        auto& body = bone.AddComponent<engine::Rigidbody>();
        body.SetMass(plan.mass);
        // Keeps gravity and contacts from moving the bones, so their transforms alone set the
        // pose.
        body.SetIsKinematic(true);

        // The mesh gets a child of its own because Dress scales it. Scaling the bone instead would
        // pass on to its collider and to every bone below: the hips' 0.32 width would narrow the
        // whole body.
        engine::GameObject& shape = engine.CreateGameObject("Shape", &bone.transform());
        shape.transform().SetLocalPosition(Vector3::Zero());
        shape.transform().SetLocalRotation(engine::Quaternion::Identity());
        shape.SetLayer(layer);
        Dress(bone, shape, plan);
        // Stored before the next entry is handled, as that entry may already name this bone as its
        // parent.
        made[static_cast<std::size_t>(plan.bone)] = &bone;
    }
    return model;
}

}  // namespace Vellotrix::Abilities
