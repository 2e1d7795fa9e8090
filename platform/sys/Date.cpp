/*
 * Dates are read by their length: fromString sends each text to fixed-position day and time
 * readers. toString writes the fields back in the 19-byte layout. time() converts the fields as
 * local time through mktime, and now() fills them from localtime_r.
 */
#include "platform/sys/Date.h"

#include "platform/sys/Failure.h"

#include <cstdio>
#include <ctime>

namespace pf::sys {

namespace {

// The number at text[from, from + count), all digits, or -1.
int digits(std::string_view text, std::size_t from, std::size_t count)
{
    // Callers pass positions inside the length that fromString's switch has already fixed, so no
    // bounds are checked here.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        // A non-digit gives -1, which every caller's range check then refuses.
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool readDay(std::string_view text, Date& date)
{
    if (text[4] != '-' || text[7] != '-')
        return false;
    date.year = digits(text, 0, 4);
    date.month = digits(text, 5, 2);
    date.day = digits(text, 8, 2);
    // The day is checked only against 1 to 31, whatever the month.
    return date.year >= 0 && date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

bool readTime(std::string_view text, std::size_t from, Date& date)
{
    if (text[from + 2] != ':' || text[from + 5] != ':')
        return false;
    date.hours = digits(text, from, 2);
    date.minutes = digits(text, from + 3, 2);
    date.seconds = digits(text, from + 6, 2);
    return date.hours >= 0 && date.hours <= 23 && date.minutes >= 0 && date.minutes <= 59 && date.seconds >= 0 &&
           date.seconds <= 59;
}

}  // namespace

Date Date::now()
{
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    Date date;
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted into calendar values.
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.hours = local.tm_hour;
    date.minutes = local.tm_min;
    date.seconds = local.tm_sec;
    return date;
}

Date Date::fromString(std::string_view text)
{
    Date date;
    bool valid = false;
    // For example, "2024-05-06" has size 10, so only readDay runs and the time stays at its
    // default midnight.
    switch (text.size()) {
    case 19: valid = text[10] == ' ' && readDay(text, date) && readTime(text, 11, date); break;
    case 10: valid = readDay(text, date); break;
    case 8: valid = readTime(text, 0, date); break;
    default: throw Failure("Invalid date format : " + std::string(text));
    }
    if (!valid)
        throw Failure("Invalid date : " + std::string(text));
    return date;
}

std::string Date::toString() const
{
    char text[64];
    // For example, year 7, month 3, day 9 writes "0007-03-09 00:00:00".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hours, minutes, seconds);
    return text;
}

double Date::time() const
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hours;
    local.tm_min = minutes;
    local.tm_sec = seconds;
    // With -1, mktime decides for itself whether daylight saving applies. The seconds it returns
    // are then scaled to milliseconds.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) * 1000.0;
}

}  // namespace pf::sys
