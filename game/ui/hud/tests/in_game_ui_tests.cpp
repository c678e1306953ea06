// The HUD through its own buttons and the bus: the gold counter, the menu buttons and their gates,
// the action buttons, "HideUI", what every show resets, and the tag's placement with the main
// camera (found again after a scene reload).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/hud/tests/hud_test_world.h"
#include "game/ui/master_ui.h"

namespace Game01::Scripts::UI::InGame::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mechanic::Interact::InteractUIType;
using Tool::ObserverKey;
using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- gold

struct GoldChange {
    // Passed to Run before the change is made. The 0.0 that opens each list puts the first change
    // right after the show; a later 0.0 adds no wait after the change before it.
    double afterSeconds;  // since the previous change
    // The sign picks the profile call: zero or more goes to AddGold, less than zero goes to
    // SubtractGold with the sign turned round.
    std::int64_t delta;   // added (positive) or spent (negative)
};

struct GoldCase {
    const char* name;
    std::int64_t start;
    std::vector<GoldChange> changes;
    // The formatted label, not the amount. From a thousand up it is shortened, so 2845 gold is
    // expected as "$2.8K" and 3500 as "$3.5K".
    std::string shownAtEnd;
    friend std::ostream& operator<<(std::ostream& os, const GoldCase& c) { return os << c.name; }
};

class GoldCounter : public HudWorld, public ::testing::WithParamInterface<GoldCase> {};

// Plays a list of gold changes against a shown HUD, waits out the count, then compares three
// things with the profile: the label, the number on display and the number being counted towards.
TEST_P(GoldCounter, TheDisplayEndsOnTheLatestGold) {
    const GoldCase& c = GetParam();
    // The starting gold must be in the save data before the show, because the show is what reads
    // it; each change afterwards reaches the HUD through the profile's own calls.
    Profile().saveData.playerData.gold = c.start;
    InGameUI& hud = ShowHud();
    for (const GoldChange& change : c.changes) {
        Run(change.afterSeconds);
        // A refused spend would leave the gold unchanged and make the expected label meaningless,
        // so it ends the case at once. Each spend in the table is covered: 1500 - 1000 leaves 500,
        // and the following 400 still leaves 100.
        if (change.delta >= 0)
            Profile().AddGold(change.delta);
        else
            ASSERT_TRUE(Profile().SubtractGold(-change.delta));
    }
    // The 0.05 s on top is three frames of 1/60 s, so rounding in the frame times can't leave the
    // last count just short of its end.
    Run(InGameUI::kGoldCountSeconds + 0.05);
    EXPECT_EQ(GoldText(), c.shownAtEnd);
    EXPECT_EQ(hud.currentGold(), Profile().GetGold());
    EXPECT_EQ(hud.goldTarget(), Profile().GetGold());
}

