// The screens' transitions (popups, animator states, tweens), the message popup's buttons and the
// click helpers, on the queued manager.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/template/screens/click_helpers.h"
#include "game/template/screens/demo_scripts.h"
#include "game/template/screens/popup.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"
#include "game/template/screens/tests/screen_world.h"
#include "game/template/screens/transition_screens.h"
#include "game/ui/ui_layout.h"

namespace ScreenMgr::Tests {
namespace {

using Strings = std::vector<std::string>;

// Has the same base and the same frame as BarePopup below; the two differ in the animator
// controller their templates leave on that frame.
class PlainPopup final : public ScreenOf<PlainPopup, "Tests.PlainPopup", Popup> {
public:
    using ScreenOf::ScreenOf;
};
// Its template swaps the controller for one without the popup's clip names, which brings out the
// fallback transition times.
class BarePopup final : public ScreenOf<BarePopup, "Tests.BarePopup", Popup> {
public:
    using ScreenOf::ScreenOf;
};
// Uses the plain AnimatorScreen transitions, which last as long as the states "In" and "Out" of
// its controller.
class AnimatedScreen final : public ScreenOf<AnimatedScreen, "Tests.AnimatedScreen", AnimatorScreen> {
public:
    using ScreenOf::ScreenOf;
};

// States "In" (0.8 s) and "Out" (0.4 s); and "Open" and "Close" without the popup's clip names.
constexpr const char* kScreenAnimator = R"({"layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 1, "loop": true}, {"name": "In", "length": 0.8}, {"name": "Out", "length": 0.4},
    {"name": "Open", "length": 0.3}, {"name": "Close", "length": 0.3}]}]})";

class VariantWorld : public ScreenWorld {
protected:
    // Registers the templates before any test makes a manager, because an asset whose class has no
    // template is refused when its screen is to be shown.
    VariantWorld() {
        assets.Write("template/TestAnimator.json", kScreenAnimator);
        ScreenClasses& classes = ScreenClasses::Of(engine);
        classes.Register<PlainPopup>([](PlainPopup&, engine::GameObject& root) { BuildPopupFrame(root, {400.0f, 300.0f}); });
        classes.Register<BarePopup>([](BarePopup&, engine::GameObject& root) {
            // Loaded over the controller that the frame comes with. The new one does have states
            // named "Open" and "Close", of 0.3 s, but it lacks the clips the popup looks for, so
            // their length does not count.
            BuildPopupFrame(root, {400.0f, 300.0f}).GetComponent<engine::Animator>()->LoadController("template/TestAnimator");
        });
        classes.Register<AnimatedScreen>([](AnimatedScreen& screen, engine::GameObject& root) {
            engine::Animator& animator = root.AddComponent<engine::Animator>();
            animator.LoadController("template/TestAnimator");
            // The template has to fill this handle: the screen plays its states through it.
            screen.animator = engine::MakeHandle(animator);
        });
        classes.Register<SimpleTweenScreen>();
        classes.Register<TweenedScreen>([](TweenedScreen&, engine::GameObject& root) {
            // Two levels below the root, a row and a cell in it, so the tween test can see that
            // grandchildren are scaled as well as children.
            for (int i = 0; i < 4; ++i) {
                engine::GameObject& row = root.engine().CreateGameObject("Row" + std::to_string(i), &root.transform());
                root.engine().CreateGameObject("Cell", &row.transform());
            }
        });
    }
    // Frames until `screen` is no longer transitioning; the seconds that took.
    double SecondsUntilSettled(const engine::Handle<BaseScreen>& screen) {
        const double start = engine.time().realtimeSinceStartup();
        RunUntil([&] {
            const BaseScreen* s = screen.get();
            // Three ways to be settled: the screen is destroyed, it is showing and its
            // in-transition is over, or it is hidden and its out-transition is over. The handle is
            // read again on every frame because the screen may be destroyed during the wait.
            return s == nullptr || (s->IsShowing() ? !s->IsTransitioning() : !s->IsTransitioningOut());
        });
        return engine.time().realtimeSinceStartup() - start;
    }
};

