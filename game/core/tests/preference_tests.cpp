/*
 * Runs the preference accessors against the key-value store of a live engine and compares what a
 * getter returns with the raw entry under its key. Two tables of key, getter and setter let the
 * same checks cover the flags and the stored times, while counts, cash, level and timeline events
 * have tests of their own. The service objects are not handed a store: they reach the one of the
 * current engine, so the fixture keeps an engine alive around each test. Two tests stay outside
 * the fixture because they control the engine themselves, one restarting it on the same file and
 * one running with none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_preference.h"
#include "game/core/preference_service.h"
#include "game/core/tests/core_test_support.h"

namespace {

using MainGame::Scripts::GameService::Preference::GamePreference;
using MainGame::Services::PreferenceService;
using MainGame::Services::Interfaces::IPreferenceService;

// GoogleTest builds a new fixture object for each test, so entries written by one test are not
// seen by the next.
class PreferenceTest : public testing::Test {
protected:
    engine::Engine engine;
    // Bound to the engine's own store, so it must stay declared after engine: members are
    // initialised in declaration order.
    engine::KeyValueStore& store = engine.store();
};

// One row per boolean preference. The accessors go through the interface, and get takes it as
// const, so a getter that needed a mutable service would not compile here.
struct FlagCase {
    const char* key;
    bool defaultValue;
    std::function<bool(const IPreferenceService&)> get;
    std::function<void(IPreferenceService&, bool)> set;
};

// The first four flags default to true and the last three to false, so a getter that ignored its
// own default would fail in one of the groups.
std::vector<FlagCase> FlagCases() {
    return {
        {"is_first_open", true, [](const IPreferenceService& p) { return p.IsFirstOpen(); },
         [](IPreferenceService& p, bool v) {
             if (!v) p.UpdateFirstOpen();  // the only writer, and it writes false
         }},
        {"setting_sound", true, [](const IPreferenceService& p) { return p.IsEnableSound(); },
         [](IPreferenceService& p, bool v) { p.SetEnableSound(v); }},
        {"setting_music", true, [](const IPreferenceService& p) { return p.IsEnableMMusic(); },
         [](IPreferenceService& p, bool v) { p.SetEnableMMusic(v); }},
        {"setting_vibrate", true, [](const IPreferenceService& p) { return p.IsEnableVibrate(); },
         [](IPreferenceService& p, bool v) { p.SetEnableVibrate(v); }},
        {"never_show_rate", false, [](const IPreferenceService& p) { return p.IsNeverShowRate(); },
         [](IPreferenceService& p, bool v) { p.SetNeverShowRate(v); }},
        {"shown_rate", false, [](const IPreferenceService& p) { return p.IsShownNativeRate(); },
         [](IPreferenceService& p, bool v) { p.SetShownNativeRate(v); }},
        {"played_game", false, [](const IPreferenceService& p) { return p.IsPlayedGame(); },
         [](IPreferenceService& p, bool v) { p.SetPlayedGame(v); }},
    };
}

// The default applies only while there is no integer entry. Once one exists, only 1 means true:
// setting_sound defaults to true, yet a stored 2 or -1 reads false rather than falling back.
TEST_F(PreferenceTest, FlagsReadTheirDefaultWhenAbsentAndTrueOnlyForAStoredOne) {
    const PreferenceService preferences = PreferenceService::Instance();
    for (const FlagCase& flag : FlagCases()) {
        SCOPED_TRACE(flag.key);
        // The rows share one store, so each starts by emptying it; the read that follows must find
        // no entry.
        store.DeleteAll();
        EXPECT_EQ(flag.get(preferences), flag.defaultValue);
        const std::pair<std::int32_t, bool> storedValues[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
        for (const auto& [stored, reads] : storedValues) {
            store.SetInt(flag.key, stored);
            EXPECT_EQ(flag.get(preferences), reads) << "stored " << stored;
        }
        // Replaces the integer -1 left by the loop. For a flag that defaults to true the reading
        // therefore goes from false back to true, although the text is the digit 1.
        store.SetString(flag.key, "1");
        EXPECT_EQ(flag.get(preferences), flag.defaultValue) << "an entry of another type reads as absent";
    }
}

TEST_F(PreferenceTest, FlagSettersWriteOneOrZero) {
    PreferenceService preferences = PreferenceService::Instance();
    for (const FlagCase& flag : FlagCases()) {
        SCOPED_TRACE(flag.key);
        store.DeleteAll();
        flag.set(preferences, false);
        // No setter writes -7, so a setter that stored nothing shows up as -7 instead of passing
        // for 0.
        EXPECT_EQ(store.GetInt(flag.key, -7), 0);
        EXPECT_FALSE(flag.get(preferences));
        // This row's set ignores true, so the entry would still hold 0 and the two checks below
        // would fail.
        if (std::string(flag.key) == "is_first_open") continue;
        flag.set(preferences, true);
        EXPECT_EQ(store.GetInt(flag.key, -7), 1);
        EXPECT_TRUE(flag.get(preferences));
    }
}

TEST(PreferenceRestartTest, FirstOpenIsTrueUntilClearedAndStaysFalseAcrossRestarts) {
    const core_test::TemporaryDirectory directory("preferences");
    engine::EngineConfig config;
    // The same path goes to each engine below, which makes the file the link that carries the
    // cleared flag from one run to the next.
    config.storeFile = directory.path() / "prefs.json";
    {
        // The scope ends this engine before the loop creates another, so two are never alive
        // together.
        engine::Engine engine(config);
        EXPECT_TRUE(PreferenceService::Instance().IsFirstOpen());
        EXPECT_TRUE(PreferenceService::Instance().IsFirstOpen()) << "reading does not clear it";
        PreferenceService::Instance().UpdateFirstOpen();
        EXPECT_FALSE(PreferenceService::Instance().IsFirstOpen());
        engine.Quit();
    }
    // The second pass shows that a run which only read the flag and quit leaves it false as well.
    for (int restart = 0; restart < 2; ++restart) {
        engine::Engine engine(config);
        EXPECT_FALSE(PreferenceService::Instance().IsFirstOpen());
        engine.Quit();
    }
}

// Like FlagCase but without a default column, because both times read 0 when absent.
struct TimeCase {
    const char* key;
    std::function<std::int64_t(const IPreferenceService&)> get;
    std::function<void(IPreferenceService&, std::int64_t)> set;
};

std::vector<TimeCase> TimeCases() {
    return {
        {"last_time_inters", [](const IPreferenceService& p) { return p.GetLastTimeShowInters(); },
         [](IPreferenceService& p, std::int64_t v) { p.SetLastTimeShowInters(v); }},
        {"last_time_show_rate", [](const IPreferenceService& p) { return p.GetLastTimeShowRate(); },
         [](IPreferenceService& p, std::int64_t v) { p.SetLastTimeShowRate(v); }},
    };
}

// Both the text and the number are compared because a lossy conversion can hide at the extremes:
// passing through a double would turn 9223372036854775807 into 9223372036854775808.
TEST_F(PreferenceTest, TimesAreStoredAsExactDecimalTextAndReadBackWhole) {
    const std::pair<std::int64_t, const char*> values[] = {
        {1700000000, "1700000000"},
        {4102444800, "4102444800"},  // beyond 32 bits
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {-5, "-5"},
        {0, "0"},
    };
    PreferenceService preferences = PreferenceService::Instance();
    for (const TimeCase& time : TimeCases()) {
        SCOPED_TRACE(time.key);
        // Needs no clearing between rows, since each row writes only under its own key.
        EXPECT_EQ(time.get(preferences), 0) << "absent reads 0";
        for (const auto& [value, text] : values) {
            time.set(preferences, value);
            EXPECT_EQ(store.GetString(time.key, "?"), text);
            EXPECT_EQ(time.get(preferences), value);
        }
    }
}

// The whole text has to be a decimal number that fits: spaces, a plus sign, a fraction, a hex
// prefix or trailing letters reject it. The twenty-digit value overflows 64 bits and gives 0, not
// the nearest limit.
TEST_F(PreferenceTest, AStoredTimeThatIsNotDecimalTextReadsAsTheDefaultWithAWarning) {
    const char* const texts[] = {"", "abc", "12x", " 12", "12 ", "+12", "1.5", "0x10", "99999999999999999999"};
    const PreferenceService preferences = PreferenceService::Instance();
    for (const TimeCase& time : TimeCases()) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(time.key) + " = '" + text + "'");
            // Created anew for each text, so a warning logged for an earlier one cannot satisfy
            // the check for this one.
            engine::CapturingLogSink log;
            store.SetString(time.key, text);
            EXPECT_EQ(time.get(preferences), 0);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, time.key));
            EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
        }
        store.SetInt(time.key, 1700000000);
        EXPECT_EQ(time.get(preferences), 0) << "an integer entry is not the text a time is stored as";
    }
}

TEST_F(PreferenceTest, CountsStartAtTheirDefaultsAndIncreaseInterShowAddsOne) {
    PreferenceService preferences = PreferenceService::Instance();
    EXPECT_EQ(preferences.GetCountInterShow(), 0);
    EXPECT_EQ(preferences.GetLastGameFPS(), 60) << "nothing in the game writes last_fps";
    for (int i = 0; i < 3; ++i) preferences.IncreaseInterShow();
    EXPECT_EQ(preferences.GetCountInterShow(), 3);
    EXPECT_EQ(store.GetInt("count_inters"), 3);

    preferences.SetLastGameFPS(24);
    EXPECT_EQ(store.GetInt("last_fps"), 24);
    EXPECT_EQ(preferences.GetLastGameFPS(), 24);

    // Planted directly, because counting up to 2147483647 through the service would take too long.
    // One more increase must leave the value where it is.
    store.SetInt("count_inters", std::numeric_limits<std::int32_t>::max());
    preferences.IncreaseInterShow();
    EXPECT_EQ(preferences.GetCountInterShow(), std::numeric_limits<std::int32_t>::max()) << "never wraps negative";
}

TEST_F(PreferenceTest, EveryInstanceIsANewObjectOnTheSameEntries) {
    PreferenceService first = PreferenceService::Instance();
    // Created before the writes below, so it can report the new values only by going to the store
    // at the time of the read.
    const PreferenceService second = PreferenceService::Instance();
    EXPECT_NE(&first, &second);
    first.SetLastTimeShowInters(1234567890);
    first.SetNeverShowRate(true);
    EXPECT_EQ(second.GetLastTimeShowInters(), 1234567890);
    EXPECT_TRUE(second.IsNeverShowRate());
}

TEST_F(PreferenceTest, GamePreferenceKeepsCashAndLevelAndForwardsTheRest) {
    GamePreference game = GamePreference::Instance();
    EXPECT_EQ(game.GetCash(), 0);
    EXPECT_EQ(game.GetLevel(), 0);
    game.SetCash(250);
    game.SetLevel(7);
    EXPECT_EQ(store.GetInt("user_cash"), 250);
    EXPECT_EQ(store.GetInt("user_level"), 7);
    // A new object returns the values set through game, so cash and level live in the store and
    // not in the object.
    EXPECT_EQ(GamePreference::Instance().GetCash(), 250);
    EXPECT_EQ(GamePreference::Instance().GetLevel(), 7);

    // From here on one object writes and the other type reads, which shows that both use the same
    // keys. The last check goes through service after game cleared the flag.
    game.SetEnableSound(false);
    game.IncreaseInterShow();
    game.SetLastTimeShowRate(4102444800);
    const PreferenceService service = PreferenceService::Instance();
    EXPECT_FALSE(service.IsEnableSound());
    EXPECT_EQ(service.GetCountInterShow(), 1);
    EXPECT_EQ(service.GetLastTimeShowRate(), 4102444800);
    EXPECT_TRUE(game.IsFirstOpen());
    game.UpdateFirstOpen();
    EXPECT_FALSE(service.IsFirstOpen());
}

TEST_F(PreferenceTest, WritesAreRecordedOnTheTimeline) {
    std::vector<engine::TimelineEvent> events;
    // Installed before the first write, since the test expects exactly the two events that follow.
    engine.timeline().SetSink([&](const engine::TimelineEvent& e) { events.push_back(e); });

    PreferenceService::Instance().SetPlayedGame(true);
    PreferenceService::Instance().SetLastTimeShowInters(1700000000);
    EXPECT_TRUE(PreferenceService::Instance().IsPlayedGame()) << "reads are not recorded";

    // Stops the test here if an event is missing, so the indexing below stays in range.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "preference");
    // The event carries the value in its stored form: the integer 1 for a flag, and decimal text
    // for a time.
    EXPECT_EQ(events[0].fields, (nlohmann::json{{"key", "played_game"}, {"value", 1}}));
    EXPECT_EQ(events[1].fields, (nlohmann::json{{"key", "last_time_inters"}, {"value", "1700000000"}}));
}

TEST(PreferenceWithoutEngineTest, ReadsGiveDefaultsAndWritesAreDroppedWithAnErrorLine) {
    // An engine left running would accept the write below, so the test gives up at once if there
    // is one.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    engine::CapturingLogSink log;
    PreferenceService preferences = PreferenceService::Instance();
    EXPECT_TRUE(preferences.IsFirstOpen());
    EXPECT_EQ(preferences.GetLastGameFPS(), 60);
    EXPECT_EQ(preferences.GetLastTimeShowInters(), 0);
    preferences.SetPlayedGame(true);
    // played_game defaults to false, so reading false right after setting true proves that the
    // write was dropped.
    EXPECT_FALSE(preferences.IsPlayedGame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine is running"));
}

}  // namespace
