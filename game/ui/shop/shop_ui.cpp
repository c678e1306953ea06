/*
 * Runs the shop: it fills a tab with cards, previews the chosen item on a model, and sells or
 * equips it. The central state is `currentItem`, which tabs and cards set and from which
 * UpdatePreview redraws the preview, buttons, selection frame and price. After a purchase, an
 * advert reward or equipping, PopulateShop rebuilds the cards from the saved profile, so ownership
 * and worn state are read anew. Scene objects are held by handles that may be empty and are tested
 * before use. SwipeRotate works on its own, turning the preview model by drags.
 */
#include "game/ui/shop/shop_ui.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/overloaded.h"
#include "engine/math/mathf.h"
#include "engine/ui/preview_camera.h"
#include "game/core/number_formatter.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/gameplay/player/cosmetics/skin_avatar.h"
#include "game/gameplay/player/cosmetics/wing_manager.h"
#include "game/services/ads/ad_service.h"
#include "game/ui/shop/item_icon.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::UI::Shop {

namespace {

using Manager::SaveDataManager;
using MainGame::Services::AdsService::AdService;
using QuenzoLibs::ToastUI::ToastUIScript;
using RewardedState = MainGame::Services::AdsService::Manager::RewardedState;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get()) live->SetActive(shown);
}

// Tries the highest bone first, since a rig need not have all three; null means there is nothing
// to hang a wing or pet on.
engine::Transform* BackBone(engine::Animator& rig) {
    for (const engine::HumanBodyBones bone :
         {engine::HumanBodyBones::UpperChest, engine::HumanBodyBones::Chest, engine::HumanBodyBones::Spine})
        if (engine::Transform* found = rig.GetBoneTransform(bone)) return found;
    return nullptr;
}

}  // namespace

std::int64_t PriceOf(const ShopItem& item) {
    return std::visit(engine::Overloaded{[](std::monostate) -> std::int64_t { return 0; },
                            [](const auto& ref) -> std::int64_t { return ref == nullptr ? 0 : ref->price; }},
                      item);
}

bool BoughtWithAdvert(const ShopItem& item) {
    return std::visit(engine::Overloaded{[](std::monostate) { return false; },
                            [](const auto& ref) { return ref != nullptr && ref->adsPurchase; }},
                      item);
}

// True also when the variant holds a kind of item but its reference is null, which a test for
// monostate alone would miss.
bool IsEmpty(const ShopItem& item) {
    return std::visit(engine::Overloaded{[](std::monostate) { return true; }, [](const auto& ref) { return ref == nullptr; }}, item);
}

// ---------------------------------------------------------------- cards

void ShopItemUI::Init(ShopItem item, ShopUI& shop) {
    skinDta = std::move(item);
    shopUI = engine::MakeHandle(shop);
    const std::string icon = std::visit(
        engine::Overloaded{[](std::monostate) { return std::string(); }, [](const auto& ref) { return ref ? ref->icon : std::string(); }},
        skinDta);
    if (engine::Image* image = iconImage.get()) {
        image->SetSpriteId(icon);
        DrawItemIcon(image->gameObject(), skinDta);
    }
    if (engine::Text* text = priceText.get()) text->SetText(std::to_string(PriceOf(skinDta)));
    const bool owned = shop.Owns(skinDta);
    // The tests run from strongest to weakest: a worn item that is also owned gets the worn tag,
    // and the advert tag is left for items not owned. An unowned cash item matches none and keeps
    // an empty tag, so its price shows.
    std::string_view tag;
    if (shop.Wears(skinDta)) tag = kWornTag;
    else if (owned) tag = kOwnedTag;
    else if (BoughtWithAdvert(skinDta)) tag = kAdvertTag;
    if (engine::Text* text = tagText.get()) {
        text->SetText(std::string(tag));
        text->gameObject().SetActive(!tag.empty());
        if (engine::Text* price = priceText.get()) price->gameObject().SetActive(tag.empty());
    }
    SetLock(!owned);
}

void ShopItemUI::OnSelect() {
    if (ShopUI* shop = shopUI.get()) shop->UpdatePreview(skinDta);
}

void ShopItemUI::SetLock(bool isLock) { SetShown(lockedOverlay, isLock); }

