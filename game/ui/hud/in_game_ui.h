#pragma once
// The HUD of the game scene and the registry's main screen: the player's gold, the buttons that
// open the other screens, the on-screen controls with the interact, jump and attack buttons, the
// interaction tag over whatever the player can use, and the first-run hint.
//
// The HUD is created once by the screen registry and outlives every game scene. While shown it
// follows "Gold" (counting its display to the profile's gold over 0.3 s) and "HideUI" (switching
// its listed parts and making the controls transparent, one toggle per notice); while hidden it
// follows neither, and the next show reads the gold afresh.
//
// The player control drives it through two narrow interfaces:
//
//   auto* hud = MasterUI::Global->Get<InGameUI>();
//   const auto id = hud->onInteract().Add(*this, [this] { InteractMobile(); });
//   hud->PromptInteract(nearest.GetPrompt(), nearest.GetPosition(), nearest.GetTypeInteract());
//   hud->CloseInteractUI();
//
// The other screens are opened by their class names through the registry, so the HUD needs none
// of their code; a name no screen has gets the registry's error line and nothing else happens.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout_watch.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/observer.h"
#include "game/data/rebirth_so.h"
#include "game/ui/hud/hud_actions.h"
#include "game/ui/hud/interact_prompt.h"
#include "game/ui/hud/tag_interact_ui.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI::InGame {

class InGameUI final : public ScreenUIOf<InGameUI, "InGameUI">,
                       public Player::IInteractPrompt,
                       public Player::IHudActions {
public:
    static constexpr float kGoldCountSeconds = 0.3f;
    // The tag floats this far above the interactable's point, in world units.
    static constexpr engine::Vector3 kTagLift{0.0f, 1.0f, 0.0f};
    static constexpr std::string_view kNoMoreRebirthToast = "You cant't no longer rebirth!";

    // The screens the menu buttons open, by class name.
    static constexpr std::string_view kSettingScreen = "SettingUI";
    static constexpr std::string_view kCollectionScreen = "CollectionUI";
    static constexpr std::string_view kCheatScreen = "CheatUI";
    static constexpr std::string_view kShopScreen = "ShopUI";
    static constexpr std::string_view kLockOfferScreen = "LockOfferUI";
    static constexpr std::string_view kRebirthOfferScreen = "RebirthOfferUI";

    using ScreenUIOf::ScreenUIOf;

    // --- parts, set by the template ---
    // The on-screen controls; shown on every show.
    engine::Handle<engine::GameObject> mobileLayout;
    engine::Handle<TagInteractUI> tagInteractUI;
    engine::Handle<engine::Text> goldTxt;
    // Shown with the tag and hidden with it.
    engine::Handle<engine::Image> buttonInteract;
    // The developer-panel button; hidden on every show.
    engine::Handle<engine::GameObject> cheatBtn;
    // Its step count limits the rebirth button; when none is given, the profile's catalogue.
    std::shared_ptr<const Scriptable::RebirthSO> rebirthSo;
    // The first-run hint.
    engine::Handle<engine::GameObject> tutorial;
    // The parts "HideUI" switches off and on.
    std::vector<engine::Handle<engine::GameObject>> listHideUI;
    // Made transparent by "HideUI"; the controls under it keep taking touches.
    engine::Handle<engine::CanvasGroup> mobileGroup;
    // The parts that serve the game's economy (the gold, the menu buttons of its screens, the
    // slap), which a scene without it leaves out.
    std::vector<engine::Handle<engine::GameObject>> economyParts;
    // The menu buttons from the top down; those left shown close up towards the top.
    std::vector<engine::Handle<engine::GameObject>> menuColumn;
    // Takes hold of what the character can grab (the course's push block) where the interact
    // button, which shows only with a prompt, never comes.
    engine::Handle<engine::GameObject> grabButton;

    // --- screen hooks ---
    void OnShow() override;
    void OnHide() override;
    // Keeps the on-screen controls above a banner at the bottom of the window.
    void Update() override;

    // A scene without the economy (the climbing course) shows the HUD for moving about: the
    // economy's parts go, the remaining menu buttons close up and the grab button comes. Every
    // show brings the whole HUD back, so such a scene asks for this after showing it.
    void ShowEconomy(bool shown);
    bool economyShown() const { return economyShown_; }

    // --- menu buttons ---
    void OpenSetting();
    void OpenCollection();
    void OpenCheat();
    void OpenShop();
    void OpenOffer();
    void OpenRebirthOffer();
    // Shows the HUD again behind the transition fade, then reloads the active scene.
    void ReloadCurrentScene();

    // --- action buttons: each raises its notice when someone listens ---
    void Interact();
    void Jump();
    void Attack();
    Player::HudAction& onInteract() override { return onInteract_; }
    Player::HudAction& onAttack() override { return onAttack_; }
    Player::HudAction& onJump() override { return onJump_; }

    // --- the interaction tag ---
    void PromptInteract(const std::string& text, engine::Vector3 position,
                        Mechanic::Interact::InteractUIType type) override;
    void CloseInteractUI() override;

    // --- bus handlers (the payloads are not read) ---
    void UpdateGold(const std::any& payload);
    void HideUI(const std::any& payload);

    // --- state ---
    std::int64_t goldTarget() const { return goldTarget_; }
    std::int64_t currentGold() const { return currentGold_; }
    // True means the next "HideUI" brings the parts back.
    bool isHideUI() const { return isHideUI_; }
    engine::Camera* mainCamera() const { return mainCamera_.get(); }
    // How far the controls stand above their own place, in canvas units: 0 without a banner.
    float controlsLift() const { return controlsLift_; }

private:
    void ShowGold(std::int64_t value);
    // The main camera taken at the last show, or the scene's main camera when that one is gone
    // (a reload replaces the camera without showing the HUD again).
    engine::Camera* TagCamera();
    // Moves the tag just far enough to lie wholly inside the window.
    void KeepOnScreen(engine::RectTransform& rect) const;
    void ShowScreen(std::string_view className) const;
    // Lifts the controls just enough that the lowest of them clears a banner of `bannerPixels`
    // at the window's bottom; they keep their own places when it does not reach them.
    void KeepControlsAbove(float bannerPixels);
    std::int64_t ProfileGold() const;
    void Subscribe();
    void Unsubscribe();

    Player::HudAction onInteract_;
    Player::HudAction onAttack_;
    Player::HudAction onJump_;
    engine::Handle<engine::Camera> mainCamera_;
    std::int64_t goldTarget_ = 0;
    std::int64_t currentGold_ = 0;
    bool isHideUI_ = false;
    bool economyShown_ = true;
    // Where each button of `menuColumn` stands with the whole column shown, once read.
    std::vector<engine::Vector2> menuPlaces_;
    bool reportedNoCamera_ = false;
    float controlsLift_ = 0.0f;
    // What the lift was last worked out from.
    engine::RectLayoutWatch layoutWatch_;
    float liftBannerPixels_ = 0.0f;
    Observer::CallBackObserver goldHandler_;
    Observer::CallBackObserver hideHandler_;
};

}  // namespace Game01::Scripts::UI::InGame
