// The queued screen manager: keys, errors, the order of shows and hides and their transitions,
// replacement and popups, sorting, and the runner across scene loads.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/ui/canvas.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"
#include "game/template/screens/tests/screen_world.h"

namespace ScreenMgr::Tests {
namespace {

using Strings = std::vector<std::string>;
using ScreenManagerTest = ScreenWorld;

// Waits between shows are measured in real time, since the manager's check for running transitions
// goes by real seconds.
double Now(const engine::Engine& engine) { return engine.time().realtimeSinceStartup(); }

// Follows one screen through its whole life: Show creates it inactive below the manager and queues
// a step, the step activates it, and HideScreen ends with its object destroyed.
TEST_F(ScreenManagerTest, AShownScreenIsCreatedAtOnceAndShownWhenItsStepRuns) {
    CreateManager({AddScreen("Lobby")});
    Strings events;
    // The listener adds "?" when the event comes in the wrong state. A screen must already count
    // as showing when its show event fires, and no longer count as showing when its hide event
    // does, so the plain names expected at the end check that as well.
    const auto showId = ScreenManager::onScreenShow.AddListener(
        [&](BaseScreen& screen) { events.push_back("show " + screen.gameObject().name() + (screen.IsShowing() ? "" : "?")); });
    const auto hideId = ScreenManager::onScreenHide.AddListener(
        [&](BaseScreen& screen) { events.push_back("hide " + screen.gameObject().name() + (screen.IsShowing() ? "?" : "")); });
    BaseScreen* lobby = manager->Show("Lobby", std::string("data"));
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    // The data is on the screen as soon as Show returns, before its step runs, so it is there for
    // OnShow and the in-transition.
    EXPECT_EQ(std::any_cast<std::string>(lobby->transitionData), "data");
    EXPECT_EQ(lobby->gameObject().name(), "Lobby");
    EXPECT_EQ(lobby->transform().parent(), &manager->transform());
    EXPECT_TRUE(Showing().empty());
    ASSERT_TRUE(RunUntil([&] { return lobby->IsShowing(); }));
    EXPECT_TRUE(lobby->gameObject().activeSelf());
    EXPECT_EQ(Showing(), Strings{"Lobby"});
    EXPECT_EQ(manager->Current(), lobby);
    // The in-transition is started before OnShow is called, and on the way out it is again the
    // transition that comes first.
    EXPECT_EQ(journal, (Strings{"Lobby.in", "Lobby.OnShow"}));
    EXPECT_EQ(ScreenEvents(), Strings{"shown Lobby"});
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());

