#pragma once

#include <cstdint>
#include <optional>

// Chapter key and level key of one level element of the catalogue read last.
struct ChapterInfo
{
    std::optional<std::int32_t> chapter{};
    std::optional<std::int32_t> level{};

    bool operator==(const ChapterInfo&) const = default;
};
