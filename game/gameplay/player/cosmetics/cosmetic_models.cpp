/*
 * Builds the models of skins, pets, wings and the slap stick from simple shapes, and colours the
 * cosmetics by their names. RegisterCosmeticModels is the way in: it gives the engine one builder
 * per catalogue entry, and a builder fills the root object it is handed. Names are hashed to a
 * hue, so an item gets the same colours on every run without any stored colour. A template name
 * that is already taken is left alone, so a model meant to replace one of these has to be
 * registered first.
 */
#include "game/gameplay/player/cosmetics/cosmetic_models.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/animation/human_body_bones.h"
#include "engine/render/mesh_renderer.h"
#include "game/character/core/humanoid_body.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/hand_subscribe.h"

namespace Game01::Scripts::Player {

namespace {

using engine::Color;
using engine::HumanBodyBones;
using engine::Vector3;

// The layer a template's copy is made on: its parent's, since it is made under its holder.
int LayerOfParent(const engine::GameObject& root) {
    const engine::Transform* parent = root.transform().parent();
    return parent != nullptr ? parent->gameObject().layer() : 0;
}

// Converts hue, saturation and value to an opaque RGB colour. The hue is in turns and wraps, so
// 1.25 counts as 0.25: with full saturation and value, h is 1.5, x is 0.5 and the result is (0.5,
// 1, 0). The default branch takes the last sixth and also an h rounded up to 6, where x is 0 and
// the colour is plain red.
Color Hue(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    std::array<float, 3> rgb{};
    switch (static_cast<int>(h)) {
        case 0: rgb = {c, x, 0.0f}; break;
        case 1: rgb = {x, c, 0.0f}; break;
        case 2: rgb = {0.0f, c, x}; break;
        case 3: rgb = {0.0f, x, c}; break;
        case 4: rgb = {x, 0.0f, c}; break;
        default: rgb = {c, 0.0f, x}; break;
    }
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1.0f};
}

float NameHue(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char ch : name) {
        // The cast keeps characters above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed. The multiplication may wrap, which is well defined for
        // unsigned numbers.
        hash ^= static_cast<std::uint8_t>(ch);
        hash *= 16777619u;
    }
    // Gives one of 360 steps below 1, so a remainder of 90 becomes 0.25; different names can land
    // on the same hue.
    return static_cast<float>(hash % 360u) / 360.0f;
}

// Searches depth first and includes the root itself. The first match wins, and null means that no
// object has the name.
engine::GameObject* FindDeep(engine::GameObject& root, std::string_view objectName) {
    if (root.name() == objectName) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindDeep(child->gameObject(), objectName)) return found;
    return nullptr;
}

// Searching for a part of the name covers the left and right bones alike. Bones in neither this
// group nor the trousers group, such as the lower arms, keep the colour the body was built with.
bool IsShirtBone(std::string_view bone) {
    return bone == "Spine" || bone == "Chest" || bone == "UpperChest" || bone.find("Shoulder") != std::string_view::npos ||
           bone.find("UpperArm") != std::string_view::npos;
}
bool IsTrousersBone(std::string_view bone) {
    return bone == "Hips" || bone.find("UpperLeg") != std::string_view::npos ||
           bone.find("LowerLeg") != std::string_view::npos;
}