    lobby->HideScreen();
    Run(0.2);
    EXPECT_TRUE(Showing().empty());
    // No children means that the object is destroyed, not just switched off.
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_EQ(journal, (Strings{"Lobby.in", "Lobby.OnShow", "Lobby.out", "Lobby.OnHide"}));
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Lobby", "hidden Lobby"}));
    EXPECT_EQ(events, (Strings{"show Lobby", "hide Lobby"}));
    // The two events are static and outlive this test. A listener left behind would write into a
    // local list that no longer exists.
    ScreenManager::onScreenShow.RemoveListener(showId);
    ScreenManager::onScreenHide.RemoveListener(hideId);
}

// "Broken" and "Gone" have well-formed paths, so the manager takes their keys; their errors come
// when Show loads the asset. Whatever the reason for a failure, the caller gets null and no step
// is queued.
TEST_F(ScreenManagerTest, UnknownKeysAndClassesGiveTheManagersErrorLinesAndQueueNothing) {
    CreateManager(
        {AddScreen("Lobby"), AddScreen("Broken", "Tests.UnlistedScreen"), "Assets/template/Resources/Screens/Gone.json"});
    const struct {
        const char* what;
        // Wrapping each call as a bool lets shows, hides and queries share one table. The hide has
        // no result to check, so its row returns false itself.
        std::function<bool()> call;  // whether it gave a screen
        const char* error;
    } cases[] = {
        {"unknown key", [&] { return manager->Show("Shop") != nullptr; }, "[ScreenManager] Could Not Find Screen With Key Shop"},
        {"empty key", [&] { return manager->Show("") != nullptr; }, "[ScreenManager] Could Not Find Screen With Key "},
        {"BaseScreen itself", [&] { return manager->Show(ScreenTypeOf<BaseScreen>()) != nullptr; },
         "[ScreenManager] You Can't Get Screen With Type Of BaseScreen"},
        {"a class no screen has", [&] { return manager->Show<UnlistedScreen>() != nullptr; },
         "[ScreenManager] Screen With Type Of UnlistedScreen Could Not Found"},
        {"hide of a class no screen has",
         [&] {
             manager->Hide<UnlistedScreen>();
             return false;
         },
         "[ScreenManager] Screen With Type Of UnlistedScreen Could Not Found"},
        {"showing of BaseScreen", [&] { return manager->IsShowingScreen<BaseScreen>(); },
         "[ScreenManager] You Can't Get Screen With Type Of BaseScreen"},
        {"an asset that is not there", [&] { return manager->Show("Gone") != nullptr; },
         "Failed To Load Asset Gone, Make Sure Asset Is Located At <color=green>Assets/Resources</color>"},
        {"an asset naming a class without a template", [&] { return manager->Show("Broken") != nullptr; },
         "template/Resources/Screens/Broken.json: no template builds the screen class 'Tests.UnlistedScreen'; the "
         "screen cannot be shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two rows expect the same UnlistedScreen line and two the same BaseScreen line. Without
        // clearing, the earlier row's line would satisfy the later one.
        logs.Clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(manager->pendingSteps(), 0u);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.error)) << testing::PrintToString(Errors());
    }
    // Frames are run after the failed calls to show that none of them left an object or a step
    // that turns up later.
    Run(0.5);
    EXPECT_TRUE(Children().empty());
}

TEST_F(ScreenManagerTest, PathsWithoutAFolderOrAnExtensionAreLeftOutWithAnErrorLine) {
    // Four ways to have no usable key or resources path: no folder, no extension, no resources
    // folder, and nothing at all. The good path is added after them, so the manager must go on
    // past the bad ones to reach it.
    const Strings bad = {"Lobby.json", "Assets/template/Resources/Screens/Lobby", "Assets/Screens/Lobby.json", ""};
    Strings paths = bad;
    paths.push_back(AddScreen("Lobby"));
    CreateManager(paths);
    // One error line for each bad path and none for the good one.
    EXPECT_EQ(Errors().size(), bad.size()) << testing::PrintToString(Errors());
    for (const std::string& line : Errors()) EXPECT_NE(line.find("[ScreenManager] The screen path"), std::string::npos) << line;
    EXPECT_NE(manager->Show("Lobby"), nullptr);
    EXPECT_EQ(manager->GetScreenByType(ScreenTypeOf<JournalScreen>()), "Lobby");
}

