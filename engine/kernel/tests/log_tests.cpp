/*
 * Checks which lines reach the sinks, how timeline events are stamped, and that quitting writes
 * the store to disk. The level and sinks are shared by the whole process, so each test must leave
 * them as it found them.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

TEST(Log, CapturingSinksSeeLinesWhileTheyLive) {
    CapturingLogSink outer;
    {
        CapturingLogSink inner;
        log::Error("first");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    log::Warning("second");
    // The outer sink got both lines: "first" alongside the inner sink, and "second" after that one
    // had removed itself.
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.TextsAt(LogLevel::Error), (std::vector<std::string>{"first"}));
}

TEST(Log, TheMinimumLevelDropsQuieterLines) {
    CapturingLogSink sink;
    const LogLevel before = log::MinimumLevel();
    log::SetMinimumLevel(LogLevel::Warning);
    log::Info("quiet");
    log::Error("loud");
    // Without this, later tests in the same run would lose their quieter lines.
    log::SetMinimumLevel(before);
    EXPECT_EQ(sink.lines().size(), 1u);
}

TEST(Timeline, RecordsOnlyWithASinkStampedWithFrameAndGameTime) {
    Engine engine;
    std::vector<TimelineEvent> events;
    engine.timeline().Record("ignored");
    engine.timeline().SetSink([&](const TimelineEvent& e) { events.push_back(e); });
    engine.StepSeconds(0.5);
    engine.timeline().Record("bus", {{"topic", "Gold"}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, 1);
    // The step asked for 0.5 seconds, but game time advanced by only 0.333333: a long frame is cut
    // short.
    EXPECT_DOUBLE_EQ(events[0].gameSeconds, 0.333333);
    EXPECT_EQ(events[0].fields["topic"], "Gold");
}

TEST(Quit, SavesTheStore) {
    const auto dir = std::filesystem::temp_directory_path() / "snorf_quit_test";
    // Clears leftovers of an earlier run, so the 3 read below was saved by this one.
    std::filesystem::remove_all(dir);
    {
        Engine engine(EngineConfig{.storeFile = dir / "prefs.json"});
        engine.store().SetInt("count", 3);
        engine.Quit();
    }
    // A second store on the same path gets the value from the file, not from the engine's memory.
    KeyValueStore reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("count"), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
