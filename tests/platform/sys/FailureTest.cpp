#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Failure, DescribeGivesTheTextOfEveryKindOfValue)
{
    EXPECT_EQ(pf::describe(std::make_exception_ptr(pf::Failure("Invalid char Q at position 0"))),
              "Invalid char Q at position 0");
    EXPECT_EQ(pf::describe(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
    EXPECT_EQ(pf::describe(std::make_exception_ptr(42)), "unknown error");
    EXPECT_EQ(pf::describe(nullptr), "null");
}

TEST(Trace, WritesSourceLineAndMessage)
{
    testing::internal::CaptureStdout();
    pf::sys::trace("Sound", 158, "Could not load: x.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sound:158: Could not load: x.ogg\n");
}