TEST_F(ScreenManagerTest, ClassLookupsFindTheFirstKeyOfTheClassOrOfAClassDerivedFromIt) {
    // A later loader of one key replaces the earlier one in its place.
    CreateManager({AddScreen("Derived", "Tests.DerivedScreen"), AddScreen("Plain"), AddScreen("Derived", "Tests.DerivedScreen")});
    // DerivedScreen is a JournalScreen and its key comes first in the list, so asking for the base
    // class gives "Derived" and not "Plain". The order of the screen list therefore decides such
    // lookups.
    EXPECT_EQ(manager->GetScreenByType(ScreenTypeOf<JournalScreen>()), "Derived");
    EXPECT_EQ(manager->GetScreenByType(ScreenTypeOf<DerivedScreen>()), "Derived");
    EXPECT_EQ(manager->GetScreenByType(ScreenTypeOf<SimplePopup>()), "SimplePopup");
    DerivedScreen* derived = manager->Show<DerivedScreen>();
    ASSERT_NE(derived, nullptr);
    Run(0.2);
    DerivedScreen* found = nullptr;
    // The query also hands back the showing instance, typed as the class asked for, through the
    // pointer passed in.
    EXPECT_TRUE(manager->IsShowingScreen<DerivedScreen>(&found));
    EXPECT_EQ(found, derived);
    EXPECT_TRUE(manager->IsShowingScreen("Derived"));
    EXPECT_FALSE(manager->IsShowingScreen("Plain"));
    manager->Hide<DerivedScreen>();
    Run(0.2);
    EXPECT_FALSE(manager->IsShowingScreen("Derived"));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(ScreenManagerTest, TheSecondOfTwoShowsInOneFrameWaitsForTheFirstsInTransitionInWholeSeconds) {
    const struct {
        bool waitForOthers;
        double earliest;  // after the first screen shows
        // The lower bound of 0.99 is what proves the wait goes in whole seconds: a check on every
        // frame would let the second screen show after about 0.5 s. The upper bound leaves room
        // for the frames around the check.
        double latest;
    } cases[] = {
        {true, 0.99, 1.2},   // the first takes 0.5 s; the check comes each second of real time
        {false, 0.0, 0.15},  // straight after the first one's step
    };
    // Used by the in-transitions of both rounds, so in the second round the first screen is still
    // in transition when the second one shows.
    inSeconds = 0.5f;
    Strings paths;
    for (int i = 0; i < 2; ++i) {
        paths.push_back(AddScreen("First" + std::to_string(i)));
        // Whether a screen waits is part of its asset, so each round needs a second screen of its
        // own: Second0 waits, Second1 does not.
        paths.push_back(AddScreen("Second" + std::to_string(i), "Tests.JournalScreen",
                                  {{"showAfterBeforeScreensDone", cases[i].waitForOthers}}));
    }
    CreateManager(paths);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].waitForOthers);
        BaseScreen* first = manager->Show("First" + std::to_string(i));
        BaseScreen* second = manager->Show("Second" + std::to_string(i));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(first->gameObject().activeSelf());
        EXPECT_FALSE(second->gameObject().activeSelf());
        ASSERT_TRUE(RunUntil([&] { return first->IsShowing(); }));
        // Taken when the first screen starts to show, which is the start of its in-transition and
        // not its end.
        const double firstShown = Now(engine);
        // The limit is well above the latest time allowed, so a late show is reported by the
        // measured bounds below.
        ASSERT_TRUE(RunUntil([&] { return second->IsShowing(); }, 3.0));
        const double after = Now(engine) - firstShown;
        EXPECT_GE(after, cases[i].earliest);
        EXPECT_LE(after, cases[i].latest);
        EXPECT_EQ(Showing(), (Strings{"First" + std::to_string(i), "Second" + std::to_string(i)}));
        // Clears the stage for the next round, whose list of showing screens is compared whole.
        manager->HideAll();
        ASSERT_TRUE(RunUntil([&] { return Showing().empty(); }, 3.0));
    }
}