void ShopItemUI::SetSelected(bool selected) { SetShown(selectedFrame, selected); }

// ---------------------------------------------------------------- the turning preview

void SwipeRotate::Start() {
    // The pose the model had before any drag is the one Update returns to; in the shop that is the
    // template's half turn.
    if (const engine::GameObject* turned = target.get()) initialRotation = turned->transform().localRotation();
}

void SwipeRotate::OnDrag(const engine::PointerEventData& event) {
    isDragging = true;
    rotationY += event.delta.x * rotateSpeed;
    if (engine::GameObject* turned = target.get())
        turned->transform().SetLocalRotation(initialRotation * engine::Quaternion::AngleAxis(-rotationY, engine::Vector3::Up()));
}

void SwipeRotate::OnEndDrag(const engine::PointerEventData& /*event*/) { isDragging = false; }

// Eases the model back while no drag is under way. With returnSpeed 5 and a frame of 0.02 s, t is
// 0.1, so a tenth of the remaining angle goes; the clamp keeps a long frame from overshooting the
// rest pose.
void SwipeRotate::Update() {
    engine::GameObject* object = target.get();
    if (isDragging || object == nullptr) return;
    engine::Transform* turned = &object->transform();
    const float t = engine::math::Clamp01(engine().time().deltaTime() * returnSpeed);
    turned->SetLocalRotation(engine::Quaternion::Slerp(turned->localRotation(), initialRotation, t));
    // Shrinks with the same t as the rotation, so a drag that starts midway continues from about
    // the pose on screen instead of jumping.
    rotationY = engine::math::Lerp(rotationY, 0.0f, t);
}

// ---------------------------------------------------------------- the shop

const Scriptable::SkinListSO* ShopUI::Catalogue() const {
    if (skinListDatabase != nullptr) return skinListDatabase;
    const SaveDataManager* profile = SaveDataManager::Global.get();
    return profile == nullptr ? nullptr : &profile->skinListSO();
}

bool ShopUI::Owns(const ShopItem& item) const {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return false;
    return std::visit(engine::Overloaded{[](std::monostate) { return false; },
                            [&](const Scriptable::SkinRef& skin) { return profile->CheckOwnSkin(skin); },
                            [&](const Scriptable::PetRef& pet) { return profile->CheckOwnPet(pet); },
                            [&](const Scriptable::WingRef& wing) { return profile->CheckOwnWing(wing); }},
                      item);
}

bool ShopUI::Wears(const ShopItem& item) const {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return false;
    const auto& player = profile->saveData;
    // The null tests matter because a player without a pet or wing has a null petUse or wingUse,
    // which would equal a null item.
    return std::visit(engine::Overloaded{[](std::monostate) { return false; },
                            [&](const Scriptable::SkinRef& skin) { return skin != nullptr && skin == player.skinUse; },
                            [&](const Scriptable::PetRef& pet) { return pet != nullptr && pet == player.petUse; },
                            [&](const Scriptable::WingRef& wing) { return wing != nullptr && wing == player.wingUse; }},
                      item);
}

void ShopUI::OnShow() {
    ScreenUI::OnShow();
    // The cards are built on the first show alone; later shows keep the tab, the cards and the
    // selection as they were.
    if (!started_) {
        started_ = true;
        FirstStart();
    }
    // Bound once and kept, because OnHide must hand back the same handler that was added.
    if (!goldHandler_) goldHandler_ = Observer::CallBackObserver::Bind(*this, &ShopUI::ShowGold);
    Observer::Instance().AddObserver(Tool::ObserverKey::GoldKey, goldHandler_);
    ShowGold({});
}

// Ends the subscription made in OnShow, so a hidden shop does not go on updating its text. The
// test covers a hide before any show.
void ShopUI::OnHide() {
    if (goldHandler_) Observer::Instance().RemoveObserver(Tool::ObserverKey::GoldKey, goldHandler_);
}

void ShopUI::ShowGold(const std::any& /*payload*/) {
    engine::Text* text = goldTxt.get();
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (text != nullptr && profile != nullptr) text->SetText("$" + Manager::NumberFormatter::FormatShort(profile->GetGold()));
}