// The waits choose what the second change meets. After 0.1 s the first count is still running, so
// 1500 - 1000 + 3000 must end on 3500 and not on the abandoned 500. After 1.0 s the count is long
// over, so 100 + 50 - 150 starts a new one from 150 down to 0.
INSTANTIATE_TEST_SUITE_P(
    Hud, GoldCounter,
    ::testing::Values(GoldCase{"APurchaseCountsDown", 1500, {{0.0, -1000}}, "$500"},
                      GoldCase{"IncomeCountsUp", 500, {{0.0, 2345}}, "$2.8K"},
                      GoldCase{"TwoQuickChangesEndOnTheSecond", 1500, {{0.0, -1000}, {0.1, 3000}}, "$3.5K"},
                      GoldCase{"TwoChangesInOneFrameEndOnTheSecond", 1500, {{0.0, -1000}, {0.0, -400}}, "$100"},
                      GoldCase{"ALateChangeOfAFinishedCount", 100, {{0.0, 50}, {1.0, -150}}, "$0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HudWorld, TheGoldCountsOverThreeTenthsOfASecondThroughValuesInBetween) {
    Profile().saveData.playerData.gold = 1500;
    InGameUI& hud = ShowHud();
    EXPECT_EQ(GoldText(), "$1.5K") << "the show writes the gold at once";
    ASSERT_TRUE(Profile().SubtractGold(1000));
    // The target moves with the profile's change itself, before a frame has run; the displayed
    // number then follows it frame by frame.
    EXPECT_EQ(hud.goldTarget(), 500);

    std::vector<std::int64_t> shown;
    // Seventeen frames is the most that stays below the count's 0.3 s: 17 / 60 is 0.283, while an
    // eighteenth frame would reach 0.3.
    for (int frame = 0; frame < 17; ++frame) {  // 0.283 s
        Frame();
        shown.push_back(hud.currentGold());
    }
    // Strict bounds on both sides: the first frame must have left 1500 without jumping straight to
    // 500.
    EXPECT_GT(shown.front(), 500);
    EXPECT_LT(shown.front(), 1500);
    EXPECT_GT(shown.back(), 500) << "not there before 0.3 s";
    // Equal neighbours are accepted and a rise is not, so the check holds whatever easing the
    // count uses as long as it never turns back.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
    // Three more frames bring the total to about 0.333 s, past the end of the count.
    Run(0.05);
    EXPECT_EQ(hud.currentGold(), 500);
    EXPECT_EQ(GoldText(), "$500");
}

TEST_F(HudWorld, WhileHiddenTheDisplayIgnoresTheGoldAndTheNextShowReadsItAfresh) {
    Profile().saveData.playerData.gold = 1000;
    InGameUI& hud = ShowHud();
    // From here the HUD is hidden, so the 500 gold added next has to go unnoticed by both the
    // label and the target.
    ShowAnotherMainScreen();
    Profile().AddGold(500);
    Run(0.5);
    // Half a second is longer than a whole count. Had the hidden HUD reacted, the label would read
    // "$1.5K" by now.
    EXPECT_EQ(GoldText(), "$1K");
    EXPECT_EQ(hud.goldTarget(), 1000);

    // No frame is needed for the new amount beyond the one ShowHud runs: the show writes 1500
    // directly and doesn't count up from 1000.
    ShowHud();
    EXPECT_EQ(GoldText(), "$1.5K");
    EXPECT_EQ(hud.currentGold(), 1500);
}

TEST_F(HudWorld, AShownHudHoldsOneSubscriptionPerTopicAndAHiddenOneNone) {
    // Publishing first drops handlers that earlier tests' HUDs left behind.
    Observer::Instance().Notify(ObserverKey::GoldKey);
    Observer::Instance().Notify(ObserverKey::HideUI);
    // The bus is one instance shared by the whole test process, so the checks compare with a
    // baseline taken before this HUD is shown and don't expect absolute numbers.
    const std::size_t goldBefore = Observer::Instance().CountObservers(ObserverKey::GoldKey);
    const std::size_t hideBefore = Observer::Instance().CountObservers(ObserverKey::HideUI);

    InGameUI& hud = ShowHud();
    // The HUD is shown three times, twice through ShowHud and once by transit, with no hide in
    // between. A show that subscribed without regard to an earlier one would leave the baseline
    // plus three.
    ShowHud();
    MasterUI::Global->ShowTransit<InGameUI>();
    Run(1.0);
    EXPECT_EQ(Observer::Instance().CountObservers(ObserverKey::GoldKey), goldBefore + 1);
    EXPECT_EQ(Observer::Instance().CountObservers(ObserverKey::HideUI), hideBefore + 1);

    // Hiding has to give back exactly what the shows took, which returns both topics to their
    // baselines.
    hud.HideScreen();
    EXPECT_EQ(Observer::Instance().CountObservers(ObserverKey::GoldKey), goldBefore);
    EXPECT_EQ(Observer::Instance().CountObservers(ObserverKey::HideUI), hideBefore);
}

TEST_F(HudWorld, WithoutAProfileTheGoldShowsAsZeroWithAnErrorLine) {
    // Profile() dereferences a plain pointer kept by the fixture, so it must not be called after
    // this object is destroyed. The frame that follows lets the destruction finish before the HUD
    // looks for a profile.
    engine.Destroy(Profile().gameObject());
    Frame();
    ShowHud();
    EXPECT_EQ(GoldText(), "$0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InGameUI: there is no profile"));
}

// ---------------------------------------------------------------- menu buttons and their gates

struct MenuCase {
    const char* name;
    std::string_view button;
    // Rebirths already taken. The fixture's table has two steps, so 0 and 1 leave a step to offer,
    // and 2 or more leave none.
    std::int32_t rebirths;
    // The three lists are compared whole and in order; an empty one means that nothing of that
    // sort may happen.
    Strings screens;
    Strings analytics;
    Strings toasts;
    friend std::ostream& operator<<(std::ostream& os, const MenuCase& c) { return os << c.name; }
};

class MenuButtons : public HudWorld, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtons, EachOpensItsScreenBehindItsGate) {
    const MenuCase& c = GetParam();
    Profile().saveData.rebirth = c.rebirths;
    ShowHud();
    // Showing the HUD records a screen event of its own. Clearing after the show leaves just what
    // the click causes.
    ClearObservations();
    EXPECT_TRUE(driver.ClickPath(PathOf(c.button)));
    Run(0.2);  // the game's buttons raise their click 0.1 s later
    EXPECT_EQ(ScreenEvents(), c.screens);
    EXPECT_EQ(Analytics(), c.analytics);
    EXPECT_EQ(Toasts(), c.toasts);
}

