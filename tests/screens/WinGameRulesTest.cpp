/*
 * Tests the win-game screen's intro transition, afterNextIntro, and the message a state gives when
 * its next state is gone. A NextIntro holding lines becomes a ShowText of its first line, shown
 * for LINE_TIME. That ShowText's next state is a NextIntro holding the remaining lines. An empty
 * or absent list yields the state the NextIntro was given. Reading a moved-from WaitText's next
 * state must throw a pf::Failure rather than crash.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/sys/Failure.h"
#include "screens/AppStateWinGame.h"

namespace {

using WinGame = AppStateWinGame;

TEST(WinGameRules, NextIntro_ShowsTheFirstLineThenTheRest)
{
    // With "one", "two" and End, the chain is: ShowText("one") to NextIntro{"two"}, then
    // ShowText("two") to NextIntro{} and finally End.
    const WinGame::States first =
        afterNextIntro(WinGame::NextIntro{std::vector<std::string>{"one", "two"}, WinGame::End{}});
    const auto* shown = std::get_if<WinGame::ShowText>(&first);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "one");
    EXPECT_EQ(shown->duration, WinGame::LINE_TIME);
    const auto* rest = std::get_if<WinGame::NextIntro>(&*shown->next);
    ASSERT_NE(rest, nullptr);

    const WinGame::States second = afterNextIntro(*rest);
    const auto* shownSecond = std::get_if<WinGame::ShowText>(&second);
    ASSERT_NE(shownSecond, nullptr);
    EXPECT_EQ(shownSecond->text, "two");

    const auto* last = std::get_if<WinGame::NextIntro>(&*shownSecond->next);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(std::holds_alternative<WinGame::End>(afterNextIntro(*last)));
}

TEST(WinGameRules, NextIntro_WithoutLinesGoesOnAtOnce)
{
    EXPECT_TRUE(std::holds_alternative<WinGame::End>(
        afterNextIntro(WinGame::NextIntro{std::vector<std::string>{}, WinGame::End{}})));
    // An empty vector and std::nullopt both count as no lines.
    EXPECT_TRUE(std::holds_alternative<WinGame::End>(afterNextIntro(WinGame::NextIntro{std::nullopt, WinGame::End{}})));
}

// A state that has lost the state after it says so in words instead of crashing.
TEST(WinGameRules, LostNextState_IsAMessage)
{
    WinGame::WaitText wait{WinGame::End{}};
    // The move leaves `wait` without a next state while `moved` keeps End.
    const WinGame::WaitText moved = std::move(wait);
    EXPECT_TRUE(std::holds_alternative<WinGame::End>(*moved.next));
    try {
        (void)*wait.next;  // NOLINT(bugprone-use-after-move): the moved-from state is the case
        FAIL() << "no message";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(failure.text().find("state after it"), std::string::npos);
    }
}

}  // namespace
