// The collection, settings, rating and no-internet screens in the headless game's services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/app/audio/master_audio.h"
#include "game/core/preference_service.h"
#include "game/data/figure_collection_so.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/held_ads.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/ui/master_ui.h"
#include "game/ui/menus/menu_screens.h"

namespace Game01::Scripts::UI::Tests {

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using game_testing::HeldAds;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using Scriptable::FigureRarity;
using Scriptable::FigureSO;

// Makes a figure from a short name: "Mite" gets the display name "Mite Snorf" and the sprite
// "icon_Mite". The result is a shared constant copy, so tests can hand the same figure to the
// collection and to the profile.
Scriptable::FigureRef Figure(const char* name, FigureRarity rarity, std::int64_t income) {
    FigureSO figure;
    figure.name = name;
    figure.figureName = std::string(name) + " Snorf";
    figure.rarity = rarity;
    figure.income = income;
    figure.sprite = std::string("icon_") + name;
    return std::make_shared<const FigureSO>(figure);
}

// Gives each test a fresh game world with the menu templates registered and HeldAds standing in
// for the advert service, so tests can read which interstitials were asked for.
class MenuWorld : public ::testing::Test {
protected:
    MenuWorld() {
        ads = &world.engine.CreateGameObject("Ads").AddComponent<HeldAds>();
        // The service handle is static and outlives the fixture. The destructor resets it before
        // the world is destroyed, so no test inherits the service of an earlier one.
        AdService::instance = engine::MakeHandle(*ads).As<IAdService>();
        RegisterMenuTemplates(world.engine);
        // The list is not in rarity order, so the expected card order in the tests shows that the
        // screen sorts it. Indexes into this list are therefore not card indexes: figures[1],
        // Mite, is the first card.
        figures.figures = {Figure("God", FigureRarity::SnorfletGod, 2'500'000), Figure("Mite", FigureRarity::Common, 12),
                           Figure("Imp", FigureRarity::Mythic, 90'000), Figure("Bud", FigureRarity::Common, 1500)};
        world.Frame();
        // Drops whatever was recorded during start-up, so that a test can compare the complete
        // list of analytics events.
        world.ClearRecords();
    }
    ~MenuWorld() override { AdService::instance.Reset(); }

    template <class Screen>
    Screen& Open() {
        // Instantiates by the registered class name and calls OnShow directly, without going
        // through MasterUI. A test that must set fields before the first show instantiates the
        // screen itself.
        auto* screen = world.engine.Instantiate(std::string(ScreenClassOf<Screen>().name))->template GetComponent<Screen>();
        screen->OnShow();
        return *screen;
    }
    Manager::SaveDataManager& Profile() const { return world.Profile(); }

    Warehouse::Tests::BasesWorld world{9};
    HeldAds* ads = nullptr;
    // Screens are given a plain pointer to this list, so it belongs to the fixture and not to a
    // single statement in a test.
    Scriptable::FigureCollectionSO figures;
};

// "name income rarity lit|dark" for each live card.
std::vector<std::string> Cards(const Collection::CollectionUI& screen) {
    std::vector<std::string> cards;
    for (engine::Transform* child : screen.content->transform().children()) {
        // Inactive children are not cards of the shown page, so they are left out of both the
        // texts and the count.
        if (!child->gameObject().activeSelf()) continue;
        const auto* card = child->gameObject().GetComponent<Collection::ItemCollectionUI>();
        // Only an icon colour of exactly white counts as "lit"; any other tint reads as "dark". An
        // example line is "Mite Snorf 12/s Common dark".
        cards.push_back(card->nameFigTxt->text() + " " + card->incomeTxt->text() + " " + card->rarityTxt->text() + " " +
                        (card->iconFig->color() == engine::Color::White() ? "lit" : "dark"));
    }
    return cards;
}

}  // namespace

TEST_F(MenuWorld, TheCollectionLightsOnlyFiguresEverOwnedAndIsRebuiltAtEachShow) {
    // The lit cards depend on the profile's collection, so it is emptied first and the first show
    // must give four dark cards.
    Profile().GetCollections().clear();
    auto* screen = world.engine.Instantiate("CollectionUI")->GetComponent<Collection::CollectionUI>();
    // Set before OnShow, which builds the cards; without a list of its own the screen shows the
    // profile's catalogue.
    screen->listFigureSO = &figures;
    screen->OnShow();
    EXPECT_THAT(Cards(*screen), ElementsAre("Mite Snorf 12/s Common dark", "Bud Snorf 1.5K/s Common dark",
                                            "Imp Snorf 90K/s Mythic dark", "God Snorf 2.5M/s SnorfletGod dark"));
    EXPECT_THAT(world.AnalyticsNames(), ElementsAre("index_open"));

    // Index 2 is Imp, the third card after sorting as well. Only its line may change from dark to
    // lit at the next show.
    Profile().AddCollection(figures.figures[2]);
    screen->HideScreen();
    EXPECT_THAT(ads->inters, ElementsAre("CloseCollection"));
    world.Frame();
    // HideScreen has deactivated the object, so the test activates it again before the second
    // show.
    screen->gameObject().SetActive(true);
    screen->OnShow();
    world.Frame();
    EXPECT_THAT(Cards(*screen), ElementsAre("Mite Snorf 12/s Common dark", "Bud Snorf 1.5K/s Common dark",
                                            "Imp Snorf 90K/s Mythic lit", "God Snorf 2.5M/s SnorfletGod dark"));
    // The records were not cleared after the first show, so they hold more than this one event;
    // hence Contains and not an exact list.
    EXPECT_THAT(world.AnalyticsNames(), Contains("index_close"));
}

// Each card pictures its figure as it looks in the world, in its rarity's colour once it has been
// owned and as a black silhouette before; the icon square itself is not drawn over the picture.
TEST_F(MenuWorld, EachCardPicturesItsFigureInItsRarityColourOrAsASilhouette) {
    Profile().GetCollections().clear();
    Profile().AddCollection(figures.figures[1]);  // Mite Snorf, Common: the first card
    auto* screen = world.engine.Instantiate("CollectionUI")->GetComponent<Collection::CollectionUI>();
    screen->listFigureSO = &figures;
    screen->OnShow();
    struct Case {
        std::size_t card;
        engine::Color body;
    };
    // Cases go by card position after sorting: 0 is Mite, 1 Bud, 2 Imp. Bud has Mite's rarity but
    // is not in the collection, so its black picture shows that the colour depends on owning that
    // figure and not just its rarity.
    const engine::Color black{0, 0, 0, 1};
    const std::vector<Case> cases = {
        {0, ::Game01::Scripts::Figure::ColorOfRarity(::Game01::Scripts::Figure::DefaultRarityColors(), FigureRarity::Common)},
        {1, black},  // Bud Snorf, Common
        {2, black},  // Imp Snorf, Mythic
    };
    const std::vector<engine::Transform*> cards = screen->content->transform().children();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // `at` throws if there are fewer cards than the case expects, which fails the test instead
        // of reading past the end.
        const auto* card = cards.at(c.card)->gameObject().GetComponent<Collection::ItemCollectionUI>();
        const engine::Image& icon = *card->iconFig;
        EXPECT_FALSE(icon.enabled()) << "the square is not drawn over the picture";
        // The picture's parts are looked up by name under the icon, so renaming "Body" or "Head"
        // where pictures are drawn breaks this test.
        for (const char* part : {"Body", "Head"}) {
            const engine::Transform* found = icon.transform().Find(part);
            ASSERT_NE(found, nullptr) << part;
            EXPECT_EQ(found->gameObject().GetComponent<engine::Image>()->color(), c.body) << part;
        }
        const engine::Transform* backdrop = card->transform().Find("IconBackdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_GT(backdrop->gameObject().GetComponent<engine::Image>()->color().r, 0.5f) << "a light backdrop";
    }
}

// The shipped catalogue holds more figures than one page: the rest go on a second page, turned
// by the arrows or a swipe, and every show starts on the first.
TEST_F(MenuWorld, TheCollectionPagesItsCardsByArrowsAndSwipes) {
    auto& screen = Open<Collection::CollectionUI>();
    const auto& catalogue = Profile().catalogue().figureCollection.figures;
    // The two bounds pin the catalogue to exactly two pages, which the "1 / 2" and "2 / 2" texts
    // below rely on. With 18 cards a page that means 19 to 36 figures; a larger catalogue stops
    // here with a clear failure.
    ASSERT_GT(catalogue.size(), static_cast<std::size_t>(Collection::CollectionUI::kPageSize));
    ASSERT_LE(catalogue.size(), static_cast<std::size_t>(2 * Collection::CollectionUI::kPageSize));
    // Puts the card count, page text and visible arrows in one string. "18 cards, 1 / 2 >" is a
    // full first page with only the next arrow shown.
    const auto state = [&] {
        return std::to_string(Cards(screen).size()) + " cards, " + screen.pages.pageTxt->text() + (screen.pages.previousButton->activeSelf() ? " <" : "") +
               (screen.pages.nextButton->activeSelf() ? " >" : "");
    };
    // The number of cards on the second page; a catalogue of 25 would give 25 - 18 = 7.
    const std::string rest = std::to_string(catalogue.size() - Collection::CollectionUI::kPageSize);
    EXPECT_EQ(state(), "18 cards, 1 / 2 >");
    screen.NextPage();
    EXPECT_EQ(state(), rest + " cards, 2 / 2 <");
    screen.NextPage();
    EXPECT_EQ(state(), rest + " cards, 2 / 2 <") << "there is no third page";
    screen.PreviousPage();
    EXPECT_EQ(state(), "18 cards, 1 / 2 >");

    // A swipe to the left turns to the next page; a short one or one to the right on the last
    // page does nothing more.
    auto* swipe = screen.content->GetComponent<PageSwipe>();
    ASSERT_NE(swipe, nullptr);
    // Splits the distance over two drag events before the release, so a drag of -120 arrives as
    // -60 twice. The same swipe object is used for each drag, so distance left over from one would
    // show up in the next.
    const auto drag = [&](float dx) {
        engine::PointerEventData event;
        event.delta = {dx * 0.5f, 0.0f};
        swipe->OnDrag(event);
        swipe->OnDrag(event);
        swipe->OnEndDrag(event);
    };
    // Forty to the left is too short and the page stays at 0, while 120 is enough in either
    // direction. A negative distance goes forward and a positive one goes back.
    drag(-40.0f);
    EXPECT_EQ(screen.page(), 0);
    drag(-120.0f);
    EXPECT_EQ(screen.page(), 1);
    drag(120.0f);
    EXPECT_EQ(screen.page(), 0);

    // Leaves the first page on purpose, since a show that kept the old page would otherwise go
    // unnoticed.
    screen.NextPage();
    screen.OnShow();
    EXPECT_EQ(state(), "18 cards, 1 / 2 >") << "a new show starts on the first page";

    // Everything on one page: no page controls.
    screen.listFigureSO = &figures;
    screen.OnShow();
    // Four figures fill a single page, so neither arrow appears in the text. The page label still
    // holds "1 / 1" although its object is inactive, as the next check shows.
    EXPECT_EQ(state(), "4 cards, 1 / 1");
    EXPECT_FALSE(screen.pages.pageTxt->gameObject().activeSelf());
}

struct WindowSize {
    float width;
    float height;
};

// Reuses the MenuWorld setup and runs the layout test once for each window size given below.
class CollectionLayout : public MenuWorld, public ::testing::WithParamInterface<WindowSize> {};

// Allows half a pixel on every edge for rounding: an inner edge at -0.3 still lies within an outer
// edge at 0, one at -0.6 does not. Shared edges count as inside.
bool Within(const engine::UiRect& inner, const engine::UiRect& outer) {
    constexpr float kPixel = 0.5f;
    return inner.x >= outer.x - kPixel && inner.y >= outer.y - kPixel && inner.xMax() <= outer.xMax() + kPixel &&
           inner.yMax() <= outer.yMax() + kPixel;
}

std::string Describe(const engine::UiRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Every card of every page lies inside the grid, the grid inside the panel and the panel inside
// the window, and every name fits its card: shrunk, or cut with "..." when even the smallest
// size is too wide.
TEST_P(CollectionLayout, EveryCardAndNameFitsAtThisWindowSize) {
    const WindowSize window = GetParam();
    // The size is set before the screen is created, so the whole layout is worked out for this
    // window.
    world.engine.GetModule<engine::UiModule>()->SetScreenSize({window.width, window.height});
    auto* registry = MasterUI::Global.get();
    ASSERT_NE(registry, nullptr);
    // Created under MasterUI's screen parent, so that the rectangles go through the same parents
    // as in the game. The path used to find the panel below depends on this too.
    engine::GameObject* object =
        world.engine.Instantiate("CollectionUI", &registry->screenParent()->transform());
    auto& screen = *object->GetComponent<Collection::CollectionUI>();
    screen.OnShow();
    // Runs one frame after the show, before any rectangle is read.
    world.Frame();
    const auto placed = [](const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->screenRect(); };
    const engine::UiRect panel = placed(*world.engine.Find("MasterUI/Screens/CollectionUI/Panel"));
    EXPECT_TRUE(Within(panel, {0.0f, 0.0f, window.width, window.height})) << Describe(panel);
    const engine::UiRect grid = placed(*screen.content);
    EXPECT_TRUE(Within(grid, panel)) << Describe(grid);
    int cut = 0;
    for (int page = 0; page < screen.pageCount(); ++page) {
        // Goes through every page, since a long name may be on any of them.
        screen.ShowPage(page);
        for (engine::Transform* child : screen.content->transform().children()) {
            if (!child->gameObject().activeSelf()) continue;
            const engine::UiRect card = placed(child->gameObject());
            EXPECT_TRUE(Within(card, grid)) << child->gameObject().name() << " " << Describe(card);
            const auto* ui = child->gameObject().GetComponent<Collection::ItemCollectionUI>();
            const engine::Text& name = *ui->nameFigTxt;
            // The text width is compared with the label's own rect(), while the containment checks
            // use screenRect() for both sides. Mixing the two kinds would compare sizes from
            // different spaces.
            EXPECT_LE(name.preferredWidth(), name.gameObject().GetComponent<engine::RectTransform>()->rect().width)
                << name.text();
            EXPECT_TRUE(Within(placed(name.gameObject()), card)) << name.text();
            // The length is tested first: for a name of two letters, size() - 3 would wrap to a
            // huge unsigned value and compare would throw.
            if (name.text().size() >= 3 && name.text().compare(name.text().size() - 3, 3, "...") == 0) ++cut;
        }
    }
    // Makes sure the cutting of names was really exercised. If the long names leave the catalogue,
    // this fails even though every card fits.
    EXPECT_GE(cut, 1) << "the catalogue's longest name does not fit a card at any size";
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectionLayout,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // to int gives "800x600", where a float would print as "800.000000"
                             // with a dot in it.
                             return std::to_string(static_cast<int>(test.param.width)) + "x" +
                                    std::to_string(static_cast<int>(test.param.height));
                         });

// A look carries either a plain colour or a gradient, not both: the first five rarities must have
// no gradient and the top one no colour.
TEST(RarityLook, PlainColoursAndTheTopRaritysGradient) {
    using Collection::RarityLookOf;
    struct Case {
        FigureRarity rarity;
        engine::Color color;
    };
    for (const Case c : {Case{FigureRarity::Common, {0, 1, 0, 1}}, Case{FigureRarity::Rare, {0, 1, 1, 1}},
                         Case{FigureRarity::Epic, {1, 0, 1, 1}},
                         Case{FigureRarity::Legendary, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
                         Case{FigureRarity::Mythic, {1, 0, 0, 1}}}) {
        const auto look = RarityLookOf(c.rarity);
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(look->color, c.color);
        EXPECT_FALSE(look->gradient.has_value());
    }
    const auto god = RarityLookOf(FigureRarity::SnorfletGod);
    ASSERT_TRUE(god && god->gradient);
    EXPECT_FALSE(god->color.has_value());
    EXPECT_EQ(god->gradient->topLeft, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(god->gradient->bottomRight, (engine::Color{0, 0, 1, 1}));
    // A value that has no look gives an empty result, not a default colour, so callers have to
    // check before using it.
    EXPECT_FALSE(RarityLookOf(static_cast<FigureRarity>(6)).has_value());
}

// Each switch flips its flag, slides to its new end and writes the profile; music also sets the
// music volume at once.
TEST_F(MenuWorld, EachSwitchReachesItsSetting) {
    auto& screen = Open<Setting::SettingUI>();
    // The loop below depends on this start: with all three flags on, the first press turns a flag
    // off and the second turns it on again.
    EXPECT_TRUE(screen.musicOn && screen.sfxOn && screen.vibrationOn);
    EXPECT_FLOAT_EQ(screen.musicSlider->value(), 1.0f);
    // Ties together the method a switch calls, the profile flag it writes and the slider it moves,
    // all as member pointers, so one loop covers the three switches.
    struct Case {
        void (Setting::SettingUI::*change)();
        bool Manager::SettingData::*stored;
        engine::Handle<engine::Slider> Setting::SettingUI::*slider;
    };
    const Case cases[] = {
        {&Setting::SettingUI::OnMusicChange, &Manager::SettingData::musicEnabled, &Setting::SettingUI::musicSlider},
        {&Setting::SettingUI::OnSFXChange, &Manager::SettingData::sfxEnabled, &Setting::SettingUI::sfxSlider},
        {&Setting::SettingUI::OnVibrationChange, &Manager::SettingData::vibrationEnabled,
         &Setting::SettingUI::vibrationSlider},
    };
    const engine::AudioSource* music = Manager::MasterAudio::Global->musicSource();
    ASSERT_NE(music, nullptr);
    for (const Case& c : cases) {
        // Two presses bring the flag back to where it began, so no case affects the next.
        for (const bool on : {false, true}) {
            (screen.*c.change)();
            // Read straight after the press, with no time passed: the profile flag, and the music
            // volume below, must change at once.
            EXPECT_EQ(Profile().GetSetting().*c.stored, on);
            if (c.change == &Setting::SettingUI::OnMusicChange) {
                EXPECT_FLOAT_EQ(music->volume(), on ? 1.0f : 0.0f);
            }
            // The slider needs time to slide, so its value is checked only after 0.2 seconds have
            // run.
            world.Run(0.2);
            EXPECT_FLOAT_EQ((screen.*c.slider)->value(), on ? 1.0f : 0.0f);
        }
    }
    screen.HideScreen();
    EXPECT_THAT(ads->inters, ElementsAre("CloseSetting"));
}

TEST_F(MenuWorld, TheRatingScreenSetsNeverShowWhenShownAndWhenRated) {
    auto prefs = MainGame::Services::PreferenceService::Instance();
    for (const bool rate : {false, true}) {
        prefs.SetNeverShowRate(false);
        auto& screen = Open<Rating::RatingUI>();
        EXPECT_TRUE(prefs.IsNeverShowRate());
        // Clears the flag that showing the screen has just set. What is read afterwards can then
        // come only from rating or closing: RateNow sets it again, HideScreen leaves it false.
        prefs.SetNeverShowRate(false);
        if (rate) {
            screen.RateNow();
            EXPECT_TRUE(prefs.IsNeverShowRate());
        } else {
            screen.HideScreen();
            EXPECT_FALSE(prefs.IsNeverShowRate());
        }
        EXPECT_FALSE(screen.gameObject().activeSelf());
    }
}

TEST_F(MenuWorld, TheNoInternetScreenReloadsAndAnnouncesTheReconnect) {
    // The game is loaded first, so there is a current scene for the screen to reload.
    world.LoadGame();
    auto& screen = Open<NoInternet::NoInternetUI>();
    // Cleared after the screen is open, so the "Reconnect" found below must come from the reload
    // itself.
    world.ClearRecords();
    screen.ReloadCurrentScene();
    // Read right after the call with no frame run in between: the screen hides itself at once.
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_THAT(world.BusTopics(), Contains("Reconnect"));
}

}  // namespace Game01::Scripts::UI::Tests
