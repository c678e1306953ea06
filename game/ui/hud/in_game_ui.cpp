/*
 * Runs the HUD: it counts the gold, opens other screens, passes action presses to listeners,
 * places the interaction tag and lifts the touch controls above a bottom banner. OnShow takes the
 * gold from the profile and joins the observer bus; OnHide leaves the bus again. Gold and "HideUI"
 * notices arrive as callbacks between the two, while the banner's height is polled in each Update.
 * The economy switch and the "HideUI" toggle can act on the same parts, so each checks the other's
 * state before it brings a part back.
 */
#include "game/ui/hud/in_game_ui.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_settings.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/number_formatter.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/services/ads/ad_service.h"
#include "game/ui/master_ui.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::UI::InGame {

using Manager::SaveDataManager;
using Tool::ObserverKey;

namespace {

// An empty handle is passed over, so callers need not check whether the part is there.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* found = object.get()) found->SetActive(active);
}

// The same for a handle to a component; it switches the component's whole object.
template <class Part>
void SetActiveOf(const engine::Handle<Part>& part, bool active) {
    if (Part* found = part.get()) found->gameObject().SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- show and hide

void InGameUI::OnShow() {
    SetActive(cheatBtn, false);

    const std::int64_t gold = ProfileGold();
    // Target and shown value are set together, so a show puts up the amount at once and does not
    // count up from an old one.
    goldTarget_ = gold;
    currentGold_ = gold;
    ShowGold(gold);

    mainCamera_ = engine::MakeHandle(engine::Camera::Main(engine()));
    reportedNoCamera_ = false;

    ScreenUI::OnShow();

    // A show ends an earlier ShowEconomy(false), so a scene without the economy has to call that
    // after the HUD is shown.
    if (!economyShown_) ShowEconomy(true);
    SetActiveOf(tagInteractUI, false);
    SetActive(mobileLayout, true);
    Subscribe();

    const SaveDataManager* profile = SaveDataManager::Global.get();
    // Without a profile the tutorial stays hidden.
    SetActive(tutorial, profile != nullptr && !profile->saveData.completeTutorial);
}

void InGameUI::OnHide() { Unsubscribe(); }

// ---------------------------------------------------------------- a scene without the economy

void InGameUI::ShowEconomy(bool shown) {
    economyShown_ = shown;
    for (const engine::Handle<engine::GameObject>& part : economyParts) {
        // A part that "HideUI" has switched off stays off until the toggle brings it back.
        const bool toggledOff =
            isHideUI_ && std::find(listHideUI.begin(), listHideUI.end(), part) != listHideUI.end();
        SetActive(part, shown && !toggledOff);
    }
    SetActive(grabButton, !shown);

    // The places are recorded once, before any button has moved; read later, a moved button's
    // place would pass for its original one. A missing button still gets an entry, which keeps
    // both lists in step.
    if (menuPlaces_.empty())
        for (const engine::Handle<engine::GameObject>& button : menuColumn) {
            const engine::GameObject* object = button.get();
            const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
            menuPlaces_.push_back(rect != nullptr ? rect->anchoredPosition() : engine::Vector2{});
        }
    // Without the economy the remaining buttons close up from the top. If the second and third of
    // four are economy parts, the first keeps place 0 and the fourth takes place 1. With the
    // economy each button returns to the place of its own index.
    std::size_t row = 0;
    for (std::size_t i = 0; i < menuColumn.size() && i < menuPlaces_.size(); ++i) {
        engine::GameObject* button = menuColumn[i].get();
        auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        const bool stays = std::find(economyParts.begin(), economyParts.end(), menuColumn[i]) == economyParts.end();
        if (shown || stays) rect->SetAnchoredPosition(menuPlaces_[shown ? i : row++]);
    }
}

// ---------------------------------------------------------------- room for a banner

void InGameUI::Update() {
    using MainGame::Services::AdsService::AdService;
    MainGame::Services::AdsService::IAdService* ads = AdService::instance.get();
    // No ad service counts as a banner of height 0, which brings lifted controls down again.
    KeepControlsAbove(ads != nullptr ? ads->BottomBannerHeight() : 0.0f);
}

void InGameUI::KeepControlsAbove(float bannerPixels) {
    engine::GameObject* layout = mobileLayout.get();
    if (layout == nullptr) return;
    // The lift follows from the banner, the window and the controls' rectangles alone: while none
    // of them changed since the last frame, it is what that frame found.
    const bool layoutChanged = layoutWatch_.Changed(engine(), *layout);
    if (!layoutChanged && bannerPixels == liftBannerPixels_) return;
    liftBannerPixels_ = bannerPixels;
    auto* rect = layout->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const engine::Vector2 screenSize = engine::UiSettingsOf(engine()).screenSize;
    const engine::RectGeometry placed = rect->geometry();
    // The width is the divisor of the scale below, so a layout without one is left as it is.
    if (placed.localRect.width <= 0.0f) return;
    // Pixels per canvas unit, as the canvas scales with the window.
    const float scale = placed.screenRect().width / placed.localRect.width;
    // The controls' own margin above the layout's bottom edge, the hidden ones' included, so the
    // layout stays put when the interact button comes and goes.
    const float layoutBottom = placed.screenRect().y;
    std::optional<float> lowest;
    for (const engine::Transform* child : layout->transform().children()) {
        const engine::GameObject& control = child->gameObject();
        if (control.GetComponent<engine::RectTransform>() == nullptr) continue;
        const float margin = engine::StepGeometry(control, placed, screenSize).screenRect().y - layoutBottom;
        // For the first control value_or yields its own margin, so no made-up starting value is
        // needed.
        lowest = std::min(margin, lowest.value_or(margin));
    }
    // Only the part of the banner that reaches past the lowest control counts. A banner of 100
    // pixels, a margin of 40 and a scale of 2 give (100 - 40) / 2 = 30 canvas units. A layout
    // without controls is not lifted.
    const float lift = lowest ? std::max(0.0f, bannerPixels - *lowest) / scale : 0.0f;
    // Differences below a hundredth of a unit are dropped, so rounding does not keep rewriting the
    // rectangle.
    if (std::abs(lift - controlsLift_) < 0.01f) return;
    controlsLift_ = lift;
    // The layout still covers the window, less the strip at the bottom the banner takes.
    rect->SetSizeDelta({0.0f, -lift});
    // Half the lift makes up for the lost height: with a lift of 30 the layout is 30 shorter and
    // its centre 15 higher, so the top edge stays and the bottom edge rises by 30.
    rect->SetAnchoredPosition({0.0f, lift / 2.0f});
}

void InGameUI::Subscribe() {
    // Equal handlers are kept once by the bus, so a show of the HUD while shown adds nothing.
    if (!goldHandler_) goldHandler_ = Observer::CallBackObserver::Bind(*this, &InGameUI::UpdateGold);
    if (!hideHandler_) hideHandler_ = Observer::CallBackObserver::Bind(*this, &InGameUI::HideUI);
    Observer::Instance().AddObserver(ObserverKey::GoldKey, goldHandler_);
    Observer::Instance().AddObserver(ObserverKey::HideUI, hideHandler_);
}

// Hands back the same handlers that were added and keeps them for the next show. Before the first
// show they are empty and there is nothing to remove.
void InGameUI::Unsubscribe() {
    if (goldHandler_) Observer::Instance().RemoveObserver(ObserverKey::GoldKey, goldHandler_);
    if (hideHandler_) Observer::Instance().RemoveObserver(ObserverKey::HideUI, hideHandler_);
}

// ---------------------------------------------------------------- gold

std::int64_t InGameUI::ProfileGold() const {
    if (const SaveDataManager* profile = SaveDataManager::Global.get()) return profile->GetGold();
    engine::log::Error("InGameUI: there is no profile; the gold shows as 0");
    return 0;
}

// The value is stored even when there is no text for it, because the next count starts from
// currentGold_.
void InGameUI::ShowGold(std::int64_t value) {
    currentGold_ = value;
    if (engine::Text* text = goldTxt.get()) text->SetText(Manager::NumberFormatter::FormatMoney(value));
}

// The payload is ignored and the amount is read from the profile, so the profile must be up to
// date before the gold key is raised. If 600 arrives while a count from 100 to 500 shows 300, the
// new count runs from 300 to 600.
void InGameUI::UpdateGold(const std::any& /*payload*/) {
    goldTarget_ = ProfileGold();
    // A count still running is left alone: this one starts from the value shown now, writes after
    // it in every frame and ends after it, so the display ends on the latest gold. The tween
    // targets the HUD, so it ends quietly if the HUD is ever destroyed.
    engine::TweenModule::Of(engine())
        .To([this] { return currentGold_; }, [this](std::int64_t value) { ShowGold(value); }, goldTarget_,
            kGoldCountSeconds)
        .SetTarget(*this);
}

// ---------------------------------------------------------------- "HideUI"

void InGameUI::HideUI(const std::any& /*payload*/) {
    // Each notice toggles. isHideUI_ still holds the old state here: on the first notice it is
    // false, so the parts go off and the group's alpha drops to 0. Flipping it any earlier would
    // turn both lines around.
    for (const engine::Handle<engine::GameObject>& part : listHideUI) SetActive(part, isHideUI_);
    if (engine::CanvasGroup* group = mobileGroup.get()) group->SetAlpha(isHideUI_ ? 1.0f : 0.0f);
    isHideUI_ = !isHideUI_;
    // Bringing the parts back brings none of the economy's into a scene without it.
    if (!economyShown_)
        for (const engine::Handle<engine::GameObject>& part : economyParts) SetActive(part, false);
}

// ---------------------------------------------------------------- menu buttons

void InGameUI::ShowScreen(std::string_view className) const {
    // The screen's own Controller is preferred; the global registry is used when that handle is
    // empty.
    MasterUI* registry = Controller.get();
    if (registry == nullptr) registry = MasterUI::Global.get();
    if (registry == nullptr) {
        engine::log::Error("InGameUI: there is no screen registry to open '" + std::string(className) + "'");
        return;
    }
    registry->Show(className);
}

void InGameUI::OpenSetting() { ShowScreen(kSettingScreen); }
void InGameUI::OpenCollection() { ShowScreen(kCollectionScreen); }
void InGameUI::OpenCheat() { ShowScreen(kCheatScreen); }
void InGameUI::OpenShop() { ShowScreen(kShopScreen); }

// The tracking call comes first, so the press is tracked whether or not a registry is there to
// open the screen.
void InGameUI::OpenOffer() {
    Manager::GameTracking::Global().OpenRewardLockLobby();
    ShowScreen(kLockOfferScreen);
}

void InGameUI::OpenRebirthOffer() {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("InGameUI: there is no profile; the rebirth offer stays closed");
        return;
    }
    const Scriptable::RebirthSO* table = rebirthSo.get();
    // A table set on the HUD takes precedence over the one in the profile's catalogue.
    if (table == nullptr) table = &profile->catalogue().rebirth;
    const auto steps = static_cast<std::int64_t>(table->listRebirthData.size());
    // The rebirths done so far are compared with the table's length: with 3 entries, 0 to 2 open
    // the offer and 3 brings up the toast.
    if (profile->GetRebirth() >= steps) {
        QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kNoMoreRebirthToast);
        return;
    }
    ShowScreen(kRebirthOfferScreen);
}

