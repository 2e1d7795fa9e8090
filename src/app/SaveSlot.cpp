/*
 * Reads and writes the whole saved game. fromValue takes each top-level field through SaveFields,
 * range-checking positions and counts, and hands the nested curTutorial and settings objects to
 * their own fromValue with the matching defaults. toValue writes the fields back and nests the two
 * sub-values.
 */
#include "app/SaveSlot.h"

#include "app/SaveFields.h"

SaveSlot SaveSlot::defaults()
{
    SaveSlot slot;
    // Only the settings need building, because the language decides the default keys; the other
    // fields keep their member defaults.
    slot.settings = SaveSettings::defaults();
    return slot;
}

SaveSlot SaveSlot::fromValue(const pf::sys::Value& object, const SaveSlot& defaults)
{
    const SaveFields fields(object);
    SaveSlot slot;
    slot.curChapter = fields.readInt("curChapter", defaults.curChapter, POSITION);
    slot.curTutorial = SaveTutorial::fromValue(fields.readObject("curTutorial"), defaults.curTutorial);
    slot.curLevel = fields.readInt("curLevel", defaults.curLevel, POSITION);
    slot.settings = SaveSettings::fromValue(fields.readObject("settings"), defaults.settings);
    // These two lists take no defaults, unlike the other fields.
    slot.maskGallery = fields.readTexts("maskGallery");
    slot.maskCount = fields.readInt("maskCount", defaults.maskCount, COUNT_RANGE);
    slot.firstPlay = fields.readBool("firstPlay", defaults.firstPlay);
    slot.rainbowLabyrinthDone = fields.readBool("rainbowLabyrinthDone", defaults.rainbowLabyrinthDone);
    slot.shadowLabyrinthDone = fields.readBool("shadowLabyrinthDone", defaults.shadowLabyrinthDone);
    slot.rainbowLabyrinthAccess = fields.readBool("rainbowLabyrinthAccess", defaults.rainbowLabyrinthAccess);
    slot.levelCount = fields.readInt("levelCount", defaults.levelCount, LEVEL_COUNT);
    slot.map_enabled = fields.readBool("map_enabled", defaults.map_enabled);
    slot.record = fields.readInts("record", COUNT_RANGE);
    slot.curChallenge = fields.readInt("curChallenge", defaults.curChallenge, CHALLENGE);
    return slot;
}

pf::sys::Value SaveSlot::toValue() const
{
    // The map starts empty, so top-level fields this struct does not know are dropped, while the
    // nested values keep theirs through their own unknown maps.
    pf::sys::ValueMap map;
    map.set("curChapter", curChapter);
    map.set("curTutorial", curTutorial.toValue());
    map.set("curLevel", curLevel);
    map.set("settings", settings.toValue());
    map.set("maskGallery", SaveFields::texts(maskGallery));
    map.set("maskCount", maskCount);
    map.set("firstPlay", firstPlay);
    map.set("rainbowLabyrinthDone", rainbowLabyrinthDone);
    map.set("shadowLabyrinthDone", shadowLabyrinthDone);
    map.set("rainbowLabyrinthAccess", rainbowLabyrinthAccess);
    map.set("levelCount", levelCount);
    map.set("map_enabled", map_enabled);
    map.set("record", SaveFields::ints(record));
    map.set("curChallenge", curChallenge);
    return pf::sys::Value(std::move(map));
}