// Starts the selection on the worn skin, so the first preview shows the player's present look.
// OnShow calls this once, so the catalogue, card template and card parent must be assigned before
// the first show.
void ShopUI::FirstStart() {
    if (const SaveDataManager* profile = SaveDataManager::Global.get()) currentItem = profile->saveData.skinUse;
    if (Catalogue() == nullptr) {
        engine::log::Warning("ShopUI: skinDatabase not assigned.");
        return;
    }
    if (cardTemplate.empty() || contentParent.get() == nullptr) {
        engine::log::Warning("ShopUI: the card template or contentParent is not assigned.");
        return;
    }
    PopulateShop(0);
}

// Moves the selection to the tab's kind before filling it: the worn wing or pet, else the first in
// sorted order. With nothing worn and an empty list, the previous selection stays. The skin tab
// takes the worn skin as it is.
void ShopUI::SelectTab(std::int32_t tab) {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    const Scriptable::SkinListSO* catalogue = Catalogue();
    if (profile != nullptr && catalogue != nullptr) {
        const auto& player = profile->saveData;
        if (tab == 2) {
            const auto sorted = catalogue->GetListSortWings();
            if (player.wingUse != nullptr) currentItem = player.wingUse;
            else if (!sorted.empty()) currentItem = sorted.front();
        } else if (tab == 1) {
            const auto sorted = catalogue->GetListSortPets();
            if (player.petUse != nullptr) currentItem = player.petUse;
            else if (!sorted.empty()) currentItem = sorted.front();
        } else if (tab == 0) {
            currentItem = player.skinUse;
        }
    }
    PopulateShop(tab);
}

// Fills the given tab and redraws the preview. Buying and equipping also call it with `currentTab`
// to refresh tags and locks; the selection stays the same.
void ShopUI::PopulateShop(std::int32_t tab) {
    currentTab = tab;
    engine::GameObject* parentObject = contentParent.get();
    engine::Transform* parent = parentObject == nullptr ? nullptr : &parentObject->transform();
    const Scriptable::SkinListSO* catalogue = Catalogue();
    if (parent != nullptr && catalogue != nullptr) {
        if (clearExistingChildren) Player::ClearChildren(parent->gameObject());
        std::vector<ShopItem> items;
        if (tab == 2) {
            for (const auto& wing : catalogue->GetListSortWings()) items.emplace_back(wing);
        } else if (tab == 1) {
            for (const auto& pet : catalogue->GetListSortPets()) items.emplace_back(pet);
        } else {
            // An unknown number still gives a usable page: 7 is logged and shows skins, although
            // `currentTab` keeps the 7.
            if (tab != 0)
                engine::log::Warning("PopulateShop: unknown tab " + std::to_string(tab) + ". Defaulting to skins.");
            for (const auto& skin : catalogue->GetListSortSkins()) items.emplace_back(skin);
        }
        std::vector<engine::Handle<engine::GameObject>> cards;
        for (ShopItem& item : items) {
            engine::GameObject* card = engine().Instantiate(cardTemplate, parent);
            if (card != nullptr) {
                // Named by place, so a script (or a person reading the hierarchy) can point at one.
                card->SetName("Card" + std::to_string(cards.size()));
                cards.push_back(card->handle());
            }
            ShopItemUI* ui = card == nullptr ? nullptr : card->GetComponent<ShopItemUI>();
            if (ui == nullptr) {
                engine::log::Warning("ShopUI: the card template '" + cardTemplate + "' has no ShopItemUI");
                continue;
            }
            ui->Init(std::move(item), *this);
        }
        // Must come before UpdatePreview, which looks in `pages.cards()` for the card to frame.
        pages.SetCards(std::move(cards));
    }
    UpdatePreview(currentItem);
}

void ShopUI::UpdatePreview(ShopItem item) {
    currentItem = std::move(item);
    // An empty selection leaves the display as it was, and keeps null references from SetButtons,
    // which dereferences the item.
    if (IsEmpty(currentItem)) return;
    BuildPreview();
    SetButtons();
    MarkSelectedCard();
    if (engine::Text* text = moneyTxt.get()) text->SetText(Manager::NumberFormatter::FormatMoney(PriceOf(currentItem)));
}

