#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "level/LevelRecord.h"
#include "platform/sys/Text.h"

// One chapter of a catalogue; `levels` is null when the chapter has no level list.
struct ChapterRecord
{
    std::optional<std::vector<std::shared_ptr<LevelRecord>>> levels{};
    std::optional<std::int32_t> key = -1;
    pf::sys::NullableText name{};
    std::optional<std::int32_t> firstLevel = -1;
    std::int32_t next = -1;
};