TEST_F(ScreenManagerTest, ANewShowReplacesAShowingScreenOfItsKeyButPopupsShowTwice) {
    // A visible out-transition makes the order testable: the new screen must wait until the old
    // one has finished it.
    outSeconds = 0.3f;
    CreateManager({AddScreen("Lobby"), AddScreen("Notice", "Tests.JournalScreen", {{"isPopup", true}})});
    BaseScreen* older = manager->Show("Lobby");
    Run(0.2);
    // The old screen is destroyed while the frames below run, which would leave the raw pointer
    // dangling. The handle turns null instead, so it is the one asked afterwards.
    const engine::Handle<BaseScreen> olderHandle = engine::MakeHandle(*older);
    BaseScreen* newer = manager->Show("Lobby");
    // Show makes the new instance at once and leaves the old one alone, so two children share the
    // name until the step runs.
    EXPECT_EQ(Children(), (Strings{"Lobby", "Lobby"}));
    // When the new one shows, the old one has run its out-transition and is gone.
    ASSERT_TRUE(RunUntil([&] { return newer->IsShowing(); }));
    EXPECT_EQ(olderHandle.get(), nullptr);
    EXPECT_EQ(Children(), Strings{"Lobby"});
    EXPECT_EQ(journal, (Strings{"Lobby.in", "Lobby.OnShow", "Lobby.out", "Lobby.OnHide", "Lobby.in", "Lobby.OnShow"}));

    BaseScreen* notice1 = manager->Show("Notice");
    BaseScreen* notice2 = manager->Show("Notice");
    Run(0.3);
    EXPECT_TRUE(notice1->IsShowing());
    EXPECT_TRUE(notice2->IsShowing());
    EXPECT_EQ(Showing(), (Strings{"Lobby", "Notice", "Notice"}));
    // The current screen is the last one in the showing list, here the second of two equal popups.
    EXPECT_EQ(manager->Current(), notice2);
}

// Hide with an instance goes by identity and not by key. Both screens are called "Notice", so a
// search by name in the second step would take the wrong one.
TEST_F(ScreenManagerTest, HidingAnInstanceHidesThatOneOnlyAndOnlyOnce) {
    outSeconds = 0.2f;
    CreateManager({AddScreen("Notice", "Tests.JournalScreen", {{"isPopup", true}})});
    BaseScreen* first = manager->Show("Notice");
    BaseScreen* second = manager->Show("Notice");
    Run(0.3);
    ASSERT_EQ(Showing().size(), 2u);
    // Leaves only the hides in the journal. The event log is not cleared, so it still starts with
    // the two shows.
    journal.clear();
    // Twice the same instance: the second step finds it no longer showing, although a screen of
    // the same name still is.
    manager->Hide(first);
    // Called before any frame runs, while the instance still exists. Its pointer is not used once
    // the frames below have destroyed it.
    manager->Hide(first);
    Run(1.0);
    EXPECT_EQ(journal, (Strings{"Notice.out", "Notice.OnHide"}));
    // Compared by pointer, since the names of the two popups are equal.
    EXPECT_EQ(manager->showingScreens(), std::vector<BaseScreen*>{second});
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Notice", "shown Notice", "hidden Notice"}));
}

TEST_F(ScreenManagerTest, HidingByKeyFindsTheScreenWhenTheStepRunsSoAQueuedShowIsHidden) {
    CreateManager({AddScreen("Loading"), AddScreen("Lobby")});
    manager->Show("Loading");
    // Queued in the same frame as the show. Had the key been looked up at the call, nothing would
    // have been showing yet and the loading screen would have stayed up.
    manager->Hide("Loading");
    // Nothing of that key shows: the hide step ends without effect.
    manager->Hide("Lobby");
    Run(0.5);
    EXPECT_TRUE(Showing().empty());
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Loading", "hidden Loading"}));
    EXPECT_TRUE(Children().empty());
}

TEST_F(ScreenManagerTest, HideAllDuringAnInTransitionWaitsForItAndHoldsBackTheHidesAfterIt) {
    inSeconds = 1.0f;
    CreateManager({AddScreen("Slow"), AddScreen("Quick", "Tests.JournalScreen", {{"showAfterBeforeScreensDone", false}})});
    BaseScreen* slow = manager->Show("Slow");
    ASSERT_TRUE(RunUntil([&] { return slow->IsShowing(); }));
    // Changed after Slow has started, so Slow keeps its 1.0 s and Quick comes in without a
    // transition.
    inSeconds = 0.0f;
    manager->Show("Quick");
    ASSERT_TRUE(RunUntil([&] { return Showing().size() == 2; }));
    // Guards the premise of the test: if Slow had finished by now, the hides below would have
    // nothing to wait for.
    ASSERT_TRUE(slow->IsTransitioning());
    manager->HideAll();
    // Quick has no transition left to wait for and could go at once. That it is still showing
    // after 0.5 s proves that the steps run one after another, in the order in which the screens
    // were shown.
    Run(0.5);
    // Slow's hide waits for its transition; Quick's waits behind it.
    EXPECT_EQ(Showing(), (Strings{"Slow", "Quick"}));
    ASSERT_TRUE(RunUntil([&] { return Showing().empty(); }, 2.0));
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Slow", "shown Quick", "hidden Slow", "hidden Quick"}));
}