void InGameUI::ReloadCurrentScene() {
    MasterUI* registry = Controller.get();
    if (registry == nullptr) registry = MasterUI::Global.get();
    if (registry != nullptr)
        registry->ShowTransit<InGameUI>();
    else
        engine::log::Error("InGameUI: there is no screen registry; the scene reloads without the HUD's fade");
    // The scene reloads with or without a registry; only the transition depends on one. It has to
    // be started before this call.
    engine().LoadScene(engine().activeScene().name());
}

// ---------------------------------------------------------------- action buttons

void InGameUI::Interact() {
    // A press nobody listens to is dropped without a log line; Jump and Attack do the same.
    if (onInteract_.HasSubscribers()) onInteract_.Raise();
}

void InGameUI::Jump() {
    if (onJump_.HasSubscribers()) onJump_.Raise();
}

void InGameUI::Attack() {
    if (onAttack_.HasSubscribers()) onAttack_.Raise();
}

// ---------------------------------------------------------------- the interaction tag

engine::Camera* InGameUI::TagCamera() {
    // The handle empties when its camera is destroyed, and the main camera is then looked up
    // again.
    if (engine::Camera* camera = mainCamera_.get()) return camera;
    mainCamera_ = engine::MakeHandle(engine::Camera::Main(engine()));
    engine::Camera* camera = mainCamera_.get();
    if (camera == nullptr && !reportedNoCamera_) {
        engine::log::Warning("InGameUI: there is no main camera; the interaction tag stays where it was");
        reportedNoCamera_ = true;
    }
    // Finding a camera rearms the warning, so each stretch without one is reported once and not at
    // every prompt.
    if (camera != nullptr) reportedNoCamera_ = false;
    return camera;
}

