// A level catalogue: read, selected, and walked through with the lookups the screens make.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "level/Chapter.h"
#include "platform/sys/Failure.h"

namespace {

// Makes the lookups the screens would make for every chapter and for each level that has a key,
// discarding the results.
void walk(const ChapterList& chapters)
{
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        if (chapter->key)
            Chapter::load(*chapter->key);
        Chapter::isLast(*chapter);
        if (!chapter->levels)
            continue;
        for (const std::shared_ptr<LevelRecord>& level : *chapter->levels) {
            if (!level->key)
                continue;
            Chapter::getLevel(*chapter, *level->key);
            Chapter::getNextLevelKey(*chapter, *level->key);
            Chapter::isLastLevel(*chapter, *level->key);
        }
    }
    // Starts at -1 so a negative position is probed too, then advances until the first position
    // with no chapter info.
    for (std::int32_t position = -1; Chapter::getChapterInfo(position) || position < 0; ++position) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Cleared before each input so no chapter state carries over from the one before.
    Chapter::resetState();
    try {
        Chapter::setChapters("chapters", text);
    } catch (const pf::Failure&) {
        return 0;
    }
    // Selects the list just read before it is walked.
    Chapter::use("chapters");
    walk(*Chapter::allChapters->get("chapters"));
    return 0;
}