// The last three cases walk the rebirth gate across its edge: 1 of 2 steps opens the offer, while
// 2 and 7 open no screen and give a toast. The value 7 checks that a count beyond the table is
// treated like a finished one.
INSTANTIATE_TEST_SUITE_P(
    Hud, MenuButtons,
    ::testing::Values(
        MenuCase{"Shop", HudPaths::kShopButton, 0, {"shown ShopUI"}, {}, {}},
        MenuCase{"Collection", HudPaths::kCollectionButton, 0, {"shown CollectionUI"}, {}, {}},
        MenuCase{"Setting", HudPaths::kSettingButton, 0, {"shown SettingUI"}, {}, {}},
        MenuCase{"LockOfferSendsItsEventFirst", HudPaths::kOfferButton, 0, {"shown LockOfferUI"},
                 {"reward_lockbase_open_lobby"}, {}},
        MenuCase{"RebirthWithStepsLeft", HudPaths::kRebirthButton, 1, {"shown RebirthOfferUI"}, {}, {}},
        MenuCase{"RebirthWithEveryStepTaken", HudPaths::kRebirthButton, 2, {}, {}, {"You cant't no longer rebirth!"}},
        MenuCase{"RebirthPastTheTable", HudPaths::kRebirthButton, 7, {}, {}, {"You cant't no longer rebirth!"}}),
    [](const auto& test) { return std::string(test.param.name); });

// One rebirth is chosen because the two tables disagree on it: the profile's two steps would leave
// one to offer, the given table's single step is used up. The toast therefore shows which table
// was asked.
TEST_F(HudWorld, TheRebirthGateUsesAGivenTableBeforeTheProfileCatalogue) {
    InGameUI& hud = ShowHud();
    auto table = std::make_shared<Scriptable::RebirthSO>();
    table->listRebirthData.resize(1);
    hud.rebirthSo = table;
    Profile().saveData.rebirth = 1;
    ClearObservations();
    // Called directly and not through the button, so there is no click delay to wait for.
    hud.OpenRebirthOffer();
    EXPECT_THAT(ScreenEvents(), IsEmpty());
    EXPECT_THAT(Toasts(), ElementsAre("You cant't no longer rebirth!"));
}

TEST_F(HudWorld, TheCheatButtonIsHiddenOnEveryShowAndOpenCheatStillOpensThePanel) {
    InGameUI& hud = ShowHud();
    EXPECT_FALSE(PartActive(HudPaths::kCheatButton));
    // Switched on by hand so that the second show has something to undo.
    hud.cheatBtn->SetActive(true);
    ShowHud();
    EXPECT_FALSE(PartActive(HudPaths::kCheatButton));

    ClearObservations();
    // The button is inactive at this point, so the panel opens through the method without
    // depending on the button being visible.
    hud.OpenCheat();
    EXPECT_THAT(ScreenEvents(), ElementsAre("shown CheatUI"));
}

TEST_F(HudWorld, ReloadingTheSceneShowsTheHudAgainAndTakesTheNewCamera) {
    // Every load of the scene runs this function and so makes a new tagged camera, which is what
    // lets the test tell a camera found after the reload from the earlier one.
    engine.RegisterScene("Game", [](engine::Engine& e) {
        engine::GameObject& eye = e.CreateGameObject("Main Camera");
        eye.SetTag(engine::kMainCameraTag);
        eye.AddComponent<engine::Camera>();
    });
    engine.LoadSceneNow("Game");
    InGameUI& hud = ShowHud();
    engine::Camera* before = hud.mainCamera();
    ASSERT_NE(before, nullptr);
    // The id is copied now because the camera doesn't outlive the reload. An id also tells more
    // than a pointer, since a new object may be given the address of a destroyed one.
    const std::uint64_t beforeId = before->instanceId();

    ClearObservations();
    hud.ReloadCurrentScene();
    Run(1.0);
    EXPECT_THAT(ScreenEvents(), ElementsAre("shown InGameUI"));
    ASSERT_NE(hud.mainCamera(), nullptr);
    EXPECT_NE(hud.mainCamera()->instanceId(), beforeId);
    EXPECT_EQ(engine.activeScene().name(), "Game");
}

