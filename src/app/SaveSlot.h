#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SaveFields.h"
#include "app/SaveSettings.h"
#include "app/SaveTutorial.h"
#include "platform/sys/Value.h"

// The saved game: the record held in memory and written to the save file as JSON.
struct SaveSlot
{
    std::int32_t curChapter = 1;  // the catalogue's first chapter
    SaveTutorial curTutorial;
    std::int32_t curLevel = 1;
    SaveSettings settings;
    std::vector<std::string> maskGallery;
    std::int32_t maskCount = 0;
    bool firstPlay = true;
    bool rainbowLabyrinthDone = false;
    bool shadowLabyrinthDone = false;
    bool rainbowLabyrinthAccess = false;
    std::int32_t levelCount = 0;
    bool map_enabled = false;
    std::vector<std::int32_t> record;
    std::int32_t curChallenge = 0;

    // A position is a chapter key and a level key, both counted from 1; which ones exist is
    // the catalogue's to say.
    static constexpr IntRange POSITION{1, INT32_MAX};
    // Quest levels won, a count like the others: the win rules go on past the quest's last.
    static constexpr IntRange LEVEL_COUNT = COUNT_RANGE;
    // An index into the won levels; the replay chooser bounds it by what it offers.
    static constexpr IntRange CHALLENGE = COUNT_RANGE;

    // A new saved game, its settings from SaveSettings::defaults().
    static SaveSlot defaults();

    // Missing fields, also inside `curTutorial` and `settings`, take the values of `defaults`;
    // so do fields of another kind and numbers outside their range, with a diagnostic.
    static SaveSlot fromValue(const pf::sys::Value& object, const SaveSlot& defaults);
    // The fourteen fields; other top-level fields of a loaded file are not carried along
    // (those of `settings` and `curTutorial` are).
    pf::sys::Value toValue() const;
};