TEST_F(VariantWorld, TransitionsLastAsLongAsTheirClipsStatesOrTweens) {
    const struct {
        const char* className;
        double in;   // seconds from activation to the end of the in-transition
        double out;  // from the hide step to the end of the out-transition
    } cases[] = {
        {"Tests.PlainPopup", 0.35, 0.25},  // the shipped clips PopupOpen and PopupClose
        {"Tests.BarePopup", 2.0, 2.0},     // no clips of those names: 2 s each
        {"Tests.AnimatedScreen", 0.8, 0.4},
        {"ScreenMgr.SimpleTweenScreen", SimpleTweenScreen::kInSeconds, SimpleTweenScreen::kOutSeconds},
        {"ScreenMgr.TweenedScreen", TweenedScreen::kInEndsAfterSeconds, TweenedScreen::kFadeOutSeconds},
    };
    Strings paths;
    // The class name serves as the key too. In "Tests.PlainPopup.json" the key runs up to the last
    // dot, so the dot inside the name does no harm.
    for (const auto& c : cases) paths.push_back(AddScreen(c.className, c.className));
    CreateManager(paths);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        BaseScreen* screen = manager->Show(c.className);
        ASSERT_NE(screen, nullptr);
        // Taken while the screen is alive, since the timing of the out-transition runs on until
        // the object may be gone.
        const engine::Handle<BaseScreen> handle = engine::MakeHandle(*screen);
        ASSERT_TRUE(RunUntil([&] { return screen->IsShowing(); }));
        EXPECT_TRUE(screen->IsTransitioning());
        // Timing starts at activation, which the wait above has just seen. The tolerance of 0.05 s
        // covers the frames at either end.
        EXPECT_NEAR(SecondsUntilSettled(handle), c.in, 0.05);
        screen->HideScreen();
        // The hide step takes the screen off the showing list when its out-transition begins, so
        // this is the moment to start timing. After the next line the raw pointer must not be
        // used.
        ASSERT_TRUE(RunUntil([&] { return !screen->IsShowing(); }));
        EXPECT_NEAR(SecondsUntilSettled(handle), c.out, 0.05);
        Run(0.05);
        EXPECT_EQ(handle.get(), nullptr);
    }
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(VariantWorld, APopupsWindowScalesOpenAndAPopupIsAPopupByDefault) {
    CreateManager({AddScreen("Plain", "Tests.PlainPopup")});
    auto* popup = dynamic_cast<PlainPopup*>(manager->Show("Plain"));
    ASSERT_NE(popup, nullptr);
    // The asset written here sets no isPopup, so the value comes from the class.
    EXPECT_TRUE(popup->isPopup);
    // The lengths are known as soon as Show returns, before the popup is activated.
    EXPECT_FLOAT_EQ(popup->openTime, 0.35f);
    EXPECT_FLOAT_EQ(popup->closeTime, 0.25f);
    ASSERT_TRUE(RunUntil([&] { return popup->IsShowing(); }));
    // The window is the second child of the popup frame; the background comes before it.
    engine::Transform& window = popup->transform().GetChild(1);
    // Read just after activation, when the opening clip has hardly begun; at rest the scale is 1.
    EXPECT_LT(window.localScale().x, 0.5f);
    EXPECT_TRUE(popup->animator.get()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    Run(0.5);
    EXPECT_NEAR(window.localScale().x, 1.0f, 1e-3);
}

// Calling the in-transition again must drop the wait already running. Restarted at 0.4 s with a
// state of 0.8 s, it ends at 1.2 s: still going at 1.0 s, finished at 1.3 s. If the first wait
// went on, it would end the transition at 0.8 s.
TEST_F(VariantWorld, AnAnimatorScreensNewInTransitionReplacesTheRunningOne) {
    CreateManager({AddScreen("Animated", "Tests.AnimatedScreen")});
    BaseScreen* screen = manager->Show("Animated");
    ASSERT_TRUE(RunUntil([&] { return screen->IsShowing(); }));
    Run(0.4);
    screen->OnAnimationIn();
    Run(0.6);  // 1.0 s after activation: the first one would have ended
    EXPECT_TRUE(screen->IsTransitioningIn());
    Run(0.3);
    EXPECT_FALSE(screen->IsTransitioningIn());
}

TEST_F(VariantWorld, ATweenedScreenCountsAsShownAfterHalfASecondWhileItsChildrenStillPop) {
    CreateManager({AddScreen("Tweened", "ScreenMgr.TweenedScreen")});
    BaseScreen* screen = manager->Show("Tweened");
    ASSERT_TRUE(RunUntil([&] { return screen->IsShowing(); }));
    // Collects four rows and their four cells, eight transforms, so both levels are checked
    // together.
    std::vector<engine::Transform*> below;
    for (engine::Transform* row : screen->transform().children()) {
        below.push_back(row);
        below.push_back(&row->GetChild(0));
    }
    // Everything below the root starts at exactly zero, so nothing is seen at full size before its
    // tween begins.
    for (const engine::Transform* t : below) EXPECT_EQ(t->localScale().x, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return !screen->IsTransitioning(); }));
    // One transform short of full size is enough. It shows that the end of the in-transition is a
    // fixed time and not the end of the last tween.
    const bool someStillPopping =
        std::any_of(below.begin(), below.end(), [](const engine::Transform* t) { return t->localScale().x < 0.999f; });
    EXPECT_TRUE(someStillPopping);
    Run(0.9);
    for (const engine::Transform* t : below) EXPECT_NEAR(t->localScale().x, 1.0f, 1e-3);
    // The root itself is not scaled at the end; the pop belongs to what lies below it.
    EXPECT_EQ(screen->transform().localScale().x, 1.0f);
}

