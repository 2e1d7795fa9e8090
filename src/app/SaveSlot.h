#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // A new saved game, its settings from SaveSettings::defaults().
    static SaveSlot defaults();

    // Missing fields, also inside `curTutorial` and `settings`, take the values of `defaults`.
    static SaveSlot fromValue(const pf::sys::Value& object, const SaveSlot& defaults);
    // The fourteen fields; other top-level fields of a loaded file are not carried along
    // (those of `settings` and `curTutorial` are).
    pf::sys::Value toValue() const;
};
