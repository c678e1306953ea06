/*
 * Holds the behaviour of four menu screens, driven by OnShow, OnHide and their buttons. Each
 * screen keeps its own state and reaches the player's profile, audio, ads and tracking through
 * global services, testing those that come as handles for null. The collection rebuilds its cards
 * from the catalogue on each show. The settings copy the profile's switches on the first show only
 * and write every later change straight back.
 */
#include "game/ui/menus/menu_screens.h"

#include <algorithm>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/tween/tween_module.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/number_formatter.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/preference_service.h"
#include "game/data/figure_rarity.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_picture.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/services/ads/ad_service.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"
#include "game/ui/text_fit.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI {

namespace {

using Manager::SaveDataManager;

// Does nothing when there is no ad service, so callers need no check of their own.
void RequestInterstitial(std::string_view source) {
    if (auto* ads = MainGame::Services::AdsService::AdService::instance.get()) ads->ShowInter(std::string(source), {});
}

}  // namespace

// ---------------------------------------------------------------- collection

namespace Collection {

// Exactly one of the two members is set for a known rarity, and callers test both. Channels run
// from 0 to 1, so 235 of 255 becomes about 0.92.
std::optional<RarityLook> RarityLookOf(Scriptable::FigureRarity rarity) {
    using R = Scriptable::FigureRarity;
    constexpr float kGold = 235.0f / 255.0f;
    constexpr float kGoldBlue = 4.0f / 255.0f;
    switch (rarity) {
        case R::Common: return RarityLook{engine::Color{0, 1, 0, 1}, std::nullopt};
        case R::Rare: return RarityLook{engine::Color{0, 1, 1, 1}, std::nullopt};
        case R::Epic: return RarityLook{engine::Color{1, 0, 1, 1}, std::nullopt};
        case R::Legendary: return RarityLook{engine::Color{1, kGold, kGoldBlue, 1}, std::nullopt};
        case R::Mythic: return RarityLook{engine::Color{1, 0, 0, 1}, std::nullopt};
        case R::SnorfletGod:
            return RarityLook{std::nullopt, engine::CornerGradient{{1, 0, 0, 1}, {1, kGold, kGoldBlue, 1}, {0, 1, 0, 1},
                                                                   {0, 0, 1, 1}}};
    }
    // Reached only by a value outside the enumerators; Setup then leaves the label's paint as it
    // was.
    return std::nullopt;
}

// Fills one card. A null figure leaves the card as its template built it, and each missing widget
// is skipped on its own.
void ItemCollectionUI::Setup(const Scriptable::FigureRef& figure) {
    if (figure == nullptr) return;
    const SaveDataManager* profile = SaveDataManager::Global.get();
    // Without a profile nothing counts as owned, so every card shows a silhouette.
    const bool owned = profile != nullptr && profile->CheckExistCollection(figure);
    if (engine::Text* text = nameFigTxt.get()) {
        const engine::RectTransform* box = text->gameObject().GetComponent<engine::RectTransform>();
        const float width = box != nullptr ? box->rect().width : 0.0f;
        // Fitting needs a real width. With no rectangle, or one of width 0, the name is set as it
        // is at the text's current size.
        if (width > 0.0f) SetFittedText(*text, figure->figureName, kNameSize, width, kSmallestNameSize);
        else text->SetText(figure->figureName);
    }
    if (engine::Image* icon = iconFig.get()) {
        icon->SetSpriteId(figure->sprite);
        // The colour tints the sprite: white leaves it unchanged, while opaque black removes the
        // colours and keeps the outline.
        icon->SetColor(owned ? engine::Color::White() : engine::Color{0, 0, 0, 1});
        Figure::DrawFigurePicture(*icon, *figure);
    }
    if (engine::Text* text = incomeTxt.get()) text->SetText(Manager::NumberFormatter::FormatShort(figure->income) + "/s");
    if (engine::Text* text = rarityTxt.get()) {
        text->SetText(std::string(Scriptable::RarityName(figure->rarity)));
        if (const auto look = RarityLookOf(figure->rarity)) {
            if (look->color) text->SetColor(*look->color);
            // The gradient is cleared for plain colours, so a text that carried one before does
            // not keep it under its new colour.
            if (look->gradient)
                text->SetGradient(*look->gradient);
            else
                text->ClearGradient();
        }
    }
}

// Rebuilding on each show is what lets a figure gained since the last visit appear in colour. The
// opening is tracked before the early return, so it is reported even when there is nothing to
// list.
void CollectionUI::OnShow() {
    ScreenUI::OnShow();
    Manager::GameTracking::Global().OpenCollection();
    engine::GameObject* parent = content.get();
    const Scriptable::FigureCollectionSO* figures = listFigureSO;
    // A list set on the screen wins. The profile's catalogue fills only the local pointer, so the
    // field stays null and the fallback is looked up again next time.
    if (figures == nullptr)
        if (const SaveDataManager* profile = SaveDataManager::Global.get()) figures = &profile->catalogue().figureCollection;
    if (parent == nullptr || figures == nullptr) return;
    // The last show's cards go first; otherwise the new ones would be added beside them.
    Player::ClearChildren(*parent);
    std::vector<engine::Handle<engine::GameObject>> cards;
    for (const Scriptable::FigureRef& figure : figures->SortFigures()) {
        engine::GameObject* card = engine().Instantiate(item, &parent->transform());
        ItemCollectionUI* ui = card == nullptr ? nullptr : card->GetComponent<ItemCollectionUI>();
        if (ui == nullptr) {
            engine::log::Warning("CollectionUI: the card template '" + item + "' has no ItemCollectionUI");
            continue;
        }
        ui->Setup(figure);
        cards.push_back(card->handle());
    }
    // Handed over in sorted order, which decides the page: with 18 cards to a page, 40 figures
    // give pages of 18, 18 and 4.
    pages.SetCards(std::move(cards));
}

void CollectionUI::OnHide() {
    Manager::GameTracking::Global().CloseCollection();
    RequestInterstitial("CloseCollection");
}

}  // namespace Collection

