/*
 * Pins what GameLogger passes to the engine's log, by capturing lines in a sink local to the test,
 * and checks the tag format by calling it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/log.h"
#include "game/core/game_logger.h"

namespace {

using MainGame::Services::Utils::GameLogger;

TEST(GameLoggerTest, InformationAndWarningsPrintNothing) {
    engine::CapturingLogSink log;
    const engine::LogLevel previous = engine::log::MinimumLevel();
    // Lowered to Debug so that the silence is GameLogger's own and not the work of the level
    // filter; the previous level is put back because later tests share it.
    engine::log::SetMinimumLevel(engine::LogLevel::Debug);
    GameLogger::Log("hello");
    GameLogger::LogWarning("careful");
    engine::log::SetMinimumLevel(previous);
    EXPECT_TRUE(log.lines().empty());
}

TEST(GameLoggerTest, AnErrorIsOneTaggedLineAtErrorLevel) {
    engine::CapturingLogSink log;
    GameLogger::LogError("Ad failed to load");
    // An assertion, not an expectation, since indexing the first line needs one to exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "<color=red><b><size=14>GameLog:</size></b></color> Ad failed to load");
}

TEST(GameLoggerTest, TheTagFormatTakesAnyColour) {
    EXPECT_EQ(GameLogger::GetLogMessage("x = 5", "yellow"),
              "<color=yellow><b><size=14>GameLog:</size></b></color> x = 5");
    // An empty message still leaves the space after the tag.
    EXPECT_EQ(GameLogger::GetLogMessage("", "red"), "<color=red><b><size=14>GameLog:</size></b></color> ");
}

TEST(GameLoggerTest, AnExceptionRecordCarriesTheBareMessage) {
    engine::CapturingLogSink log;
    GameLogger::LogException("Profile could not be parsed");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Exception);
    EXPECT_EQ(log.lines()[0].text, "Profile could not be parsed");
}

}  // namespace
