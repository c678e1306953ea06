/*
 * Builds a screen registry in a simulated engine world, drives it through Show, Get, HideScreen
 * and Transit, and checks which screens are active, which hooks ran and what was logged. Screen
 * assets and templates have to be in place before the registry is created, because it builds its
 * screens from them at that point. The screens write their Init, OnShow and OnHide calls to a
 * shared journal, while ScreenEvents() lists what was shown and hidden. Time passes through
 * Run(seconds), so fades, delayed clicks and scene reloads need a Run before their outcome can be
 * checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/master_ui.h"
#include "game/ui/tests/ui_test_world.h"

namespace Game01::Scripts::UI::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A main screen, a second main screen and two popups.
class StackingTest : public UiWorld {
protected:
    // Leaves every derived test with Hud open as the main screen. The assets are added before the
    // registry exists so that it can build them, and the two records are emptied last, so a test's
    // expected lists start with its own calls and not with the four Init calls and Hud's first
    // OnShow.
    StackingTest() {
        AddScreenAsset("CollectionScreen", "Collection", "CollectionScreen", false, 1);
        AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
        AddScreenAsset("RatingScreen", "Rating", "RatingScreen", true, 20);
        AddScreenAsset("ShopScreen", "Shop", "ShopScreen", true, 10);
        registry = &CreateRegistry();
        registry->Show<HudScreen>();
        journal.clear();
        timeline.clear();
    }

    MasterUI* registry = nullptr;
};

// The order can be traced with the values below. Non-modal Collection (-3) comes before non-modal
// Hud (0), and the three modal screens all have priority 1, so they keep list order: Offer and
// Shop from the given list, then Rating from the folder.
TEST_F(UiWorld, CreationSortsTheGivenListThenTheFolderAndKeepsEveryScreenInactive) {
    // The arguments are the file name under UI/ without its extension, the object's name, the
    // screen class, the modal flag and the priority. The file name prefixes a_ to d_ differ from
    // the expected order, so file order alone cannot pass the test.
    AddScreenAsset("a_shop", "Shop", "ShopScreen", true, 1);
    AddScreenAsset("b_hud", "Hud", "HudScreen", false, 0);
    AddScreenAsset("c_collection", "Collection", "CollectionScreen", false, -3);
    AddScreenAsset("d_rating", "Rating", "RatingScreen", true, 1);
    // Listed in code, and also the folder's a_shop: that one is not taken twice.
    MasterUI& registry = CreateRegistry({
        {"", "Offer", "OfferScreen", true, 1},
        {"UI/a_shop", "Shop", "ShopScreen", true, 1},
    });

    std::vector<std::string> created;
    for (const auto& screen : registry.screens()) created.push_back(screen->gameObject().name());
    // Non-modal before modal, then priority; equal keys keep list order (given list first).
    EXPECT_THAT(created, ElementsAre("Collection", "Hud", "Offer", "Shop", "Rating"));

    std::vector<std::string> siblings;
    for (const engine::Transform* child : registry.screenParent()->transform().children())
        siblings.push_back(child->gameObject().name());
    EXPECT_EQ(siblings, created) << "creation order is sibling order, so popups draw over the main screen";

    // Init runs once for each screen during creation, although the screens stay inactive, so it
    // cannot depend on a screen having been shown.
    EXPECT_THAT(journal, ElementsAre("Collection.Init", "Hud.Init", "Offer.Init", "Shop.Init", "Rating.Init"));
    for (const auto& screen : registry.screens()) {
        EXPECT_FALSE(screen->gameObject().activeSelf()) << screen->gameObject().name();
        EXPECT_EQ(screen->Controller.get(), &registry);
    }
    EXPECT_TRUE(Screen("Shop").IsModal);
    EXPECT_EQ(Screen("Collection").priority, -3);
    // Creation picks no main screen. There is none until a non-modal screen is shown, so callers
    // must allow for null here.
    EXPECT_EQ(registry.activeScreen(), nullptr);
    EXPECT_FALSE(registry.IsShowDialog());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(UiWorld, WithNoScreensAtAllEveryShowLogsItsLine) {
    MasterUI& registry = CreateRegistry();
    EXPECT_TRUE(registry.screens().empty());
    registry.Show<HudScreen>();
    // Exactly one line is expected, which also proves that creating an empty registry logs no
    // error of its own.
    EXPECT_THAT(Errors(), ElementsAre("Show() - Screen type 'HudScreen' not found"));
}

// The flag means that at least one modal screen is open, not that the latest one is. Shop closes
// while Rating is open and the flag stays true; it drops only when Rating closes too.
TEST_F(StackingTest, IsShowDialogFollowsTheModalScreens) {
    EXPECT_FALSE(registry->IsShowDialog()) << "only the main screen is open";
    registry->Show<ShopScreen>();
    EXPECT_TRUE(registry->IsShowDialog());
    registry->Show<RatingScreen>();
    Screen("Shop").HideScreen();
    EXPECT_TRUE(registry->IsShowDialog());
    Screen("Rating").HideScreen();
    EXPECT_FALSE(registry->IsShowDialog());
}

// The cursor while modal screens come and go: a captured one is freed and shown, so the mouse
// reaches the screen rather than the camera behind it, and captured again when the last closes.
struct CursorCase {
    const char* name;
    // Also decides visibility: the test shows the cursor exactly when it is not locked, and checks
    // the same pairing afterwards.
    bool lockedBefore;
    bool recaptureWhileOpen;  // the desktop's cursor key pressed over the screen
    bool lockedWhileOpen;
    // Expected once the last modal screen has closed. It can differ from lockedBefore: a cursor
    // captured while a screen was open is captured again afterwards, even if it was free at the
    // start.
    bool lockedAfter;
    friend std::ostream& operator<<(std::ostream& os, const CursorCase& c) { return os << c.name; }
};

class ModalCursorTest : public StackingTest, public ::testing::WithParamInterface<CursorCase> {
protected:
    // This member is initialised after the base fixture has created the registry and shown Hud, so
    // the registry cannot have picked up the input module at its own creation.
    engine::InputModule& input = engine.AddModule<engine::InputModule>(engine, engine::DefaultInputBindings());
};

// In the recapture case the cursor starts free, is locked over the open screens, is freed by the
// next frame, stays free while Shop remains open, and is locked when Shop closes.
TEST_P(ModalCursorTest, ACapturedCursorIsFreeWhileAModalScreenIsOpen) {
    const CursorCase& c = GetParam();
    input.SetCursorLocked(c.lockedBefore);
    input.SetCursorVisible(!c.lockedBefore);
    registry->Show<ShopScreen>();
    registry->Show<RatingScreen>();
    if (c.recaptureWhileOpen) {
        input.SetCursorLocked(true);
        input.SetCursorVisible(false);
        // Nothing is shown or hidden after the recapture, so only the frame update can notice it
        // and free the cursor again.
        Run(1.0 / 60.0);
    }
    EXPECT_EQ(input.cursorLocked(), c.lockedWhileOpen);
    EXPECT_EQ(input.cursorVisible(), !c.lockedWhileOpen);
    Screen("Rating").HideScreen();
    EXPECT_EQ(input.cursorLocked(), c.lockedWhileOpen) << "one modal screen is still open";
    Screen("Shop").HideScreen();
    EXPECT_EQ(input.cursorLocked(), c.lockedAfter);
    EXPECT_EQ(input.cursorVisible(), !c.lockedAfter);
    // A screen switched off without its hide (a reload) gives the cursor back at the next frame.
    registry->Show<ShopScreen>();
    // SetActive bypasses HideScreen, so the hide path cannot restore the cursor. In the two cases
    // that end locked, reopening Shop has just freed it, and the frame has to lock it again.
    ScreenObject("Shop").SetActive(false);
    Run(1.0 / 60.0);
    EXPECT_EQ(input.cursorLocked(), c.lockedAfter);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ModalCursorTest,
                         ::testing::Values(CursorCase{"CapturedIsFreedAndGivenBack", true, false, false, true},
                                           CursorCase{"FreeStaysFree", false, false, false, false},
                                           CursorCase{"RecapturedOverTheScreenIsFreedAgain", false, true, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A modal screen hides nothing beneath it, and HideScreen closes only the screen it is called on.
// Shop was never hidden, so it gets no second OnShow when Rating goes away; code that must run
// when a popup is uncovered cannot rely on that hook.
TEST_F(StackingTest, AModalOverAModalLeavesBothOpenAndHidingTheLaterRevealsTheEarlier) {
    registry->Show<ShopScreen>();
    registry->Show<RatingScreen>();
    EXPECT_TRUE(Active("Hud"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_TRUE(Active("Rating"));

    Screen("Rating").HideScreen();
    EXPECT_FALSE(Active("Rating"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_TRUE(registry->IsShowDialog());
    EXPECT_EQ(registry->activeScreen(), &Screen("Hud")) << "modal screens never become the main screen";
    EXPECT_THAT(journal, ElementsAre("Shop.OnShow", "Rating.OnShow", "Rating.OnHide"));
}

// Only the main screen is exchanged. The old one is hidden before the new one is shown, so
// Hud.OnHide precedes Collection.OnShow, and the open popup gets no call at all.
TEST_F(StackingTest, ANonModalShowReplacesTheMainScreenAndLeavesModalsOpen) {
    registry->Show<ShopScreen>();
    registry->Show<CollectionScreen>();
    EXPECT_FALSE(Active("Hud"));
    EXPECT_TRUE(Active("Collection"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_TRUE(registry->IsShowDialog());
    EXPECT_EQ(registry->activeScreen(), &Screen("Collection"));
    EXPECT_THAT(journal, ElementsAre("Shop.OnShow", "Hud.OnHide", "Collection.OnShow"));
    EXPECT_THAT(ScreenEvents(), ElementsAre("shown Shop", "hidden Hud", "shown Collection"));
}

// OnShow runs for each Show call, not just when a screen becomes active, so an OnShow has to cope
// with being run on a screen that is already open.
TEST_F(StackingTest, ShowingAnOpenScreenAgainOnlyRunsItsShowAgain) {
    registry->Show<ShopScreen>();
    journal.clear();
    registry->Show<HudScreen>();
    registry->Show<ShopScreen>();
    EXPECT_TRUE(Active("Hud"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_THAT(journal, ElementsAre("Hud.OnShow", "Shop.OnShow")) << "nothing is hidden";
}

// Both effects have to restart from the beginning although the object is already active, so they
// cannot depend on its activation alone.
TEST_F(StackingTest, ShowingAnOpenPopupAgainRestartsItsOpenAnimationAndBackgroundFade) {
    ScreenUI& shop = Screen("Shop");
    engine::GameObject& background = engine.CreateGameObject("Background", &shop.transform());
    engine::CanvasGroup& group = background.AddComponent<engine::CanvasGroup>();
    // The background and the animator are attached after the registry has created Shop, so Show
    // has to use whatever the two handles hold when it is called.
    shop.bg = engine::MakeHandle(group);
    engine::Animator& animator = shop.gameObject().AddComponent<engine::Animator>(engine::ParseAnimatorController(
        nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
            {"name": "Idle", "loop": true, "length": 1}, {"name": "Open", "length": 2}]}]})"),
        "popup"));
    shop.popupAnimator = engine::MakeHandle(animator);

    registry->Show<ShopScreen>();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f) << "the fade starts from transparent";
    Run(0.25);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Open");
    // "Open" lasts 2 seconds, so after 0.25 s its normalized time is about 0.125. One frame after
    // the restart it is about 0.008, which is why the later comparison can tell a restart from
    // continued play.
    const float openTimeBefore = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(group.alpha(), 0.2f);
    EXPECT_LT(group.alpha(), 1.0f);

    registry->Show<ShopScreen>();
    // No frame runs between the second Show and this check, so the alpha is reset inside Show
    // itself and not by the next update.
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f) << "the fade starts over";
    Run(1.0 / 60.0);
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, openTimeBefore) << "\"Open\" plays from its start";
    Run(0.5);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

// HideScreen does not clear the main screen record. Showing Hud again therefore counts as showing
// the current main screen: OnShow runs but nothing is activated. Showing Collection then hides the
// recorded main screen once more, which gives Hud its second OnHide.
TEST_F(StackingTest, AMainScreenThatHidItselfStaysTheMainScreen) {
    Screen("Hud").HideScreen();
    EXPECT_FALSE(Active("Hud"));
    EXPECT_EQ(registry->activeScreen(), &Screen("Hud"));

    registry->Show<HudScreen>();
    EXPECT_FALSE(Active("Hud")) << "the current main screen is not activated again";

    registry->Show<CollectionScreen>();
    EXPECT_THAT(journal, ElementsAre("Hud.OnHide", "Hud.OnShow", "Hud.OnHide", "Collection.OnShow"))
        << "its OnHide runs a second time";
}

TEST_F(StackingTest, HideScreenLeavesTheMainScreenAlone) {
    registry->Show<ShopScreen>();
    Screen("Shop").HideScreen();
    EXPECT_TRUE(Active("Hud"));
    EXPECT_EQ(registry->activeScreen(), &Screen("Hud"));
    EXPECT_THAT(ScreenEvents(), ElementsAre("shown Shop", "hidden Shop"));
}

TEST_F(StackingTest, ShowByNameMatchesTheShortClassNameExactly) {
    registry->Show("ShopScreen");
    EXPECT_TRUE(Active("Shop"));
    EXPECT_THAT(Errors(), IsEmpty());

    // Shop is only the caller here. The name is looked up in the registry, so one screen can open
    // another without holding a reference to it.
    Screen("Shop").ShowScreenByName("RatingScreen");
    EXPECT_TRUE(Active("Rating")) << "the editor-wired form goes through the registry";
}

// Lookups that find nothing: one error line, and no other trace at all.
struct MissingScreenCase {
    const char* name;
    std::function<void(MasterUI&)> call;
    // The complete error text, compared for equality and not as a fragment.
    const char* line;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. It makes a failing case print its readable name.
void PrintTo(const MissingScreenCase& c, std::ostream* out) { *out << c.name; }

// Lookups by text report "Screen name" and lookups by class report "Screen type". Get and
// ShowTransit log the same "Show()" prefix as Show, so the line does not tell which of the three
// was called.
const MissingScreenCase kMissingScreens[] = {
    {"qualified name", [](MasterUI& r) { r.Show("Game01::Scripts::UI::Tests::ShopScreen"); },
     "Show() - Screen name 'Game01::Scripts::UI::Tests::ShopScreen' not found"},
    {"other letter case", [](MasterUI& r) { r.Show("shopscreen"); }, "Show() - Screen name 'shopscreen' not found"},
    {"no such name", [](MasterUI& r) { r.Show("Nowhere"); }, "Show() - Screen name 'Nowhere' not found"},
    {"empty name", [](MasterUI& r) { r.Show(""); }, "Show() - Screen name '' not found"},
    {"the object's name is not a class", [](MasterUI& r) { r.Show("Shop"); }, "Show() - Screen name 'Shop' not found"},
    {"class without a screen", [](MasterUI& r) { r.Show<UnbuiltScreen>(); },
     "Show() - Screen type 'UnbuiltScreen' not found"},
    {"get of a class without a screen", [](MasterUI& r) { EXPECT_EQ(r.Get<UnbuiltScreen>(), nullptr); },
     "Show() - Screen type 'UnbuiltScreen' not found"},
    {"transit to a class without a screen", [](MasterUI& r) { r.ShowTransit<UnbuiltScreen>(); },
     "Show() - Screen type 'UnbuiltScreen' not found"},
};

class MissingScreenTest : public StackingTest, public ::testing::WithParamInterface<MissingScreenCase> {};

TEST_P(MissingScreenTest, WritesTheLineAndNothingElse) {
    // Opens a popup over Hud first, so that a failed lookup which hid either of them would be
    // caught. The records and logs are cleared afterwards to leave only what the lookup itself
    // causes.
    registry->Show<ShopScreen>();
    journal.clear();
    timeline.clear();
    logs.Clear();

    GetParam().call(*registry);
    Run(1.0);  // a transit would have shown its screen by now

    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Error), ElementsAre(GetParam().line));
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Warning), IsEmpty());
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(ScreenEvents(), IsEmpty());
    EXPECT_TRUE(Active("Hud"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_FALSE(Active("Rating"));
    EXPECT_FALSE(Active("Collection"));
    EXPECT_EQ(registry->activeScreen(), &Screen("Hud"));
    EXPECT_TRUE(registry->IsShowDialog());
}

INSTANTIATE_TEST_SUITE_P(Lookups, MissingScreenTest, ::testing::ValuesIn(kMissingScreens));

// IsShowDialog returns a stored result. Deactivating Shop directly leaves it at true, and the next
// Show corrects it to false even though the name is not found, so the recount cannot be skipped on
// the error path.
TEST_F(StackingTest, AFailedShowStillRecomputesIsShowDialog) {
    registry->Show<ShopScreen>();
    ScreenObject("Shop").SetActive(false);  // closed behind the registry's back
    EXPECT_TRUE(registry->IsShowDialog());
    registry->Show("Nowhere");
    EXPECT_FALSE(registry->IsShowDialog());
}

// The priorities reverse the file order: ShopEarly (2) sorts before ShopLate (9). Lookups by class
// and by name both stop at ShopEarly, so ShopLate gets its Init but neither Show reaches it.
TEST_F(UiWorld, TwoScreensOfOneClassAreBothCreatedAndTheOneSortedFirstAnswers) {
    AddScreenAsset("a_shop", "ShopLate", "ShopScreen", true, 9);
    AddScreenAsset("b_shop", "ShopEarly", "ShopScreen", true, 2);
    MasterUI& registry = CreateRegistry();
    ASSERT_EQ(registry.screens().size(), 2u);

    EXPECT_EQ(registry.Get<ShopScreen>(), &Screen("ShopEarly"));
    registry.Show<ShopScreen>();
    registry.Show("ShopScreen");
    EXPECT_TRUE(Active("ShopEarly"));
    EXPECT_FALSE(Active("ShopLate"));
    EXPECT_THAT(journal, ElementsAre("ShopEarly.Init", "ShopLate.Init", "ShopEarly.OnShow", "ShopEarly.OnShow"));
}

// One LockOfferScreen is found under its own class and under OfferScreen, both by type and by
// name, so a caller may ask for the general class without knowing which variant is present.
TEST_F(UiWorld, AScreenAnswersForTheScreenClassItExtends) {
    AddScreenAsset("LockOffer", "LockOffer", "LockOfferScreen", true, 0);
    MasterUI& registry = CreateRegistry();

    EXPECT_EQ(registry.Get<OfferScreen>(), &Screen("LockOffer"));
    EXPECT_EQ(registry.Get<LockOfferScreen>(), &Screen("LockOffer"));
    registry.Show("OfferScreen");
    EXPECT_TRUE(Active("LockOffer"));
    EXPECT_THAT(Errors(), IsEmpty());
}

// Offer has priority 0 and sorts before LockOffer with 1, so it already holds the OfferScreen
// entry when LockOffer is registered, and the later screen does not overwrite it.
TEST_F(UiWorld, AnExtendedClassKeepsTheScreenRegisteredForItFirst) {
    AddScreenAsset("a_offer", "Offer", "OfferScreen", true, 0);
    AddScreenAsset("b_lock", "LockOffer", "LockOfferScreen", true, 1);
    MasterUI& registry = CreateRegistry();
    EXPECT_EQ(registry.Get<OfferScreen>(), &Screen("Offer"));
    EXPECT_EQ(registry.Get<LockOfferScreen>(), &Screen("LockOffer"));
}

TEST_F(UiWorld, ASecondRegistryRemovesItselfAndTheFirstKeepsItsScreens) {
    AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
    MasterUI& first = CreateRegistry();
    first.Show<HudScreen>();
    journal.clear();

    engine.Instantiate(MasterUI::TemplateName);
    // The frame gives the copy time to be removed before the remaining objects are counted.
    Run(1.0 / 60.0);
    EXPECT_EQ(MasterUI::Global.get(), &first);
    EXPECT_EQ(engine.FindObjectsOfType<MasterUI>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<HudScreen>(true).size(), 1u) << "the copy builds no screens";
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(UiWorld, ReloadingTheSceneKeepsEveryScreenAndTheMainScreen) {
    AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
    AddScreenAsset("ShopScreen", "Shop", "ShopScreen", true, 0);
    // Each load of this scene instantiates a registry, so the reload below produces a second one,
    // which has to give way to the one that survived.
    engine.RegisterScene("Game", [](engine::Engine& world) { world.Instantiate(MasterUI::TemplateName); });
    engine.LoadSceneNow("Game");
    // Taken before the reload, so the later comparison shows that the same object survived and was
    // not replaced by an equal one.
    MasterUI* const registry = MasterUI::Global.get();
    registry->Show<HudScreen>();
    registry->Show<ShopScreen>();

    engine.LoadScene("Game");
    // Unlike LoadSceneNow, whose registry is used straight away above, LoadScene is given frames
    // to take effect before anything is checked.
    Run(2.0 / 60.0);
    EXPECT_EQ(MasterUI::Global.get(), registry);
    EXPECT_EQ(engine.FindObjectsOfType<MasterUI>(true).size(), 1u);
    EXPECT_TRUE(Active("Hud"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_EQ(registry->activeScreen(), &Screen("Hud"));
}

TEST_F(UiWorld, AScreensCloseButtonClickedByPathHidesItAfterTheClickDelay) {
    // The popup's template: a full-screen panel that blocks what is under it, and a close button.
    RegisterScreenTemplate<RatingScreen>(engine, [this](RatingScreen& rating, engine::GameObject& root) {
        // This template has to be registered before CreateRegistry, which uses it to build Rating,
        // and it has to connect the screen to the fixture's journal itself.
        rating.journal = &journal;
        root.AddComponent<engine::Image>();
        engine::GameObject& close = engine.CreateGameObject("Close", &root.transform());
        PlaceInParent(close, {1.0f, 1.0f}, {-60.0f, -60.0f}, {80.0f, 80.0f});
        close.AddComponent<engine::Image>();
        // The listener captures the screen by reference. That works because the button sits
        // beneath the screen's own object and is not used apart from it.
        close.AddComponent<Tool::MasterButton>().OnClick().AddListener([&rating] { rating.HideScreen(); });
    });
    AddScreenAsset("HudScreen", "Hud", "HudScreen", false, 0);
    AddScreenAsset("RatingScreen", "Rating", "RatingScreen", true, 0);
    MasterUI& registry = CreateRegistry();
    registry.Show<HudScreen>();
    registry.Show<RatingScreen>();

    // The path is made of object names, so it says Rating and not RatingScreen. The result only
    // tells that the click was delivered; the listener runs later.
    EXPECT_TRUE(driver.ClickPath("MasterUI/Screens/Rating/Close"));
    EXPECT_TRUE(Active("Rating")) << "the click waits 0.1 s";
    Run(0.1);
    EXPECT_FALSE(Active("Rating"));
    EXPECT_TRUE(Active("Hud"));
    EXPECT_FALSE(registry.IsShowDialog());
    EXPECT_THAT(ScreenEvents(), ElementsAre("shown Hud", "shown Rating", "hidden Rating"));
}

// The transition overlay: in over 0.3 s, the action, out over 0.3 s, then off.
class TransitTest : public StackingTest {
protected:
    engine::CanvasGroup& overlay() { return *registry->transition(); }
};

// Traced by time: half faded in at 0.15 s, opaque at 0.3 s when the action runs, fading out at
// 0.45 s, and past the 0.6 s end at 0.65 s, when the overlay is off. The action count is checked
// again at the end because fading out must not run it twice.
TEST_F(TransitTest, FadesInRunsTheActionWhenOpaqueAndFadesOut) {
    int actions = 0;
    registry->Transit([&] { ++actions; });
    EXPECT_TRUE(overlay().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(overlay().alpha(), 0.0f);

    Run(0.15);
    EXPECT_GT(overlay().alpha(), 0.0f);
    EXPECT_LT(overlay().alpha(), 1.0f);
    EXPECT_EQ(actions, 0);

    Run(0.15);
    EXPECT_FLOAT_EQ(overlay().alpha(), 1.0f);
    EXPECT_EQ(actions, 1);

    Run(0.15);
    EXPECT_LT(overlay().alpha(), 1.0f);
    EXPECT_TRUE(overlay().gameObject().activeSelf());
    Run(0.2);
    EXPECT_FLOAT_EQ(overlay().alpha(), 0.0f);
    EXPECT_FALSE(overlay().gameObject().activeSelf());
    EXPECT_EQ(actions, 1);
}

// The switch waits for full cover, so the player does not see it happen. At 0.25 s Hud is still
// the open screen; at 0.3 s Collection has replaced it and the overlay is still opaque.
TEST_F(TransitTest, ShowTransitShowsTheScreenOnceTheOverlayIsOpaque) {
    registry->ShowTransit<CollectionScreen>();
    Run(0.25);
    EXPECT_FALSE(Active("Collection"));
    Run(0.05);
    EXPECT_TRUE(Active("Collection"));
    EXPECT_FALSE(Active("Hud"));
    EXPECT_FLOAT_EQ(overlay().alpha(), 1.0f);
}

// The second call comes at 0.2 s, before the first fade is opaque and so before its action was
// due. The fade returns to 0, yet the first action is not lost and still runs ahead of the second.
// One further second covers the whole 0.6 s sequence.
TEST_F(TransitTest, ASecondTransitRestartsTheOverlayAndBothActionsRun) {
    std::vector<std::string> actions;
    registry->Transit([&] { actions.push_back("first"); });
    Run(0.2);
    registry->Transit([&] { actions.push_back("second"); });
    EXPECT_FLOAT_EQ(overlay().alpha(), 0.0f);
    Run(1.0);
    EXPECT_THAT(actions, ElementsAre("first", "second"));
    EXPECT_FALSE(overlay().gameObject().activeSelf());
}

}  // namespace
}  // namespace Game01::Scripts::UI::Tests