// ---------------------------------------------------------------- action buttons

struct ActionCase {
    const char* name;
    std::string_view button;
    // A pointer to the InGameUI method that returns the notice, so that one test body serves
    // interact, jump and attack.
    Player::HudAction& (InGameUI::*notice)();
    friend std::ostream& operator<<(std::ostream& os, const ActionCase& c) { return os << c.name; }
};

class ActionButtons : public HudWorld, public ::testing::WithParamInterface<ActionCase> {
protected:
    // The interact button is inactive until a prompt is shown. Without this one, clicks on it
    // would reach nothing and its cases would prove nothing.
    void SetUp() override {
        ShowHud();
        Hud().PromptInteract("Press [E] to Buy", {0, 0, 0}, InteractUIType::Buy);  // shows the interact button
        Frame();
    }
    Player::HudAction& Notice() { return (Hud().*GetParam().notice)(); }
};

TEST_P(ActionButtons, APressRaisesItsNoticeOnlyWhileSomeoneListens) {
    const ActionCase& c = GetParam();
    EXPECT_TRUE(driver.ClickPath(PathOf(c.button))) << "nobody listens yet: nothing happens";

    engine::GameObject& listener = engine.CreateGameObject("Listener");
    int raised = 0;
    // The listener object is the handler's owner, and the id is the other way to end the
    // subscription; the test goes through both.
    const auto id = Notice().Add(listener, [&raised] { ++raised; });
    driver.ClickPath(PathOf(c.button));
    // No frame runs between the click and this check, unlike the menu buttons, which need their
    // delay.
    EXPECT_EQ(raised, 1) << "raised on the press itself";

    ASSERT_TRUE(Notice().Remove(id));
    driver.ClickPath(PathOf(c.button));
    EXPECT_EQ(raised, 1);

    // The id is not kept, because here destroying the owner has to end the subscription by itself.
    Notice().Add(listener, [&raised] { ++raised; });
    engine.Destroy(listener);
    Frame();
    driver.ClickPath(PathOf(c.button));
    EXPECT_EQ(raised, 1) << "a listener whose object is gone is never called";
}

// Clicks the two other buttons while a listener waits on this one's notice, which would catch two
// buttons wired to the same notice.
TEST_P(ActionButtons, TheOtherButtonsDoNotRaiseThisNotice) {
    const ActionCase& c = GetParam();
    engine::GameObject& listener = engine.CreateGameObject("Listener");
    int raised = 0;
    Notice().Add(listener, [&raised] { ++raised; });
    for (std::string_view other : {HudPaths::kInteractButton, HudPaths::kJumpButton, HudPaths::kAttackButton})
        if (other != c.button) driver.ClickPath(PathOf(other));
    EXPECT_EQ(raised, 0);
}