// A single Show gives two events here: the hide of the top screen comes first and the show
// follows, so the two are not showing together.
TEST_F(ScreenManagerTest, AScreenWithHideCurrentHidesTheTopScreenBeforeItShows) {
    CreateManager({AddScreen("Lobby"), AddScreen("Win", "Tests.JournalScreen", {{"hideCurrent", true}})});
    manager->Show("Lobby");
    Run(0.2);
    manager->Show("Win");
    Run(0.2);
    EXPECT_EQ(Showing(), Strings{"Win"});
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Lobby", "hidden Lobby", "shown Win"}));
}

// An exception from one screen must not stop the queue. If the manager stayed marked as running a
// step, no later show or hide would start.
TEST_F(ScreenManagerTest, AStepWhoseScreenFailsIsLoggedAndTheQueueGoesOn) {
    CreateManager({AddScreen("Broken"), AddScreen("Lobby")});
    auto* broken = dynamic_cast<JournalScreen*>(manager->Show("Broken"));
    ASSERT_NE(broken, nullptr);
    // Can be set after Show because Show only creates the screen; the call that throws comes
    // later, from the step.
    broken->throwOnShow = true;
    manager->Show("Lobby");
    Run(0.5);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Exception, "a screen that cannot show"));
    // The failing screen still counts as showing: the exception does not take it off the list, so
    // it has to be hidden like any other.
    EXPECT_EQ(Showing(), (Strings{"Broken", "Lobby"}));
    EXPECT_FALSE(manager->isRunningStep());
    EXPECT_EQ(manager->pendingSteps(), 0u);
}

