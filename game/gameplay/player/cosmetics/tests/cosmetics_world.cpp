/*
 * Builds the setting the cosmetics tests start from and offers lookups and checks on it. The
 * constructor works in a fixed order: it fills the catalogue, registers the partial rigs and the
 * models, creates the profile on that catalogue, and then assembles the character. It ends with
 * one frame and an emptied log, so a test sees just the messages it causes itself. The raw
 * pointers kept here refer to objects owned by the engine and hold until those objects are
 * destroyed.
 */
#include "game/gameplay/player/cosmetics/tests/cosmetics_world.h"

#include <initializer_list>

#include "engine/kernel/game_object.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"
#include "game/gameplay/player/cosmetics/hand_subscribe.h"

namespace Game01::Scripts::Player::Tests {

namespace {

Scriptable::SkinRef MakeSkin(const char* name, const char* model, bool isDefault = false) {
    auto skin = std::make_shared<Scriptable::SkinSO>();
    skin->name = name;
    skin->model = model;
    skin->avatar = "humanoid";
    skin->isDefault = isDefault;
    return skin;
}

// A rig of the given bones, each a child of the one before, under a root of its own.
engine::TemplateBuilder Chain(std::initializer_list<const char*> bones) {
    // The builder may run long after this call, when the initializer list's array is gone, so it
    // carries its own copy of the names.
    std::vector<std::string> names(bones.begin(), bones.end());
    return [names](engine::GameObject& root) {
        engine::Transform* parent = &root.transform();
        // The parent moves down with each bone: {"Hips", "Spine"} gives root, then Hips, then
        // Spine below Hips.
        for (const std::string& bone : names) parent = &root.engine().CreateGameObject(bone, parent).transform();
    };
}

}  // namespace

CosmeticsWorld::CosmeticsWorld() : catalogue(std::make_shared<Scriptable::GameCatalogue>()) {
    Scriptable::SkinListSO& list = catalogue->skinList;
    // The rig_ models must match, letter for letter, the template names registered further down.
    list.listSkins = {MakeSkin("SkinRookie", "skin_rookie", true), MakeSkin("SkinScout", "skin_scout"),
                      MakeSkin("SkinBare", "rig_bare"),         MakeSkin("SkinLooseHand", "rig_loose_hand"),
                      MakeSkin("SkinChest", "rig_chest"),       MakeSkin("SkinSpine", "rig_spine"),
                      MakeSkin("SkinHipsOnly", "rig_hips")};
    for (const char* name : {"PetSprout", "PetEmber"}) {
        auto pet = std::make_shared<Scriptable::PetSO>();
        pet->name = name;
        // PetSprout gets model_PetSprout; the tests expect the spawned object to bear that name.
        pet->model = std::string("model_") + name;
        list.listPets.push_back(std::move(pet));
    }
    for (const char* name : {"WingFeather", "WingDragon"}) {
        auto wing = std::make_shared<Scriptable::WingSO>();
        wing->name = name;
        wing->model = std::string("model_") + name;
        list.listWings.push_back(std::move(wing));
    }

    // Partial rigs for the back-bone fallback, and two skins whose hand is not usable.
    engine.RegisterTemplate("rig_bare", Chain({"Hips", "Spine", "Chest", "UpperChest", "RightHand"}));
    engine.RegisterTemplate("rig_loose_hand", [](engine::GameObject& root) {
        // Chain returns a builder, which is run at once on the same root; the marker then sits on
        // a rig that has no RightHand bone.
        Chain({"Hips", "Spine", "Chest", "UpperChest"})(root);
        root.AddComponent<HandSubscribe>();
    });
    engine.RegisterTemplate("rig_chest", Chain({"Hips", "Spine", "Chest"}));
    engine.RegisterTemplate("rig_spine", Chain({"Hips", "Spine"}));
    engine.RegisterTemplate("rig_hips", Chain({"Hips"}));
    RegisterCosmeticModels(engine, list);

    profile_ = &engine.CreateGameObject("Profile").AddComponent<Manager::SaveDataManager>(catalogue);

    character_ = &engine.CreateGameObject("Character");
    holder_ = &engine.CreateGameObject("Model", &character_->transform());
    animator_ = &character_->AddComponent<engine::Animator>();
    auto startAvatar = std::make_shared<engine::Avatar>();
    startAvatar->name = std::string(kStartAvatar);
    animator_->SetAvatar(std::move(startAvatar));
    wings_ = &character_->AddComponent<WingManager>();
    // The parts are handles to existing objects, so the holder, animator and wing manager have to
    // be created before ChangeSkin.
    ChangeSkin::Parts parts;
    parts.model = holder_->handle();
    parts.animator = engine::MakeHandle(*animator_);
    parts.wingManager = engine::MakeHandle(*wings_);
    skins_ = &character_->AddComponent<ChangeSkin>(std::move(parts));
    Frame();
    log.Clear();
}

// The body runs before the members are destroyed, so components are torn down while the engine,
// catalogue and log still exist.
CosmeticsWorld::~CosmeticsWorld() { engine.DestroyAllObjects(); }

Scriptable::SkinRef CosmeticsWorld::Skin(std::string_view name) const {
    auto found = catalogue->skinList.FindSkin(name);
    // EXPECT_NE records a failure but does not stop the test, so an unknown name still hands null
    // to the caller.
    EXPECT_NE(found, nullptr) << name;
    return found;
}
Scriptable::PetRef CosmeticsWorld::Pet(std::string_view name) const {
    auto found = catalogue->skinList.FindPet(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}
Scriptable::WingRef CosmeticsWorld::Wing(std::string_view name) const {
    auto found = catalogue->skinList.FindWing(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

std::string CosmeticsWorld::AvatarName() const {
    const engine::Avatar* avatar = animator_->avatar();
    return avatar != nullptr ? avatar->name : std::string();
}

bool CosmeticsWorld::Gone(const engine::GameObject* object) {
    // A non-null pointer is read here, so call this before the object's memory is released.
    return object == nullptr || object->IsDestroyPending() || !object->activeInHierarchy();
}

std::string CosmeticsWorld::ParentName(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().name() : std::string();
}

void CosmeticsWorld::Run(double seconds, double step) {
    // Adding 0.5 rounds to the nearest microsecond. Whole steps are taken until the end is
    // reached, so the run may overshoot: 0.05 s in steps of 0.02 s takes three steps, 0.06 s. A
    // step that does not advance the clock would never finish.
    const std::int64_t end = engine.time().realMicros() + static_cast<std::int64_t>(seconds * 1e6 + 0.5);
    while (engine.time().realMicros() < end) engine.StepSeconds(step);
}

}  // namespace Game01::Scripts::Player::Tests