// One message and what the popup must make of it. An empty title counts as no title, a missing
// positive text becomes "OK", and a missing negative text hides that button.
struct MessageCase {
    const char* what;
    std::optional<std::string> title;
    std::optional<std::string> positive;
    std::optional<std::string> negative;
    const char* click;  // "Positive" or "Negative"
    bool titleShown;
    bool negativeShown;
    const char* positiveLabel;
    Strings actions;
};

TEST_F(VariantWorld, TheMessagePopupShowsItsTextsAndEachButtonRunsItsActionOnceThenHidesIt) {
    const MessageCase cases[] = {
        {"message only", std::nullopt, std::nullopt, std::nullopt, "Positive", false, false, "OK", {"positive"}},
        {"empty title", std::string(), std::string("Fine"), std::nullopt, "Positive", false, false, "Fine", {"positive"}},
        {"both buttons, yes",
         std::string("Quit?"),
         std::string("Yes"),
         std::string("No"),
         "Positive",
         true,
         true,
         "Yes",
         {"positive"}},
        {"both buttons, no",
         std::string("Quit?"),
         std::string("Yes"),
         std::string("No"),
         "Negative",
         true,
         true,
         "Yes",
         {"negative"}},
    };
    // No screen is listed, yet the message popup can be shown below, so the tests' manager knows
    // it without being told.
    CreateManager({});
    ScreenManager& screens = *manager;
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Strings actions;
        // The two actions write to a list local to this round. They must not run after it, which
        // is one reason why the round ends by waiting for the popup to go.
        SimplePopup* popup = ShowPopupMessage(
            screens, "This is a test popup message", c.title, c.positive, c.negative, [&] { actions.push_back("positive"); },
            [&] { actions.push_back("negative"); });
        ASSERT_NE(popup, nullptr);
        // Waits for the opening to end, so that the window has its full size when the button is
        // clicked.
        ASSERT_TRUE(RunUntil([&] { return popup->IsShowing() && !popup->IsTransitioning(); }));
        EXPECT_EQ(popup->contentMessage.get()->text(), "This is a test popup message");
        // A title that is not wanted is switched off as an object, not merely left blank.
        EXPECT_EQ(popup->titleMessage.get()->gameObject().activeSelf(), c.titleShown);
        if (c.titleShown) {
            EXPECT_EQ(popup->titleMessage.get()->text(), *c.title);
        }
        EXPECT_EQ(popup->negativeButton.get()->gameObject().activeSelf(), c.negativeShown);
        EXPECT_EQ(popup->positiveButton.get()->gameObject().GetComponentInChildren<engine::Text>()->text(), c.positiveLabel);
        if (c.negativeShown) {
            EXPECT_EQ(popup->negativeButton.get()->gameObject().GetComponentInChildren<engine::Text>()->text(), *c.negative);
        }

        // Clicked as a player would, twice: the action runs once.
        const std::string path = "ScreenManager/SimplePopup/Window/" + std::string(c.click);
        // Checks that nothing lies over the button before it is clicked, so a failure tells a
        // covered button from one that does not act.
        EXPECT_TRUE(driver.Reaches(path));
        EXPECT_TRUE(driver.ClickPath(path));
        // The result is ignored on purpose: whether this click still lands does not matter, as
        // long as the action list below holds a single entry.
        driver.ClickPath(path);
        EXPECT_EQ(actions, c.actions);
        // The next round finds its button by the same path, so this popup must be gone before
        // then.
        ASSERT_TRUE(RunUntil([&] { return Showing().empty(); }));
        Run(0.5);
        EXPECT_TRUE(Children().empty());
    }
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(VariantWorld, AShownPopupIsDrawnOverTheGameAndGoesFromTheDrawingWhenHidden) {
    // The game's own screens draw on a canvas of their own, below the shell's.
    engine::GameObject& game = engine.CreateGameObject("GameCanvas");
    game.AddComponent<engine::Canvas>().SetSortOrder(10);
    Game01::Scripts::UI::StretchToParent(game);
    engine::GameObject& hud = engine.CreateGameObject("Hud", &game.transform());
    Game01::Scripts::UI::StretchToParent(hud);
    // The image gives the HUD something to draw; the canvas object has no graphic and does not
    // appear in the list.
    hud.AddComponent<engine::Image>();
    CreateManager({});
    SimplePopup* popup = ShowPopupMessage(*manager, "Saved", std::string("Done"));
    ASSERT_TRUE(RunUntil([&] { return popup->IsShowing() && !popup->IsTransitioning(); }));
    // The list runs from back to front. No negative text was passed, so that button and its label
    // are missing from it and a single "Label" is left.
    const Strings drawn = ui.BuildRenderList().ObjectOrder();
    EXPECT_EQ(drawn, (Strings{"Hud", "Background", "Window", "Title", "Content", "Positive", "Label"}));
    // Where a player taps the window, the popup takes it, not the game under it.
    EXPECT_TRUE(driver.Reaches("ScreenManager/SimplePopup/Window"));
    popup->HideScreen();
    // Long enough for the closing clip of 0.25 s and the removal after it.
    Run(0.6);
    EXPECT_EQ(ui.BuildRenderList().ObjectOrder(), Strings{"Hud"});
}

