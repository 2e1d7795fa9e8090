#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/AppStateWinGame.h"

namespace {

using States = AppStateWinGame::States;
using Kind = States::Kind;

TEST(WinGameRules, NextIntro_ShowsTheFirstLineThenTheRest)
{
    const States first = afterNextIntro(States::NextIntro(std::vector<std::string>{"one", "two"}, Kind::End));
    ASSERT_EQ(first.kind, Kind::ShowText);
    EXPECT_EQ(first.text, "one");
    EXPECT_EQ(first.duration, AppStateWinGame::LINE_TIME);
    ASSERT_NE(first.next, nullptr);
    ASSERT_EQ(first.next->kind, Kind::NextIntro);

    const States second = afterNextIntro(*first.next);
    ASSERT_EQ(second.kind, Kind::ShowText);
    EXPECT_EQ(second.text, "two");

    const States last = afterNextIntro(*second.next);
    EXPECT_EQ(last.kind, Kind::End);
}

TEST(WinGameRules, NextIntro_WithoutLinesGoesOnAtOnce)
{
    EXPECT_EQ(afterNextIntro(States::NextIntro(std::vector<std::string>{}, Kind::End)).kind, Kind::End);
    EXPECT_EQ(afterNextIntro(States::NextIntro(std::nullopt, Kind::End)).kind, Kind::End);
}

}  // namespace