// ---------------------------------------------------------------- settings

namespace Setting {

void SettingUI::OnShow() {
    ScreenUI::OnShow();
    // The profile is read once. On later shows the members are already current, because each
    // change handler updates them together with the profile.
    if (started_) return;
    started_ = true;
    if (SaveDataManager* profile = SaveDataManager::Global.get()) {
        const auto& setting = profile->GetSetting();
        musicOn = setting.musicEnabled;
        sfxOn = setting.sfxEnabled;
        vibrationOn = setting.vibrationEnabled;
    }
    // Set without notifying, so placing the sliders is not mistaken for the player moving a
    // switch.
    for (const auto& [slider, on] : {std::pair{musicSlider, musicOn}, std::pair{sfxSlider, sfxOn},
                                     std::pair{vibrationSlider, vibrationOn}})
        if (engine::Slider* live = slider.get()) live->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

void SettingUI::OnHide() { RequestInterstitial("CloseSetting"); }

// Moves a switch to its end position from wherever it stands now. Killing the running tween first
// keeps two from pulling on one slider: a second press when it is at 0.5 heads back from 0.5. The
// lambdas hold a handle, so a slider destroyed midway is simply skipped.
void SettingUI::Slide(const engine::Handle<engine::Slider>& slider, bool on, engine::Tween& tween) {
    engine::Slider* live = slider.get();
    if (live == nullptr) return;
    tween.Kill();
    tween = engine::TweenModule::Of(engine()).To(
        [slider] { return slider ? slider->value() : 0.0f; },
        [slider](float value) {
            if (engine::Slider* target = slider.get()) target->SetValueWithoutNotify(value);
        },
        on ? 1.0f : 0.0f, kSwitchSeconds);
}

// Flips the stored flag rather than reading the slider, which may still be moving. The volume
// changes at once while the slider takes 0.1 seconds, and the flag goes into the profile's own
// settings object.
void SettingUI::OnMusicChange() {
    musicOn = !musicOn;
    Slide(musicSlider, musicOn, musicTween_);
    if (auto* audio = Manager::MasterAudio::Global.get()) audio->SetMusicVolume(musicOn ? 1.0f : 0.0f);
    if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->GetSetting().musicEnabled = musicOn;
}

void SettingUI::OnSFXChange() {
    sfxOn = !sfxOn;
    Slide(sfxSlider, sfxOn, sfxTween_);
    if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->GetSetting().sfxEnabled = sfxOn;
}

void SettingUI::OnVibrationChange() {
    vibrationOn = !vibrationOn;
    Slide(vibrationSlider, vibrationOn, vibrationTween_);
    if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->GetSetting().vibrationEnabled = vibrationOn;
}

}  // namespace Setting

// ---------------------------------------------------------------- rating

namespace Rating {

// The flag is set on showing, not on rating, so a player who closes the screen without rating is
// covered too.
void RatingUI::OnShow() {
    MainGame::Services::PreferenceService::Instance().SetNeverShowRate(true);
    ScreenUI::OnShow();
}

void RatingUI::RateNow() {
    MainGame::Services::PreferenceService::Instance().SetNeverShowRate(true);
    if (auto* review = MainGame::Services::RatingService::InAppReviewService::instance.get())
        review->OpenStoreReview();
    else
        engine::log::Warning("RatingUI: there is no store review service");
    // Closes in either case, so a missing review service does not leave the player on this screen.
    HideScreen();
}

}  // namespace Rating

// ---------------------------------------------------------------- no internet

namespace NoInternet {

void NoInternetUI::ReloadCurrentScene() {
    HideScreen();
    MasterUI* registry = Controller.get();
    // Controller is filled in when the registry creates the screen; the global registry serves a
    // screen that has none.
    if (registry == nullptr) registry = MasterUI::Global.get();
    // With an overlay this only starts the fade: the in-game screen is shown about 0.3 seconds
    // later, while the scene load and the notification below are requested right away.
    if (registry != nullptr) registry->ShowTransit<InGame::InGameUI>();
    engine().LoadScene(engine().activeScene().name());
    Observer::Instance().Notify(Tool::ObserverKey::Reconnect);
}

}  // namespace NoInternet

}  // namespace Game01::Scripts::UI