void InGameUI::KeepOnScreen(engine::RectTransform& rect) const {
    // A thing near the window's edge still gets its whole prompt read.
    const engine::Vector2 screen = engine::UiSettingsOf(engine()).screenSize;
    const engine::UiRect placed = rect.screenRect();
    engine::Vector2 shift;
    // Each axis is corrected on its own. A tag 200 wide at x 1180 on a 1280 screen ends at 1380
    // and moves by -100. One larger than the screen is not moved along that axis, since no shift
    // would make it fit.
    if (placed.width <= screen.x) {
        if (placed.x < 0.0f) shift.x = -placed.x;
        else if (placed.xMax() > screen.x) shift.x = screen.x - placed.xMax();
    }
    if (placed.height <= screen.y) {
        if (placed.y < 0.0f) shift.y = -placed.y;
        else if (placed.yMax() > screen.y) shift.y = screen.y - placed.yMax();
    }
    if (shift.x != 0.0f || shift.y != 0.0f) rect.SetScreenPosition(rect.screenPosition() + shift);
}

void InGameUI::PromptInteract(const std::string& text, engine::Vector3 position,
                              Mechanic::Interact::InteractUIType type) {
    TagInteractUI* tag = tagInteractUI.get();
    // Without a camera the tag keeps its last place but is still shown with the new text.
    if (engine::Camera* camera = TagCamera(); camera != nullptr && tag != nullptr) {
        // The lift is added in the world, before projection, so on screen it shrinks with distance
        // under a perspective camera.
        const engine::Vector3 screen = camera->WorldToScreenPoint(position + kTagLift);
        if (auto* rect = tag->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetScreenPosition({screen.x, screen.y});
            // Has to follow the placing, because it measures the rectangle where it now stands.
            KeepOnScreen(*rect);
        }
    }
    SetActiveOf(tagInteractUI, true);
    SetActiveOf(buttonInteract, true);
    if (tag != nullptr) tag->Prompt(text, type);
}

// Hides the button along with the tag, as PromptInteract shows them together.
void InGameUI::CloseInteractUI() {
    SetActiveOf(tagInteractUI, false);
    SetActiveOf(buttonInteract, false);
}

}  // namespace Game01::Scripts::UI::InGame
