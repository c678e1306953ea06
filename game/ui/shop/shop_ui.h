#pragma once
// The cosmetics shop: cards for the skins, pets or wings of the catalogue, a turning preview of
// the player's model in the selected item and the equipped cosmetics (on the "ModelPreview"
// layer, which the shop's preview camera alone sees), and buttons that buy the selection with
// gold or a rewarded advert, or equip it. A purchase only adds the item to the owned list; the
// equip button then shows.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/core/observer.h"
#include "game/data/cosmetic_so.h"
#include "game/data/skin_list_so.h"
#include "game/services/ads/ads_enums.h"
#include "game/ui/card_pages.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI::Shop {

// The selected item: a skin, a pet or a wing; empty when nothing is.
using ShopItem = std::variant<std::monostate, Scriptable::SkinRef, Scriptable::PetRef, Scriptable::WingRef>;

std::int64_t PriceOf(const ShopItem& item);
bool IsEmpty(const ShopItem& item);
bool BoughtWithAdvert(const ShopItem& item);

class ShopUI;

// One card of the list. Its price line says what the item costs; in its place the card tells a
// worn item ("Equipped"), one owned but not worn ("Owned") and one bought by watching an advert
// ("Watch Ad", as the shop's advert button says), so no card reads a price of 0 it will never ask.
class ShopItemUI final : public engine::Component {
public:
    static constexpr std::string_view kWornTag = "Equipped";
    static constexpr std::string_view kOwnedTag = "Owned";
    static constexpr std::string_view kAdvertTag = "Watch Ad";

    explicit ShopItemUI(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> priceText;
    // Shown in the price's place while the item is worn, owned or bought with an advert.
    engine::Handle<engine::Text> tagText;
    engine::Handle<engine::GameObject> lockedOverlay;
    ShopItem skinDta;
    engine::Handle<ShopUI> shopUI;

    // The frame round the selected card, drawn over its lock so it shows on every card.
    engine::Handle<engine::GameObject> selectedFrame;

    void Init(ShopItem item, ShopUI& shop);
    void OnSelect();
    void SetLock(bool isLock);
    void SetSelected(bool selected);
};

// Spins its target by horizontal drags and lets it settle back to its first facing.
class SwipeRotate final : public engine::Component,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    explicit SwipeRotate(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::GameObject> target;
    float rotateSpeed = 0.2f;  // degrees per pixel
    float returnSpeed = 5.0f;  // per second
    engine::Quaternion initialRotation;
    bool isDragging = false;
    float rotationY = 0.0f;

    void Start() override;
    void Update() override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
};

class ShopUI final : public ScreenUIOf<ShopUI, "ShopUI"> {
public:
    static constexpr std::string_view kNotEnoughToast = "Not enough Money!!";
    static constexpr std::string_view kBuySuccessToast = "Buy success!!";
    static constexpr std::string_view kAdSkippedToast = "Ads have been skipped!";
    static constexpr std::string_view kAdNotAvailableToast = "Ads not available!";
    static constexpr std::string_view kPlacement = "BuyItem";
    static constexpr engine::Vector3 kWingOffset{0.0f, 0.15f, -0.12f};
    static constexpr engine::Vector3 kPetOffset{0.75f, -0.98f, 0.74f};

    using ScreenUIOf::ScreenUIOf;

    // --- parts, set by the template ---
    // The cosmetics catalogue; the profile's when none is given.
    const Scriptable::SkinListSO* skinListDatabase = nullptr;
    std::shared_ptr<const engine::AnimatorController> animatorController;
    // The template a card is made from; it must carry a ShopItemUI.
    std::string cardTemplate;
    engine::Handle<engine::GameObject> contentParent;
    // The cards' pages, 4 x 3 cards each, with their controls (hidden while the cards fit on one).
    CardPages pages{{4, 3, {150.0f, 150.0f}, {160.0f, 160.0f}}};
    engine::Handle<engine::GameObject> btnCash;
    engine::Handle<engine::GameObject> btnAd;
    engine::Handle<engine::GameObject> btnEquip;
    engine::Handle<engine::Text> moneyTxt;
    // The player's gold, followed while the shop is open: the panel covers the HUD's own display.
    engine::Handle<engine::Text> goldTxt;
    engine::Handle<engine::GameObject> previewRoot;
    bool clearExistingChildren = true;

    // --- state ---
    engine::Handle<engine::Animator> animator;
    ShopItem currentItem;
    std::int32_t currentTab = 0;
    engine::Handle<engine::GameObject> wingInstance;
    engine::Handle<engine::GameObject> petInstance;

    void OnShow() override;
    void OnHide() override;
    void SelectTab(std::int32_t tab);
    void PopulateShop(std::int32_t tab);
    void UpdatePreview(ShopItem item);
    void PurchaseCash();
    void PurchaseAds();
    void Equip();
    // Adds the selected item to the owned list of its kind.
    void ClaimSkin() { Claim(currentItem); }

    bool Owns(const ShopItem& item) const;
    // Whether the item is the skin, pet or wing the player wears now.
    bool Wears(const ShopItem& item) const;

private:
    const Scriptable::SkinListSO* Catalogue() const;
    void FirstStart();
    void Claim(const ShopItem& item);
    void OnAdResult(MainGame::Services::AdsService::Manager::RewardedState state, const ShopItem& item);
    void BuildPreview();
    void BuildSkinModel(const Scriptable::SkinRef& skin);
    void Attach(engine::Handle<engine::GameObject>& instance, const std::string* model, engine::Vector3 offset);
    void SetButtons();
    void MarkSelectedCard();
    // Handler of "Gold" (the payload is not read).
    void ShowGold(const std::any& payload);

    bool started_ = false;
    Observer::CallBackObserver goldHandler_;
};

}  // namespace Game01::Scripts::UI::Shop