void Shape(engine::GameObject& parent, std::string name, engine::MeshShape shape, Vector3 position, Vector3 scale,
           Color colour, Vector3 eulerDegrees = Vector3::Zero()) {
    engine::GameObject& part = parent.engine().CreateGameObject(std::move(name), &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(eulerDegrees);
    part.transform().SetLocalScale(scale);
    // Takes the parent's layer as it is now, so a builder has to set its root's layer before
    // adding shapes.
    part.SetLayer(parent.layer());
    part.AddComponent<engine::MeshRenderer>(shape, colour);
}

// A humanoid rig like the character's own, in the skin's shirt and trousers, its right hand marked.
void BuildSkinModel(engine::GameObject& root, const std::string& skinName) {
    root.SetLayer(LayerOfParent(root));
    engine::GameObject& rig = Vellotrix::Abilities::BuildHumanoidBody(root, root.layer());
    rig.SetName("Rig");
    const auto [shirt, trousers] = SkinColoursOf(skinName);
    for (engine::MeshRenderer* renderer : rig.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The colour is chosen by the bone the renderer hangs on, not by the renderer's own
        // object.
        const engine::Transform* bone = renderer->transform().parent();
        if (bone == nullptr) continue;
        const std::string& boneName = bone->gameObject().name();
        if (IsShirtBone(boneName)) renderer->SetColor(shirt);
        else if (IsTrousersBone(boneName)) renderer->SetColor(trousers);
    }
    engine::GameObject* hand = FindDeep(rig, engine::HumanBodyBoneName(HumanBodyBones::RightHand));
    // Without a right hand the mark holds an empty handle, and the model is still built.
    root.AddComponent<HandSubscribe>(hand != nullptr ? hand->handle() : engine::Handle<engine::GameObject>());
}

// A round little creature with two ears, floating on its own.
void BuildPetModel(engine::GameObject& root, const std::string& petName) {
    root.SetLayer(LayerOfParent(root));
    const Color colour = PetColourOf(petName);
    Shape(root, "Body", engine::MeshShape::Sphere, Vector3::Zero(), Vector3::One() * 0.35f, colour);
    Shape(root, "EarLeft", engine::MeshShape::Sphere, {-0.1f, 0.17f, 0.0f}, Vector3::One() * 0.1f, colour);
    Shape(root, "EarRight", engine::MeshShape::Sphere, {0.1f, 0.17f, 0.0f}, Vector3::One() * 0.1f, colour);
    Shape(root, "Eyes", engine::MeshShape::Box, {0.0f, 0.04f, 0.16f}, {0.16f, 0.04f, 0.02f}, Color::Black());
}

// Two flat vanes spreading from the back.
void BuildWingModel(engine::GameObject& root, const std::string& wingName) {
    root.SetLayer(LayerOfParent(root));
    const Color colour = WingColourOf(wingName);
    Shape(root, "VaneLeft", engine::MeshShape::Box, {-0.35f, 0.1f, 0.0f}, {0.6f, 0.35f, 0.03f}, colour, {0.0f, 15.0f, 20.0f});
    // Mirrors the left vane: the x offset and the turns about y and z change sign.
    Shape(root, "VaneRight", engine::MeshShape::Box, {0.35f, 0.1f, 0.0f}, {0.6f, 0.35f, 0.03f}, colour, {0.0f, -15.0f, -20.0f});
}

// A wooden stick held in the fist, pointing ahead.
void BuildStick(engine::GameObject& root) {
    root.SetLayer(LayerOfParent(root));
    // The quarter turn about x lays the capsule's long y axis along z, so the shaft points
    // forward.
    Shape(root, "Shaft", engine::MeshShape::Capsule, {0.0f, -0.05f, 0.3f}, {0.05f, 0.35f, 0.05f},
          Color{0.55f, 0.36f, 0.18f, 1.0f}, {90.0f, 0.0f, 0.0f});
}

void RegisterIfNew(engine::Engine& engine, const std::string& templateName, engine::TemplateBuilder builder) {
    // Entries without a model name are skipped. If two items name the same model, the first one
    // registered decides its colours.
    if (templateName.empty() || engine.HasTemplate(templateName)) return;
    engine.RegisterTemplate(templateName, std::move(builder));
}

}  // namespace

engine::Color CosmeticColour(std::string_view itemName) { return Hue(NameHue(itemName), 0.65f, 0.9f); }

SkinColours SkinColoursOf(std::string_view skinName) {
    // The trousers take the opposite hue, duller and darker than the shirt. A hue of 0.7 becomes
    // 1.2, which Hue wraps to 0.2.
    return {Hue(NameHue(skinName), 0.65f, 0.9f), Hue(NameHue(skinName) + 0.5f, 0.45f, 0.45f)};
}

engine::Color PetColourOf(std::string_view petName) { return Hue(NameHue(petName), 0.7f, 0.95f); }

engine::Color WingColourOf(std::string_view wingName) {
    Color colour = Hue(NameHue(wingName), 0.35f, 1.0f);
    // Hue returns an opaque colour, so the slight transparency is set afterwards.
    colour.a = 0.85f;
    return colour;
}

void RegisterCosmeticModels(engine::Engine& engine, const Scriptable::SkinListSO& catalogue) {
    // The builder holds its own copy of the name, because it can run long after this call. Null
    // entries in the list are passed over.
    for (const Scriptable::SkinRef& skin : catalogue.listSkins)
        if (skin) RegisterIfNew(engine, skin->model, [name = skin->name](engine::GameObject& root) { BuildSkinModel(root, name); });
    for (const Scriptable::PetRef& pet : catalogue.listPets)
        if (pet) RegisterIfNew(engine, pet->model, [name = pet->name](engine::GameObject& root) { BuildPetModel(root, name); });
    for (const Scriptable::WingRef& wing : catalogue.listWings)
        if (wing) RegisterIfNew(engine, wing->model, [name = wing->name](engine::GameObject& root) { BuildWingModel(root, name); });
    RegisterIfNew(engine, std::string(kStickSlapTemplate), BuildStick);
}

}  // namespace Game01::Scripts::Player
