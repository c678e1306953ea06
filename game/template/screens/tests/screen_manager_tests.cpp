// The queued screen manager: keys, errors, the order of shows and hides and their transitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/template/screens/screen_manager.h"
#include "game/template/screens/tests/screen_world.h"

namespace ScreenMgr::Tests {
namespace {

using Strings = std::vector<std::string>;
using ScreenManagerTest = ScreenWorld;

TEST_F(ScreenManagerTest, AShownScreenIsCreatedAtOnceAndShownWhenItsStepRuns) {
    CreateManager({AddScreen("Lobby")});
    BaseScreen* lobby = manager->Show("Lobby", std::string("data"));
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    EXPECT_EQ(std::any_cast<std::string>(lobby->transitionData), "data");
    EXPECT_EQ(lobby->gameObject().name(), "Lobby");
    EXPECT_TRUE(Showing().empty());
    ASSERT_TRUE(RunUntil([&] { return lobby->IsShowing(); }));
    EXPECT_TRUE(lobby->gameObject().activeSelf());
    EXPECT_EQ(Showing(), Strings{"Lobby"});
    EXPECT_EQ(manager->Current(), lobby);
    EXPECT_EQ(journal, (Strings{"Lobby.in", "Lobby.OnShow"}));
    EXPECT_EQ(ScreenEvents(), Strings{"shown Lobby"});
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());

    lobby->HideScreen();
    Run(0.2);
    EXPECT_TRUE(Showing().empty());
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(journal, (Strings{"Lobby.in", "Lobby.OnShow", "Lobby.out", "Lobby.OnHide"}));
    EXPECT_EQ(ScreenEvents(), (Strings{"shown Lobby", "hidden Lobby"}));
}

}  // namespace
}  // namespace ScreenMgr::Tests