void ShopUI::MarkSelectedCard() {
    // The cards of every page, so a turned page shows the right frame.
    for (const engine::Handle<engine::GameObject>& handle : pages.cards())
        if (engine::GameObject* object = handle.get())
            if (ShopItemUI* card = object->GetComponent<ShopItemUI>()) card->SetSelected(card->skinDta == currentItem);
}

// Sets at most one of three flags. An unowned pet with adsPurchase false gives cash, with true
// gives ad; an owned pet that is not worn gives equip, and a worn one none.
void ShopUI::SetButtons() {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return;
    const auto& player = profile->saveData;
    const bool owned = Owns(currentItem);
    bool cash = false;
    bool ad = false;
    bool equip = false;
    std::visit(engine::Overloaded{[](std::monostate) {},
                     [&](const Scriptable::SkinRef& skin) {
                         // A default skin is not offered for sale in either way, even if the
                         // profile does not count it as owned.
                         cash = !owned && !skin->adsPurchase && !skin->isDefault;
                         ad = !owned && skin->adsPurchase && !skin->isDefault;
                         equip = owned && skin != player.skinUse;
                     },
                     [&](const auto& other) {
                         using Ref = std::decay_t<decltype(other)>;
                         Ref equipped;
                         if constexpr (std::is_same_v<Ref, Scriptable::PetRef>)
                             equipped = player.petUse;
                         else
                             equipped = player.wingUse;
                         cash = !owned && !other->adsPurchase;
                         ad = !owned && other->adsPurchase;
                         equip = owned && other != equipped;
                     }},
               currentItem);
    SetShown(btnCash, cash);
    SetShown(btnAd, ad);
    SetShown(btnEquip, equip);
}

// Shows the player's look with the selection tried on: the selected item replaces the worn one of
// its kind and the other two stay. Selecting a wing gives the worn skin, that wing and the worn
// pet.
void ShopUI::BuildPreview() {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return;
    const auto& player = profile->saveData;
    const Scriptable::SkinRef* skin = std::get_if<Scriptable::SkinRef>(&currentItem);
    const Scriptable::PetRef* pet = std::get_if<Scriptable::PetRef>(&currentItem);
    const Scriptable::WingRef* wing = std::get_if<Scriptable::WingRef>(&currentItem);
    // The skin model comes first, because the wing and pet hang on its bones.
    BuildSkinModel(skin != nullptr ? *skin : player.skinUse);
    const Scriptable::WingRef& shownWing = wing != nullptr ? *wing : player.wingUse;
    const Scriptable::PetRef& shownPet = pet != nullptr ? *pet : player.petUse;
    Attach(wingInstance, shownWing ? &shownWing->model : nullptr, kWingOffset);
    Attach(petInstance, shownPet ? &shownPet->model : nullptr, kPetOffset);
}

void ShopUI::BuildSkinModel(const Scriptable::SkinRef& skin) {
    engine::GameObject* rootObject = previewRoot.get();
    if (rootObject == nullptr || skin == nullptr) return;
    engine::Transform* root = &rootObject->transform();
    root->gameObject().SetActive(true);
    // Destroying the old model takes the wing and pet attached to it along.
    Player::ClearChildren(root->gameObject());
    // The handles are emptied to match, so Attach does not try to destroy these copies again.
    wingInstance.Reset();
    petInstance.Reset();
    engine::GameObject* model = Player::InstantiateUnder(root->gameObject(), skin->model, "ShopUI");
    if (model == nullptr) return;
    engine::Animator* rig = model->GetComponentInChildren<engine::Animator>(true);
    if (rig == nullptr) rig = &model->AddComponent<engine::Animator>();
    rig->SetEnabled(true);
    if (animatorController != nullptr) rig->SetController(animatorController);
    rig->SetAvatar(Player::ResolveSkinAvatar(engine(), skin->avatar));
    animator = engine::MakeHandle(*rig);
    // Puts the model on the preview layer; a wing or pet is added later and is put there by Attach
    // itself.
    Player::SetLayerRecursively(*model, engine().NameToLayer(engine::kModelPreviewLayerName));
}

