#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sys/Text.h"

// One level of a chapter: its level string, language keys, mask count and time.
struct LevelRecord
{
    std::optional<std::int32_t> key = -1;
    std::string data{};
    bool hideMap = false;
    pf::sys::NullableText intro{};
    pf::sys::NullableText outro{};
    // Mean masks to collect and time in units of Com::TIMER; used when positive.
    std::optional<std::int32_t> masks = 0;
    std::optional<std::int32_t> time = 0;
};