INSTANTIATE_TEST_SUITE_P(Hud, ActionButtons,
                         ::testing::Values(ActionCase{"Interact", HudPaths::kInteractButton, &InGameUI::onInteract},
                                           ActionCase{"Jump", HudPaths::kJumpButton, &InGameUI::onJump},
                                           ActionCase{"Attack", HudPaths::kAttackButton, &InGameUI::onAttack}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- "HideUI"

struct HideCase {
    int notices;
    bool partsShown;
    float controlsAlpha;
    friend std::ostream& operator<<(std::ostream& os, const HideCase& c) { return os << c.notices << " notices"; }
};

class HideUINotices : public HudWorld, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideUINotices, EachNoticeTogglesTheListedPartsAndTheControlsAlpha) {
    const HideCase& c = GetParam();
    InGameUI& hud = ShowHud();
    // The notices are sent with no frame between them or before the checks, so each toggle has to
    // take effect inside Notify.
    for (int i = 0; i < c.notices; ++i) Observer::Instance().Notify(ObserverKey::HideUI);
    EXPECT_EQ(PartActive(HudPaths::kGoldPanel), c.partsShown);
    EXPECT_EQ(PartActive(HudPaths::kMenuButtons), c.partsShown);
    EXPECT_FLOAT_EQ(hud.mobileGroup->alpha(), c.controlsAlpha);
    // An odd number of notices leaves the parts hidden: 3 % 2 is 1, so three notices end like one.
    EXPECT_EQ(hud.isHideUI(), c.notices % 2 == 1);
    // The controls are hidden through their group's alpha alone. Deactivating the layout would
    // also stop them from taking touches.
    EXPECT_TRUE(PartActive(HudPaths::kMobileLayout)) << "the controls stay active";
}

INSTANTIATE_TEST_SUITE_P(Hud, HideUINotices,
                         ::testing::Values(HideCase{0, true, 1.0f}, HideCase{1, false, 0.0f}, HideCase{2, true, 1.0f},
                                           HideCase{3, false, 0.0f}));

TEST_F(HudWorld, TransparentControlsStillTakeTouchesAndAShowKeepsTheToggle) {
    InGameUI& hud = ShowHud();
    Observer::Instance().Notify(ObserverKey::HideUI);
    engine::GameObject& listener = engine.CreateGameObject("Listener");
    int jumps = 0;
    hud.onJump().Add(listener, [&jumps] { ++jumps; });
    // The controls' alpha is 0 here, yet the click must still land on the jump button.
    driver.ClickPath(PathOf(HudPaths::kJumpButton));
    EXPECT_EQ(jumps, 1);

    ShowAnotherMainScreen();
    // This notice tells a deaf hidden HUD from a listening one. The toggle is already on; had the
    // HUD heard this, it would be off again and the gold panel would come back with the next show.
    Observer::Instance().Notify(ObserverKey::HideUI);  // not heard while hidden
    ShowHud();
    EXPECT_TRUE(hud.isHideUI());
    EXPECT_FALSE(PartActive(HudPaths::kGoldPanel));
    Observer::Instance().Notify(ObserverKey::HideUI);
    EXPECT_TRUE(PartActive(HudPaths::kGoldPanel));
    EXPECT_FLOAT_EQ(hud.mobileGroup->alpha(), 1.0f);
}

// ---------------------------------------------------------------- a scene without the economy

TEST_F(HudWorld, WithoutTheEconomyOnlyTheControlsAndTheSettingsStayAndTheNextShowBringsAllBack) {
    InGameUI& hud = ShowHud();
    const auto place = [&](std::string_view part) {
        return engine.Find(PathOf(part))->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    // The shop button's place is taken as the top row before the economy goes, to compare the
    // settings button with it afterwards.
    const engine::Vector2 top = place(HudPaths::kShopButton);
    hud.ShowEconomy(false);
    Frame();
    for (std::string_view gone : {HudPaths::kGoldPanel, HudPaths::kShopButton, HudPaths::kCollectionButton,
                                  HudPaths::kOfferButton, HudPaths::kRebirthButton, HudPaths::kAttackButton})
        EXPECT_FALSE(PartActive(gone)) << gone;
    // The grab button belongs to the scene without the economy: it is active here, and inactive
    // again after the next show, when the attack button is back.
    for (std::string_view kept : {HudPaths::kSettingButton, HudPaths::kMoveStick, HudPaths::kJumpButton, HudPaths::kGrabButton})
        EXPECT_TRUE(PartActive(kept)) << kept;
    EXPECT_EQ(place(HudPaths::kSettingButton).y, top.y) << "the settings close up to the top";

    // "HideUI" twice brings the toggled parts back, but not the economy's.
    Observer::Instance().Notify(ObserverKey::HideUI);
    // The second notice would restore the gold panel if the toggle alone decided. A part tied to
    // the economy needs both the toggle off and the economy shown.
    Observer::Instance().Notify(ObserverKey::HideUI);
    EXPECT_FALSE(PartActive(HudPaths::kGoldPanel));
    EXPECT_TRUE(PartActive(HudPaths::kSettingButton));

    ShowHud();
    EXPECT_TRUE(hud.economyShown());
    for (std::string_view back : {HudPaths::kGoldPanel, HudPaths::kShopButton, HudPaths::kRebirthButton,
                                  HudPaths::kAttackButton, HudPaths::kSettingButton})
        EXPECT_TRUE(PartActive(back)) << back;
    EXPECT_FALSE(PartActive(HudPaths::kGrabButton));
    // Anchored y falls going down the menu, so a smaller y than the shop's means a lower row.
    EXPECT_LT(place(HudPaths::kSettingButton).y, top.y) << "back in its own row";
}

// ---------------------------------------------------------------- every show

TEST_F(HudWorld, EveryShowHidesTheTagAndShowsTheControls) {
    InGameUI& hud = ShowHud();
    // The prompt and the switched-off controls put both parts in the wrong state, so the checks
    // can't pass merely because nothing had changed since the first show.
    hud.PromptInteract("Press [E] to Sell", {0, 0, 0}, InteractUIType::Sell);
    hud.mobileLayout->SetActive(false);
    ShowHud();
    EXPECT_FALSE(PartActive(HudPaths::kTag));
    EXPECT_TRUE(PartActive(HudPaths::kMobileLayout));
}

// ---------------------------------------------------------------- the tag's place

engine::Vector2 TagPoint(const InGameUI& hud) {
    return hud.tagInteractUI->gameObject().GetComponent<engine::RectTransform>()->screenPosition();
}

// Works out the expected place separately from the HUD: one unit is added in the world before
// projecting, so the gap on screen shrinks with distance. The depth in z is dropped.
engine::Vector2 Projected(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 point = camera.WorldToScreenPoint(world + engine::Vector3::Up());
    return {point.x, point.y};
}

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(HudWorld, APromptPutsTheTagOneUnitAboveThePointAndShowsItWithTheInteractButton) {
    InGameUI& hud = ShowHud();
    EXPECT_FALSE(PartActive(HudPaths::kInteractButton));
    // With the fixture's camera at (0, 1, -10) looking along +z, the raised point (2, 1, 5) lies
    // at eye height, 15 units ahead and 2 to the side, well inside the view.
    const engine::Vector3 figure{2.0f, 0.0f, 5.0f};
    hud.PromptInteract("Press [E] to Buy", figure, InteractUIType::Buy);
    EXPECT_TRUE(PartActive(HudPaths::kTag));
    EXPECT_TRUE(PartActive(HudPaths::kInteractButton));
    ExpectNear(TagPoint(hud), Projected(*camera, figure));
    EXPECT_EQ(hud.tagInteractUI->showTxt->text(), "Press [E] to Buy");

    hud.CloseInteractUI();
    EXPECT_FALSE(PartActive(HudPaths::kTag));
    EXPECT_FALSE(PartActive(HudPaths::kInteractButton));
}

TEST_F(HudWorld, TheTagFindsTheMainCameraAgainWhenTheOneTakenAtTheShowIsGone) {
    InGameUI& hud = ShowHud();
    hud.PromptInteract("Press [E] to Buy", {0, 0, 5}, InteractUIType::Buy);
    const engine::Vector2 before = TagPoint(hud);

    // What a reload does under a HUD that is not shown again: the camera is replaced.
    engine.Destroy(camera->gameObject());
    engine::GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag(engine::kMainCameraTag);
    // Placed away from the first camera, so a projection through the old view would put the tag
    // elsewhere.
    eye.transform().SetPosition({4.0f, 3.0f, -12.0f});
    engine::Camera& replacement = eye.AddComponent<engine::Camera>();
    Frame();

    const engine::Vector3 figure{-3.0f, 0.0f, 6.0f};
    hud.PromptInteract("Press [E] to Steal", figure, InteractUIType::Steal);
    // The HUD has not been shown again since the camera was replaced, so the prompt itself must
    // have found the new one.
    EXPECT_EQ(hud.mainCamera(), &replacement);
    ExpectNear(TagPoint(hud), Projected(replacement, figure));
    EXPECT_NE(TagPoint(hud).x, before.x);
}

TEST_F(HudWorld, WithoutAnyCameraThePromptStillShowsAndWarnsOnce) {
    InGameUI& hud = ShowHud();
    engine.Destroy(camera->gameObject());
    Frame();
    // Drops the lines logged so far, so the count below covers just the three prompts.
    log.Clear();
    for (int i = 0; i < 3; ++i) {
        hud.PromptInteract("Press [E] to Buy", {0, 0, 5}, InteractUIType::Buy);
        Frame();
    }
    EXPECT_TRUE(PartActive(HudPaths::kTag));
    EXPECT_EQ(hud.tagInteractUI->showTxt->text(), "Press [E] to Buy");
    // The count takes in warnings from every source, so a second one from anywhere during the
    // three frames would fail it too.
    EXPECT_EQ(log.TextsAt(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace Game01::Scripts::UI::InGame::Tests
