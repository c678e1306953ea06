/*
 * Hangs a copy of the equipped wing's model under a bone of the current rig and keeps a handle to
 * it. Both the topic and direct callers end up in SetupWing, which reads the choice from the
 * global profile instead of the payload. Its checks come before the worn wing is touched, so a
 * failed check leaves that wing in place.
 */
#include "game/gameplay/player/cosmetics/wing_manager.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/holder_children.h"

namespace Game01::Scripts::Player {

using Tool::ObserverKey;

WingManager::WingManager(engine::GameObject& owner, engine::Handle<engine::Animator> rigAnimator)
    : engine::Component(owner), animator(std::move(rigAnimator)) {}

void WingManager::Start() {
    // The bound handler is kept because OnDestroy needs the same one to unsubscribe.
    wingHandler_ = Observer::CallBackObserver::Bind(*this, &WingManager::SetupWing);
    Observer::Instance().AddObserver(ObserverKey::ChangceWing, wingHandler_);
}

void WingManager::OnDestroy() {
    // The handler is empty if the component is destroyed before its start.
    if (wingHandler_) Observer::Instance().RemoveObserver(ObserverKey::ChangceWing, wingHandler_);
}

engine::Transform* WingManager::BackBone(engine::Animator& rig) const {
    // The order is the preference: a rig with Spine and Chest but no UpperChest yields Chest.
    for (const engine::HumanBodyBones bone :
         {engine::HumanBodyBones::UpperChest, engine::HumanBodyBones::Chest, engine::HumanBodyBones::Spine})
        if (engine::Transform* found = rig.GetBoneTransform(bone)) return found;
    return nullptr;
}

void WingManager::SetupWing(const std::any& /*payload*/) {
    const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("WingManager '" + name() + "': no profile; no wing");
        return;
    }
    // No wing equipped: whatever is worn stays.
    const Scriptable::WingRef& wing = profile->GetSaveData().wingUse;
    if (!wing) return;
    if (!animator) animator = engine::MakeHandle(gameObject().GetComponent<engine::Animator>());
    engine::Animator* rig = animator.get();
    if (rig == nullptr || wing->model.empty()) return;

    engine::Transform* bone = BackBone(*rig);
    if (bone == nullptr) {
        engine::log::Warning(kNoBackBoneWarning);
        return;
    }
    // This has to precede the removal below, or a wing without a template would cost the player
    // the worn one.
    if (!engine().HasTemplate(wing->model)) {
        engine::log::Error("WingManager '" + name() + "': wing '" + wing->name + "' has no model template '" +
                           wing->model + "'; the worn wing stays");
        return;
    }
    if (engine::GameObject* worn = wingInstance.get()) {
        // Destruction can be deferred, so the old wing is hidden first and never shows together
        // with the new one.
        worn->SetActive(false);
        engine().Destroy(*worn);
    }
    // Cleared before the copy is made, so a failed copy leaves no wing recorded instead of the old
    // one.
    wingInstance.Reset();
    engine::GameObject* copy = InstantiateUnder(bone->gameObject(), wing->model, "WingManager '" + name() + "'");
    if (copy == nullptr) return;
    // The pose is set after parenting, since both values are relative to the bone.
    copy->transform().SetLocalPosition(localPos);
    copy->transform().SetLocalEulerAngles(localRot);
    wingInstance = copy->handle();
}

}  // namespace Game01::Scripts::Player
