#pragma once

#include <string>
#include <string_view>

namespace pf::sys {

// A local calendar date and time of day, to the second.
class Date
{
public:
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // The local date and time now, from the wall clock (for texts, never for timing).
    static Date now();

    // Reads "YYYY-MM-DD hh:mm:ss" (19 bytes), "YYYY-MM-DD" (10, at midnight) or "hh:mm:ss"
    // (8, on 1970-01-01). Another length throws pf::Failure "Invalid date format : " + text;
    // the right length with anything but digits in place, or a field out of range, throws
    // "Invalid date : " + text.
    static Date fromString(std::string_view text);

    // "YYYY-MM-DD hh:mm:ss".
    std::string toString() const;

    // Milliseconds since 1970-01-01 00:00:00 UTC, taking the fields as local time.
    double time() const;
};

}  // namespace pf::sys