TEST_F(ScreenManagerTest, ShowingScreensAreSortedBySortingOrderFromBackToFront) {
    const struct {
        std::vector<int> orders;  // of screens S0, S1, ... shown in that order
        Strings front;            // sibling order, back to front
    } cases[] = {
        {{5, 1, 3}, {"S1", "S2", "S0"}},
        {{0, 0, 0}, {"S0", "S1", "S2"}},  // equal orders keep the order they were shown in
        {{2, 2, 1}, {"S2", "S0", "S1"}},
        {{-1, 4}, {"S0", "S1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.orders));
        // One manager serves all rows. The screens of the row before are hidden first, and the
        // frames let them be destroyed, as the children are compared whole.
        if (manager != nullptr) {
            manager->HideAll();
            Run(0.5);
        }
        if (manager == nullptr) {
            Strings paths;
            for (int i = 0; i < 3; ++i) paths.push_back(AddScreen("S" + std::to_string(i)));
            CreateManager(paths);
        }
        // Shows as many screens as the row has orders, so the last row uses S0 and S1 and leaves
        // S2 out.
        for (std::size_t i = 0; i < c.orders.size(); ++i) {
            BaseScreen* screen = manager->Show(std::string("S").append(std::to_string(i)));
            // Set while the screen is still inactive and queued; the order counts once it shows.
            // With orders 5, 1 and 3, the siblings end as S1 (1), S2 (3), S0 (5).
            screen->SetSortingOrder(c.orders[i]);
        }
        Run(0.5);
        EXPECT_EQ(Children(), c.front);
        // The last sibling is the front one, and that is the screen the manager reports as
        // current.
        EXPECT_EQ(manager->Current()->gameObject().name(), c.front.back());
    }
    // A new order re-sorts at once.
    manager->GetScreenByName("S0")->SetSortingOrder(10);
    EXPECT_EQ(Children(), (Strings{"S1", "S0"}));
}

TEST_F(ScreenManagerTest, AScreenThatTakesInputOnlyOnTopGivesItUpWhileAnotherShowsAboveIt) {
    // The member name is spelled this way in the asset, and the spelling has to match. Notice does
    // not set it, so the rule depends on the screen below and not on the one that covers it.
    CreateManager({AddScreen("Lobby", "Tests.JournalScreen", {{"getControlOfRaycastChatching", true}}), AddScreen("Notice")});
    BaseScreen* lobby = manager->Show("Lobby");
    Run(0.2);
    ASSERT_NE(lobby->canvasGroup(), nullptr);
    EXPECT_TRUE(lobby->canvasGroup()->blocksRaycasts());
    BaseScreen* notice = manager->Show("Notice");
    Run(0.2);
    EXPECT_FALSE(lobby->canvasGroup()->blocksRaycasts());
    notice->HideScreen();
    Run(0.2);
    // Input comes back by itself once the covering screen is gone; nothing is called on the lobby
    // for it.
    EXPECT_TRUE(lobby->canvasGroup()->blocksRaycasts());
}

TEST_F(ScreenManagerTest, TheFirstManagerServesADuplicateGoesWithItsDefaultScreenAndPlacedScreensAreRemoved) {
    const std::string lobby = AddScreen("Lobby");
    ScreenManager& first = CreateManager({lobby}, "Lobby");
    EXPECT_EQ(ScreenManager::Instance.get(), &first);
    EXPECT_EQ(first.Canvas(), first.gameObject().GetComponent<engine::Canvas>());

    // A duplicate with a screen placed below it by hand.
    engine::GameObject& root = engine.CreateGameObject("Duplicate");
    root.AddComponent<engine::Canvas>();
    engine::GameObject& placed = engine.CreateGameObject("Placed", &root.transform());
    // Placed before the manager is added, because the manager clears screens found below it as it
    // starts, and it starts within AddComponent.
    placed.AddComponent<JournalScreen>();
    ScreenManager::Settings settings;
    settings.allScreens.emplace_back(lobby);
    settings.defaultScreen = "Lobby";
    ScreenManager& duplicate = root.AddComponent<ScreenManager>(std::move(settings));
    // No frame has run since the duplicate was added, so this and the next two checks see its
    // state straight after its own start. Instance must not have moved to it, even for a moment.
    EXPECT_EQ(ScreenManager::Instance.get(), &first);
    // Destruction is only pending here, so the placed object still counts as a child in the next
    // check.
    EXPECT_TRUE(placed.IsDestroyPending());
    EXPECT_EQ(duplicate.transform().childCount(), 2u);  // the placed one, going, and its default screen
    Run(0.3);
    EXPECT_EQ(engine.Find("Duplicate"), nullptr);
    // One "Lobby", not two: the duplicate's default screen went with the duplicate.
    EXPECT_EQ(Showing(), Strings{"Lobby"});

    // Destroying the serving manager clears Instance, which leaves the place free for a later one.
    engine.Destroy(first.gameObject());
    Run(0.1);
    EXPECT_EQ(ScreenManager::Instance.get(), nullptr);
}

// Show has to work on a manager whose creation hooks are still to come, so the call itself must
// start it. Otherwise it would not know its screens yet and the key would not be found.
TEST_F(ScreenManagerTest, AManagerAskedToShowInTheSceneBuilderThatMadeItStartsFirst) {
    const std::string lobby = AddScreen("Lobby");
    // The builder captures by reference, so the path and the manager pointer must outlive the
    // scene load.
    engine.RegisterScene("Shell", [&](engine::Engine& world) {
        ScreenManager::Settings settings;
        settings.allScreens.emplace_back(lobby);
        settings.allScreens.emplace_back(std::string(SimplePopup::kAssetPath));
        manager = &ScreenManager::Create(world, std::move(settings));
        // The builder's creation hooks have not run yet.
        manager->Show("Lobby");
        ShowPopupMessage(*manager, "Hello");
    });
    engine.LoadSceneNow("Shell");
    EXPECT_EQ(ScreenManager::Instance.get(), manager);
    Run(1.0);
    EXPECT_EQ(Showing(), (Strings{"Lobby", "SimplePopup"}));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(ScreenManagerTest, ReloadingTheSceneGivesItsNewManagerTheInstanceAndItsDefaultScreen) {
    const std::string lobby = AddScreen("Lobby");
    // Counts the builder's runs: a reload that did not build the scene again would leave it at 1.
    int built = 0;
    engine.RegisterScene("Level", [&](engine::Engine& world) {
        ScreenManager::Settings settings;
        settings.allScreens.emplace_back(lobby);
        settings.defaultScreen = "Lobby";
        manager = &ScreenManager::Create(world, std::move(settings));
        ++built;
    });
    engine.LoadSceneNow("Level");
    Run(0.3);
    EXPECT_EQ(Showing(), Strings{"Lobby"});
    engine.LoadScene("Level");
    Run(0.3);
    EXPECT_EQ(built, 2);
    EXPECT_NE(ScreenManager::Instance.get(), nullptr);
    // The builder has overwritten the pointer, so this compares Instance with the second manager;
    // the first one went with its scene.
    EXPECT_EQ(ScreenManager::Instance.get(), manager);
    EXPECT_EQ(Showing(), Strings{"Lobby"});
    // There is no "hidden Lobby" between the two shows: the first lobby is destroyed with its
    // scene and does not go through a hide step.
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Lobby", "shown Lobby"}));
}

// The queue of a kept manager must not depend on anything owned by the scene it was made in. The
// test therefore loads the next scene while a step is halfway through its wait.
TEST_F(ScreenManagerTest, AManagerKeptAcrossLoadsGoesOnRuningItsQueueInTheNextScene) {
    engine.RegisterScene("One", [](engine::Engine& e) { e.CreateGameObject("Floor"); });
    engine.RegisterScene("Two", [](engine::Engine& e) { e.CreateGameObject("Floor"); });
    engine.LoadSceneNow("One");
    // The shared runner belongs to scene One.
    Tasks::Task unrelated(engine, engine::Routine{});
    inSeconds = 0.5f;
    ScreenManager::Settings settings;
    settings.allScreens = {ObjectResourcesLoader<BaseScreen>(AddScreen("First")),
                           ObjectResourcesLoader<BaseScreen>(AddScreen("Second"))};
    settings.keepAcrossLoads = true;
    manager = &ScreenManager::Create(engine, std::move(settings));
    BaseScreen* first = manager->Show("First");
    BaseScreen* second = manager->Show("Second");
    ASSERT_TRUE(RunUntil([&] { return first->IsShowing(); }));
    Run(0.1);
    // Without a step in progress at this point, the load below would prove nothing about a running
    // queue.
    ASSERT_TRUE(manager->isRunningStep());  // Second's step waits for First's transition
    engine.LoadScene("Two");
    Run(0.1);
    // The shared runner went with its scene, so what finishes Second's step below cannot be that
    // runner.
    EXPECT_EQ(Tasks::TaskManager::singleton.get(), nullptr);
    ASSERT_EQ(ScreenManager::Instance.get(), manager);
    ASSERT_TRUE(RunUntil([&] { return second->IsShowing(); }, 3.0));
    // First was made in the old scene. Hiding it here shows that the manager's screens came along
    // and that new steps still run.
    manager->Hide("First");
    ASSERT_TRUE(RunUntil([&] { return Showing() == Strings{"Second"}; }, 3.0));
}

}  // namespace
}  // namespace ScreenMgr::Tests
