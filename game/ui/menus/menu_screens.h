#pragma once
// The menu's other screens: the collection of every figure (the ones ever owned in colour, the
// rest as black silhouettes), the settings with their music, sound and vibration switches, the
// one-time rating request, and the lost-connection screen that reloads the game scene.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/corner_gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/figure_collection_so.h"
#include "game/data/figure_so.h"
#include "game/ui/card_pages.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI {

namespace Collection {

// How a rarity's name is painted: a plain colour, or (the top rarity) the four-corner gradient
// over the card's own colour. Nothing for a value above the top rarity.
struct RarityLook {
    std::optional<engine::Color> color;
    std::optional<engine::CornerGradient> gradient;
};
std::optional<RarityLook> RarityLookOf(Scriptable::FigureRarity rarity);

class ItemCollectionUI final : public engine::Component {
public:
    explicit ItemCollectionUI(engine::GameObject& owner) : engine::Component(owner) {}

    // The name's font size, and the smallest it shrinks to before a long name is cut.
    static constexpr float kNameSize = 20.0f;
    static constexpr float kSmallestNameSize = 14.0f;

    engine::Handle<engine::Text> nameFigTxt;
    engine::Handle<engine::Image> iconFig;
    engine::Handle<engine::Text> incomeTxt;
    engine::Handle<engine::Text> rarityTxt;

    void Setup(const Scriptable::FigureRef& figure);
};

// The cards fill a grid of kColumns x kRows inside the panel; more figures go on further pages,
// turned by the arrow buttons or a sideways swipe over the cards. Every show starts at page one.
class CollectionUI final : public ScreenUIOf<CollectionUI, "CollectionUI"> {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 3;
    static constexpr int kPageSize = kColumns * kRows;
    // A card's size and the grid's steps, in the cards' parent's units.
    static constexpr engine::Vector2 kCardSize{160.0f, 175.0f};
    static constexpr engine::Vector2 kCardStep{170.0f, 185.0f};

    using ScreenUIOf::ScreenUIOf;

    // The figure catalogue; the profile's when none is given.
    const Scriptable::FigureCollectionSO* listFigureSO = nullptr;
    std::string item;  // the card template
    engine::Handle<engine::GameObject> content;
    // The cards' pages, with their controls (hidden while everything fits on one page).
    CardPages pages{{kColumns, kRows, kCardSize, kCardStep}};

    void OnShow() override;
    void OnHide() override;

    int page() const { return pages.page(); }
    int pageCount() const { return pages.pageCount(); }
    // Shows the cards of that page (clamped to the pages there are).
    void ShowPage(int page) { pages.ShowPage(page); }
    void NextPage() { pages.Turn(1); }
    void PreviousPage() { pages.Turn(-1); }
};

}  // namespace Collection

namespace Setting {

class SettingUI final : public ScreenUIOf<SettingUI, "SettingUI"> {
public:
    static constexpr float kSwitchSeconds = 0.1f;

    using ScreenUIOf::ScreenUIOf;

    engine::Handle<engine::Slider> musicSlider;
    engine::Handle<engine::Slider> sfxSlider;
    engine::Handle<engine::Slider> vibrationSlider;
    bool musicOn = false;
    bool sfxOn = false;
    bool vibrationOn = false;

    void OnShow() override;
    void OnHide() override;
    void OnMusicChange();
    void OnSFXChange();
    void OnVibrationChange();

private:
    void Slide(const engine::Handle<engine::Slider>& slider, bool on, engine::Tween& tween);

    bool started_ = false;
    engine::Tween musicTween_;
    engine::Tween sfxTween_;
    engine::Tween vibrationTween_;
};

}  // namespace Setting

namespace Rating {

class RatingUI final : public ScreenUIOf<RatingUI, "RatingUI"> {
public:
    using ScreenUIOf::ScreenUIOf;

    void OnShow() override;
    void RateNow();
};

}  // namespace Rating

namespace NoInternet {

class NoInternetUI final : public ScreenUIOf<NoInternetUI, "NoInternetUI"> {
public:
    using ScreenUIOf::ScreenUIOf;

    void ReloadCurrentScene();
};

}  // namespace NoInternet

// Registers the four screens' templates and the collection's card ("ItemCollectionUI").
// Paths below the screens: CollectionUI/Panel/Cards, SettingUI/Panel/Music|Sound|Vibration
// (each a switch), RatingUI/Panel/RateButton, NoInternetUI/Panel/ReloadButton, and
// Panel/CloseButton on the first three.
void RegisterMenuTemplates(engine::Engine& engine);

}  // namespace Game01::Scripts::UI
