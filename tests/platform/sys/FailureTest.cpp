/*
 * Checks that pf::describe turns any stored exception into text and that trace writes lines as
 * "source:line: message". When a sink is set, trace sends the lines to the sink in place of
 * standard output.
 */
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

TEST(Failure, DescribeGivesTheTextOfEveryKindOfValue)
{
    EXPECT_EQ(pf::describe(std::make_exception_ptr(pf::Failure("Invalid char Q at position 0"))),
              "Invalid char Q at position 0");
    EXPECT_EQ(pf::describe(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
    // A thrown value that is not an exception gives "unknown error", and a null pointer gives
    // "null".
    EXPECT_EQ(pf::describe(std::make_exception_ptr(42)), "unknown error");
    EXPECT_EQ(pf::describe(nullptr), "null");
}

TEST(Trace, WritesSourceLineAndMessage)
{
    testing::internal::CaptureStdout();
    pf::sys::trace("Sound", 158, "Could not load: x.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sound:158: Could not load: x.ogg\n");
}

TEST(Trace, SinkTakesTheLinesInPlaceOfStandardOutputUntilCleared)
{
    std::vector<std::string> lines;
    // The sink receives source, line and message as separate arguments.
    pf::sys::setTraceSink([&lines](std::string_view source, int line, std::string_view message) {
        lines.push_back(std::string(source) + "|" + std::to_string(line) + "|" + std::string(message));
    });
    testing::internal::CaptureStdout();
    pf::sys::trace("Save", 55, "moved");
    // Clearing the sink sends lines back to standard output, so only the second line is captured
    // there.
    pf::sys::setTraceSink(nullptr);
    pf::sys::trace("Save", 56, "printed");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Save:56: printed\n");
    EXPECT_EQ(lines, std::vector<std::string>{"Save|55|moved"});
}
