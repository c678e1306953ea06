/*
 * Checks which event names the tracking facade sends, and to which service. Each test works on the
 * scripted world of the ServicesTest fixture, creates the services it needs, calls the facade and
 * compares the names that reached the analytics and attribution SDKs. Two tables drive most of the
 * checks: one for the plain game events, which go to analytics alone, and one for the play-time
 * milestones, whose two ranges overlap. The remaining tests cover the timeline, services that are
 * absent and the single shared facade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/app/tracking/game_tracking.h"
#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/mmp_service.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using Game01::Scripts::Manager::GameTracking;
using MainGame::Services::ServiceTemplateNames;
using services_test::ServicesTest;

using Names = std::vector<std::string>;

// Creates no service on its own, so a test can call the facade before either exists or with only
// one of them.
class GameTrackingTest : public ServicesTest {
protected:
    // Both services up, tracking on.
    void StartServices() {
        world->Create(ServiceTemplateNames::Firebase);
        world->Create(ServiceTemplateNames::MMP);
        // Gives both services a second of frames to finish starting before the test sends
        // anything.
        world->RunMillis(1000);
    }
    Names Analytics() const { return world->AnalyticsNames(); }
    Names Attribution() const { return world->AttributionNames(); }
};

// `send` wraps the call so that operations with and without an argument fit one table. An empty
// `expected` means that nothing may be sent.
struct EventCase {
    const char* name;
    std::function<void(const GameTracking&)> send;
    Names expected;
};

// Takes only the parameter interface: ServicesTest already brings in the test base class, and
// TestWithParam would add it a second time.
class GameTrackingEvents : public GameTrackingTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(GameTrackingEvents, SendTheirEventWithoutParameters) {
    StartServices();
    GetParam().send(GameTracking::Global());
    // Compares the whole list, so an extra or repeated event fails just as a missing one does.
    EXPECT_EQ(Analytics(), GetParam().expected);
    // An empty list travels as the name-only form.
    for (const sdk::SentAnalyticsEvent& event : world->sdks.analytics.sentEvents())
        EXPECT_FALSE(event.parameters.has_value()) << event.name;
    // None of these operations may reach attribution; in the facade that is left to StartLevel.
    EXPECT_TRUE(Attribution().empty());
}

// Names are matched letter for letter and cannot be derived from the operation: OpenCollection
// sends "index_open", and rarity 5 ends in "godsnorflet". JoinBase0 shows that id 0 is written out
// like any other. For buying and selling alike, the indexes 0 to 5 are each tried, then 6 and -1
// on either side of the table, where the result is an empty list and not a name without a rarity.
INSTANTIATE_TEST_SUITE_P(
    Operations, GameTrackingEvents,
    ::testing::Values(
        EventCase{"LoadingStart", [](const GameTracking& facade) { facade.LoadingStart(); }, {"loading_start"}},
        EventCase{"LoadingEnd", [](const GameTracking& facade) { facade.LoadingEnd(); }, {"loading_end"}},
        EventCase{"LobbyEnter", [](const GameTracking& facade) { facade.LobbyEnter(); }, {"lobby_enter"}},
        EventCase{"OpenCollection", [](const GameTracking& facade) { facade.OpenCollection(); }, {"index_open"}},
        EventCase{"CloseCollection", [](const GameTracking& facade) { facade.CloseCollection(); }, {"index_close"}},
        EventCase{"Lockbase", [](const GameTracking& facade) { facade.Lockbase(); }, {"lock_base"}},
        EventCase{"JoinBase0", [](const GameTracking& facade) { facade.JoinBase(0); }, {"join_base_0"}},
        EventCase{"JoinBase7", [](const GameTracking& facade) { facade.JoinBase(7); }, {"join_base_7"}},
        EventCase{"OutBase3", [](const GameTracking& facade) { facade.OutBase(3); }, {"out_base_3"}},
        EventCase{"OpenRewardLockLobby", [](const GameTracking& facade) { facade.OpenRewardLockLobby(); }, {"reward_lockbase_open_lobby"}},
        EventCase{"OpenRewardLockBase", [](const GameTracking& facade) { facade.OpenRewardLockBase(); }, {"reward_lockbase_open_base"}},
        EventCase{"ClaimRewardLock", [](const GameTracking& facade) { facade.ClaimRewardLock(); }, {"reward_lockbase_claim"}},
        EventCase{"CloseRewardLock", [](const GameTracking& facade) { facade.CloseRewardLock(); }, {"reward_lockbase_close"}},
        EventCase{"Attack", [](const GameTracking& facade) { facade.Attack(); }, {"attack"}},
        EventCase{"AttackBot", [](const GameTracking& facade) { facade.AttackBot(); }, {"attack_bot"}},
        EventCase{"GetDamage", [](const GameTracking& facade) { facade.GetDamage(); }, {"get_damage"}},
        EventCase{"StealSnorflet", [](const GameTracking& facade) { facade.StealSnorflet(); }, {"steal_snorflet"}},
        EventCase{"BuyCommon", [](const GameTracking& facade) { facade.BuySnorflet(0); }, {"buy_snorflet_common"}},
        EventCase{"BuyRare", [](const GameTracking& facade) { facade.BuySnorflet(1); }, {"buy_snorflet_rare"}},
        EventCase{"BuyEpic", [](const GameTracking& facade) { facade.BuySnorflet(2); }, {"buy_snorflet_epic"}},
        EventCase{"BuyLegendary", [](const GameTracking& facade) { facade.BuySnorflet(3); }, {"buy_snorflet_lengendary"}},
        EventCase{"BuyMythic", [](const GameTracking& facade) { facade.BuySnorflet(4); }, {"buy_snorflet_mythic"}},
        EventCase{"BuyGod", [](const GameTracking& facade) { facade.BuySnorflet(5); }, {"buy_snorflet_godsnorflet"}},
        EventCase{"BuyPastTheTable", [](const GameTracking& facade) { facade.BuySnorflet(6); }, {}},
        EventCase{"BuyNegative", [](const GameTracking& facade) { facade.BuySnorflet(-1); }, {}},
        EventCase{"SellCommon", [](const GameTracking& facade) { facade.SellSnorflet(0); }, {"sell_snorflet_common"}},
        EventCase{"SellRare", [](const GameTracking& facade) { facade.SellSnorflet(1); }, {"sell_snorflet_rare"}},
        EventCase{"SellEpic", [](const GameTracking& facade) { facade.SellSnorflet(2); }, {"sell_snorflet_epic"}},
        EventCase{"SellLegendary", [](const GameTracking& facade) { facade.SellSnorflet(3); }, {"sell_snorflet_lengendary"}},
        EventCase{"SellMythic", [](const GameTracking& facade) { facade.SellSnorflet(4); }, {"sell_snorflet_mythic"}},
        EventCase{"SellGod", [](const GameTracking& facade) { facade.SellSnorflet(5); }, {"sell_snorflet_godsnorflet"}},
        EventCase{"SellPastTheTable", [](const GameTracking& facade) { facade.SellSnorflet(6); }, {}},
        EventCase{"SellNegative", [](const GameTracking& facade) { facade.SellSnorflet(-1); }, {}}),
    services_test::CaseName());

// Both lists are given in every row, so a milestone that goes to one service also proves that the
// other got nothing.
struct MilestoneCase {
    const char* name;
    int index;
    Names analytics;
    Names attribution;
};

class GameTrackingMilestones : public GameTrackingTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(GameTrackingMilestones, GoToAnalyticsAndAttributionByTheirRanges) {
    StartServices();
    GameTracking::Global().StartLevel(GetParam().index);
    // For index 2 this expects "start_level_2" here and "completed_level_1" in the next check:
    // reaching a milestone completes the one before it.
    EXPECT_EQ(Analytics(), GetParam().analytics);
    EXPECT_EQ(Attribution(), GetParam().attribution);
    // The names alone would not reveal values sent along with them. In rows without an attribution
    // event the loop has nothing to check.
    for (const sdk::SentAttributionEvent& event : world->sdks.attribution.sentEvents())
        EXPECT_TRUE(event.values.empty()) << event.name;
}

// The rows sit on the edges of the two ranges. Index 1 has no earlier level to complete, so it
// goes to analytics only; 2 and 100 are the first and last to reach both; 101 goes to attribution
// only, as does 201, the last one, which sends "completed_level_200"; 202 sends nothing. Moving
// LastStartLevel or LastCompletedMilestone means moving these rows as well.
INSTANTIATE_TEST_SUITE_P(
    Milestones, GameTrackingMilestones,
    ::testing::Values(MilestoneCase{"First", 1, {"start_level_1"}, {}},
                      MilestoneCase{"Second", 2, {"start_level_2"}, {"completed_level_1"}},
                      MilestoneCase{"Hundredth", 100, {"start_level_100"}, {"completed_level_99"}},
                      MilestoneCase{"HundredAndFirst", 101, {}, {"completed_level_100"}},
                      MilestoneCase{"Last", 201, {}, {"completed_level_200"}},
                      MilestoneCase{"PastTheLast", 202, {}, {}}),
    services_test::CaseName());

// Two calls make three entries: JoinBase(2) adds one for analytics, while StartLevel(5) adds one
// for analytics and one for attribution.
TEST_F(GameTrackingTest, EventsReachTheTimeline) {
    StartServices();
    GameTracking::Global().JoinBase(2);
    GameTracking::Global().StartLevel(5);
    const auto analytics = world->TimelineOf("analytics");
    // Must stop the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0].fields["name"], "join_base_2");
    EXPECT_EQ(analytics[1].fields["name"], "start_level_5");
    const auto attribution = world->TimelineOf("attribution");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].fields["name"], "completed_level_4");
}

// The three calls cover a plain event, a rarity event and milestone 50, which lies in both ranges
// and so tries both absent services.
TEST_F(GameTrackingTest, BeforeTheServicesExistEveryEventIsDroppedWithoutError) {
    GameTracking::Global().LoadingStart();
    GameTracking::Global().BuySnorflet(2);
    GameTracking::Global().StartLevel(50);
    // Started only after the calls: an event that had been held back for later would turn up now,
    // so the empty lists prove that events are dropped, not queued.
    StartServices();
    EXPECT_TRUE(Analytics().empty());
    EXPECT_TRUE(Attribution().empty());
    // The absent services must not leave error lines in the log either.
    EXPECT_TRUE(ErrorLines().empty()) << testing::PrintToString(ErrorLines());
}

TEST_F(GameTrackingTest, AnalyticsAloneStillGetsItsMilestones) {
    // Only the analytics service is created, and the attribution one stays absent for the whole
    // test.
    world->Create(ServiceTemplateNames::Firebase);
    world->RunMillis(1000);
    // 10 lies in both ranges, so the facade also tries attribution; finding no service there must
    // not cost analytics its event.
    GameTracking::Global().StartLevel(10);
    EXPECT_EQ(Analytics(), Names{"start_level_10"});
    // Looks at the SDK's recorded calls, so it shows that no send was even attempted.
    EXPECT_TRUE(world->sdks.attribution.recorder().Named("SendEvent").empty());
}

// Compares addresses: two calls must give the same object, not two equal ones.
TEST(GameTrackingGlobal, IsOneFacadeForTheRun) { EXPECT_EQ(&GameTracking::Global(), &GameTracking::Global()); }

}  // namespace