// Replaces what `instance` holds with a new copy of the template `model`, hung on the back bone at
// `offset`; a null name just removes the old copy.
void ShopUI::Attach(engine::Handle<engine::GameObject>& instance, const std::string* model, engine::Vector3 offset) {
    if (model == nullptr) {
        if (engine::GameObject* old = instance.get()) engine().Destroy(*old);
        instance.Reset();
        return;
    }
    engine::Animator* rig = animator.get();
    engine::Transform* bone = rig == nullptr ? nullptr : BackBone(*rig);
    if (bone == nullptr) {
        engine::log::Warning(Player::WingManager::kNoBackBoneWarning);
        return;
    }
    if (engine::GameObject* old = instance.get()) engine().Destroy(*old);
    engine::GameObject* copy = engine().Instantiate(*model);
    if (copy == nullptr) {
        engine::log::Error("ShopUI: no model template '" + *model + "'");
        instance.Reset();
        return;
    }
    Player::SetLayerRecursively(*copy, engine().NameToLayer(engine::kModelPreviewLayerName));
    copy->transform().SetParent(bone, false);
    copy->transform().SetLocalPosition(offset);
    copy->transform().SetLocalRotation(engine::Quaternion::Identity());
    instance = copy->handle();
}

// ---------------------------------------------------------------- buying and equipping

void ShopUI::Claim(const ShopItem& item) {
    // The item comes as a parameter and not from `currentItem`, because an advert's reward may
    // arrive after the selection has moved on.
    SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) return;
    std::visit(engine::Overloaded{[](std::monostate) {}, [&](const Scriptable::SkinRef& skin) { profile->AddSkin(skin); },
                     [&](const Scriptable::PetRef& pet) { profile->AddPet(pet); },
                     [&](const Scriptable::WingRef& wing) { profile->AddWing(wing); }},
               item);
}

void ShopUI::PurchaseCash() {
    SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr || IsEmpty(currentItem)) return;
    // Taking the gold is also the test: on false nothing is claimed and the player gets the toast.
    // The item is given only after the payment went through.
    if (!profile->SubtractGold(PriceOf(currentItem))) {
        ToastUIScript::ShowToast(kNotEnoughToast);
        return;
    }
    ToastUIScript::ShowToast(kBuySuccessToast);
    ClaimSkin();
    // Rebuilding the cards rereads ownership, so the lock goes and Equip takes the buy button's
    // place.
    PopulateShop(currentTab);
}

void ShopUI::PurchaseAds() {
    if (IsEmpty(currentItem)) return;
    auto* ads = AdService::instance.get();
    if (ads == nullptr) {
        OnAdResult(RewardedState::NotAvailable, currentItem);
        return;
    }
    // The reward is for the item chosen at the request, whatever is selected when it arrives.
    ads->ShowReward(std::string(kPlacement), [self = engine::MakeHandle(*this), item = currentItem](RewardedState state) {
        if (ShopUI* shop = self.get()) shop->OnAdResult(state, item);
    });
}

// Completed alone grants the item. If a skin's advert ends while the Pets tab is open, the skin is
// added and the Pets cards are rebuilt, since `currentTab` is read at that moment.
void ShopUI::OnAdResult(RewardedState state, const ShopItem& item) {
    switch (state) {
        case RewardedState::Completed:
            ToastUIScript::ShowToast(kBuySuccessToast);
            Claim(item);
            PopulateShop(currentTab);
            return;
        case RewardedState::Skip: ToastUIScript::ShowToast(kAdSkippedToast); return;
        case RewardedState::NotAvailable: ToastUIScript::ShowToast(kAdNotAvailableToast); return;
    }
}

// Hands the selection to the profile by its kind, then rebuilds the tab so the worn tag moves to
// the new card and the Equip button goes away.
void ShopUI::Equip() {
    if (SaveDataManager* profile = SaveDataManager::Global.get())
        std::visit(engine::Overloaded{[](std::monostate) {}, [&](const Scriptable::SkinRef& skin) { profile->EquipSkin(skin); },
                         [&](const Scriptable::PetRef& pet) { profile->EquipPet(pet); },
                         [&](const Scriptable::WingRef& wing) { profile->EquipWing(wing); }},
                   currentItem);
    PopulateShop(currentTab);
}

}  // namespace Game01::Scripts::UI::Shop
