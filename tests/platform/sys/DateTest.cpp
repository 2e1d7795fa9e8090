/*
 * Checks Date parsing, formatting and conversion to milliseconds under a fixed time zone.
 * fromString accepts three text lengths. Text of any other length fails with one message, and text
 * of a right length with bad content fails with another.
 */
#include "platform/sys/Date.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using pf::sys::Date;

namespace {

// Returns the failure text, or "no failure" when parsing succeeds, so a text that wrongly parses
// shows up as a mismatch.
std::string failureOf(const std::string& text)
{
    try {
        Date::fromString(text);
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return "no failure";
}

// Runs the test under a fixed time zone (a POSIX rule, no zone files needed).
class DateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The optional keeps an unset TZ apart from an empty one, so TearDown can restore exactly
        // the earlier state.
        if (const char* zone = std::getenv("TZ"))
            savedZone_ = zone;
        setenv("TZ", "CET-1", 1);
        // tzset makes the C library read the new TZ; setenv alone does not change local-time
        // conversions already set up.
        tzset();
    }

    void TearDown() override
    {
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

}  // namespace

TEST_F(DateTest, ReadsTheThreeLengths)
{
    const struct
    {
        std::string text;
        std::string written;
    } cases[] = {
        {"2011-03-05 10:20:30", "2011-03-05 10:20:30"},
        {"2011-03-05", "2011-03-05 00:00:00"},
        {"10:20:30", "1970-01-01 10:20:30"},
        {"1999-12-31 23:59:59", "1999-12-31 23:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::fromString(c.text).toString(), c.written) << c.text;
}

TEST_F(DateTest, OtherLengthsFailWithTheText)
{
    // Each of these has a length other than the three accepted ones, such as "2011-3-05" with nine
    // characters.
    for (const std::string text : {"2011-03-05 10:20", "", "2011-03-05T10:20:30Z", "1:2:3", "2011-3-05"})
        EXPECT_EQ(failureOf(text), "Invalid date format : " + text);
}

TEST_F(DateTest, RightLengthWithWrongContentFails)
{
    // These have an accepted length but a bad month, day, hour, minute or separator.
    for (const std::string text : {"2011-13-05", "2011-03-00", "abcdefghij", "24:00:00", "10:60:00", "10-20-30",
                                   "2011-03-05T10:20:30", "2011/03/05 10:20:30"})
        EXPECT_EQ(failureOf(text), "Invalid date : " + text);
}

TEST_F(DateTest, TimeTakesTheFieldsAsLocalTime)
{
    EXPECT_EQ(Date::fromString("1970-01-01 01:00:00").time(), 0.0);  // CET is an hour ahead of UTC
    // Local midnight on 2 January is 23:00 UTC on 1 January, so 86400 - 3600 seconds, times 1000
    // for milliseconds.
    EXPECT_EQ(Date::fromString("1970-01-02").time(), (86400.0 - 3600.0) * 1000.0);
    EXPECT_EQ(Date::fromString("2011-03-05 10:20:30").time(), 1299316830000.0);
}

TEST_F(DateTest, NowIsTheLocalClock)
{
    const std::time_t before = std::time(nullptr);
    const double now = Date::now().time();
    const std::time_t after = std::time(nullptr);
    // time() is in milliseconds, so the whole-second bounds from std::time are scaled by 1000.
    EXPECT_GE(now, static_cast<double>(before) * 1000.0);
    EXPECT_LE(now, static_cast<double>(after) * 1000.0);
}
