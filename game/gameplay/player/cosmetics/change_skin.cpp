/*
 * Both public changes pick a skin and hand it to Dress, which checks that the skin can be built
 * before it touches anything, then swaps the model, schedules the avatar and hangs the stick.
 * ApplyAvatar runs later from the delayed routine and, for the profile's skin, sets up the wing
 * last. The handles kept here tie the steps together: the getters read the model and stick
 * handles, and the routine handle lets a newer change replace a waiting one.
 */
#include "game/gameplay/player/cosmetics/change_skin.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/core/tool_utils.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/hand_subscribe.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/gameplay/player/cosmetics/skin_avatar.h"
#include "game/gameplay/player/cosmetics/wing_manager.h"

namespace Game01::Scripts::Player {

using MainGame::Services::Utils::ToolUtils;

ChangeSkin::ChangeSkin(engine::GameObject& owner, Parts parts) : engine::Component(owner), parts_(std::move(parts)) {}

// A catalogue given in the parts wins over the profile's. The pointer is borrowed from its owner,
// and is null when there is neither.
const Scriptable::SkinListSO* ChangeSkin::skinList() const {
    if (parts_.skinListSo) return parts_.skinListSo.get();
    if (const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get()) return &profile->skinListSO();
    return nullptr;
}

void ChangeSkin::ChangeModel(const std::any& /*payload*/) {
    const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("ChangeSkin '" + name() + "': no profile; the current skin stays");
        return;
    }
    Dress(profile->GetSaveData().skinUse, kEquippedAvatarDelay, true);
}

void ChangeSkin::ChangeModelRandom() {
    const Scriptable::SkinListSO* list = skinList();
    if (list == nullptr) {
        engine::log::Error("ChangeSkin '" + name() + "': no cosmetics catalogue; the current skin stays");
        return;
    }
    Dress(list->GetRandomSkin(engine().random()), kRandomAvatarDelay, false);
}

void ChangeSkin::Dress(const Scriptable::SkinRef& skin, double avatarDelay, bool setupWing) {
    engine::GameObject* holder = parts_.model.get();
    if (holder == nullptr) {
        engine::log::Error("ChangeSkin '" + name() + "': no model holder; the skin cannot be changed");
        return;
    }
    if (!skin) {
        engine::log::Error("ChangeSkin '" + name() + "': no skin to wear; the current skin stays");
        return;
    }
    // A skin whose model cannot be made would leave the character without a body: keep the old.
    if (!engine().HasTemplate(skin->model)) {
        engine::log::Error("ChangeSkin '" + name() + "': skin '" + skin->name + "' has no model template '" +
                           skin->model + "'; the current skin stays");
        return;
    }

    // The old model goes with its stick and any wing on its rig.
    ClearChildren(*holder);
    // Destruction is deferred, so the old handles could still resolve in this frame. Emptying them
    // keeps GetStick from handing out the old stick when the new skin has no usable hand.
    stick_.Reset();
    skinModel_.Reset();

    engine::GameObject* skinModel = InstantiateUnder(*holder, skin->model, "ChangeSkin '" + name() + "'");
    if (skinModel == nullptr) return;
    skinModel_ = skinModel->handle();
    currentSkin_ = skin;

    // The old avatar plays on until the delay is over; a newer change replaces a waiting one.
    if (pendingAvatar_) StopRoutine(pendingAvatar_);
    // The lambda captures the skin as a copy, so the routine applies the skin chosen here even
    // when the profile equips another one during the delay.
    pendingAvatar_ = ToolUtils::DelayFunction(
        *this, [this, skin, setupWing] { ApplyAvatar(skin, setupWing); }, avatarDelay);

    // The stick comes at once, not after the delay.
    AttachStick(*skinModel);
}

void ChangeSkin::AttachStick(engine::GameObject& skinModel) {
    const HandSubscribe* marker = skinModel.GetComponentInChildren<HandSubscribe>(true);
    if (marker == nullptr) return;  // no marked hand: no stick
    engine::GameObject* hand = marker->hand.get();
    if (hand == nullptr) {
        engine::log::Warning("ChangeSkin '" + name() + "': the skin's hand marker names no hand; no stick");
        return;
    }
    // Whatever the model's template already put under the hand goes first, so the fresh stick
    // hangs there alone.
    ClearChildren(*hand);
    if (engine::GameObject* stick = InstantiateUnder(*hand, parts_.stickSlap, "ChangeSkin '" + name() + "'"))
        stick_ = stick->handle();
}

void ChangeSkin::ApplyAvatar(const Scriptable::SkinRef& skin, bool setupWing) {
    // The routine is running now, so its handle is dropped first; otherwise the next Dress would
    // try to stop a routine that is already over.
    pendingAvatar_ = {};
    if (engine::Animator* animator = parts_.animator.get()) {
        animator->SetAvatar(ResolveSkinAvatar(engine(), skin->avatar));
        animator->Rebind();
    } else {
        // A missing animator skips only the avatar; the wing is still set up below.
        engine::log::Warning("ChangeSkin '" + name() + "': no animator; the avatar stays");
    }
    if (!setupWing) return;
    if (WingManager* wing = parts_.wingManager.get()) wing->SetupWing({});
}

}  // namespace Game01::Scripts::Player