TEST_F(VariantWorld, AScreensOwnPopupMessageGoesThroughItsManager) {
    CreateManager({AddScreen("Lobby")});
    BaseScreen* lobby = manager->Show("Lobby");
    Run(0.2);
    // The screen is not told which manager to use; finding the popup through this one shows that
    // it used its own.
    lobby->ShowPopupMessage("This is a test popup message");
    Run(0.6);
    SimplePopup* popup = nullptr;
    ASSERT_TRUE(manager->IsShowingScreen<SimplePopup>(&popup));
    EXPECT_EQ(popup->content, "This is a test popup message");
    EXPECT_EQ(manager->Current(), popup);
}

TEST_F(VariantWorld, ClickHelpersHideAndShowTheScreensTheyName) {
    const std::string lobby = AddScreen("Lobby");
    const std::string shop = AddScreen("Shop", "Tests.DerivedScreen");
    CreateManager({lobby, shop});
    // Buttons on a canvas of their own, under the screens' canvas.
    engine::GameObject& canvas = engine.CreateGameObject("Buttons");
    canvas.AddComponent<engine::Canvas>();
    Game01::Scripts::UI::StretchToParent(canvas);
    const auto button = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& object = engine.CreateGameObject(name, &canvas.transform());
        Game01::Scripts::UI::PlaceInParent(object, {0.5f, 0.5f}, {x, 0.0f}, {100.0f, 50.0f});
        // The image is what a click can hit; without it the driver would find nothing at the
        // button's place.
        object.AddComponent<engine::Image>();
        return object;
    };
    auto& byPath = button("ByPath", -200.0f).AddComponent<ShowHideScreensByPath>();
    // Made from a path alone, without a class name, which is enough because this helper goes by
    // the key.
    byPath.hideScreens = {ObjectPathFromEditor<BaseScreen>(lobby)};
    byPath.showScreens = {ObjectPathFromEditor<BaseScreen>(shop)};
    auto& byType = button("ByType", 0.0f).AddComponent<ShowHideScreensOfType>();
    byType.hideAll = true;
    byType.showScreens = {TypeCatcher("Tests.JournalScreen")};
    auto& unknown = button("Unknown", 200.0f).AddComponent<ShowHideScreensOfType>();
    // Two different failures: a name that no class has, and a known class that no listed screen
    // has. AnimatorScreen is known because AnimatedScreen, registered above, derives from it.
    unknown.showScreens = {TypeCatcher("Tests.Nothing"), TypeCatcher("ScreenMgr.AnimatorScreen")};

    manager->Show("Lobby");
    Run(0.2);
    EXPECT_TRUE(driver.ClickPath("Buttons/ByPath"));
    Run(0.3);
    EXPECT_EQ(Showing(), Strings{"Shop"});
    // The first screen of that class (or one derived from it) in list order: Lobby.
    EXPECT_TRUE(driver.ClickPath("Buttons/ByType"));
    Run(0.3);
    EXPECT_EQ(Showing(), Strings{"Lobby"});
    // Also makes sure that the two lines compared below can only come from the last button.
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    EXPECT_TRUE(driver.ClickPath("Buttons/Unknown"));
    // Read straight after the click, with no frame in between. Both lines are there, so the first
    // failure does not stop the helper from trying the second entry.
    EXPECT_EQ(Errors(), (Strings{"[ScreenManager] No screen class is named 'Tests.Nothing'",
                                 "[ScreenManager] Screen With Type Of AnimatorScreen Could Not Found"}));
}

TEST_F(VariantWorld, TheDemoMenuShowsItsScreenWithTheTutorialDataFiveSecondsAfterItIsEnabled) {
    CreateManager({AddScreen("Derived", "Tests.DerivedScreen")});
    engine::GameObject& menu = engine.CreateGameObject("Menu");
    // Inactive while the component is added, so that it is enabled only after its screen class has
    // been set; the five seconds count from there.
    menu.SetActive(false);
    menu.AddComponent<TestMenuScript>().screenClass = &ScreenTypeOf<DerivedScreen>();
    menu.SetActive(true);
    // Just short of the five seconds; with the 0.3 s run below, the total is 5.2 s.
    Run(4.9);
    EXPECT_TRUE(Children().empty());
    Run(0.3);
    BaseScreen* shown = manager->GetScreenByName("Derived");
    ASSERT_NE(shown, nullptr);
    // The cast needs the exact type: it throws if the data was stored as a character pointer
    // instead of a std::string.
    EXPECT_EQ(std::any_cast<std::string>(shown->transitionData), "Tutorial");
}

}  // namespace
}  // namespace ScreenMgr::Tests
