#include "app/Save.h"

#include <algorithm>

#include "app/Com.h"
#include "app/SharedObject.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Trace.h"

namespace {

std::string maskCode(const CellType& type)
{
    return type.kind() == CellType::Kind::TELEPORT ? "3:0" : Com::maskToString(type);
}

// The stored JSON object, or a failure saying why the file is no saved game.
pf::sys::Value storedObject(const pf::sys::Value& stored)
{
    if (!stored.isString())
        throw pf::Failure("the stored value is no text");
    pf::sys::Value object = pf::sys::parseJson(stored.asString());
    if (!object.isMap())
        throw pf::Failure("the stored text is no JSON object");
    return object;
}

}  // namespace

void Save::load(NewGame newGame)
{
    // A file that cannot be read is not damaged: its failure ends the start, the file untouched.
    const std::optional<std::string> bytes = SharedObject::readFile(name);
    std::optional<SaveSlot> loaded;
    if (bytes) {
        try {
            loaded = SaveSlot::fromValue(storedObject(SharedObject::decodeFile(*bytes)), SaveSlot::defaults());
        } catch (const std::exception& error) {
            setAside(error.what());
        }
    }
    if (loaded)
        curSlot = std::move(loaded);
    else
        startNew(newGame);
}

void Save::writeHeldNewGame()
{
    if (!newGameHeld)
        return;
    // Taken first: a write that fails is reported once, not again in every frame after it.
    newGameHeld = false;
    saveSettings();
}

void Save::setAside(const std::string& reason)
{
    const std::string path = SharedObject::getFilePath(name);
    try {
        // Beside the file a link leads to, so that the link stays and the new game goes there.
        const std::string file = pf::sys::Files::followLinks(path);
        // An older damaged file is never replaced: the next free ".bad", ".bad.1", ".bad.2", ...
        std::string aside = file + ".bad";
        for (int n = 1; pf::sys::Files::exists(aside); ++n)
            aside = file + ".bad." + std::to_string(n);
        pf::sys::Files::rename(file, aside);
        pf::sys::trace("Save", __LINE__, "Damaged save file moved to " + aside + ": " + reason);
    } catch (const pf::Failure& failure) {
        pf::sys::trace("Save", __LINE__,
                       "Damaged save file " + path + " (" + reason + ") not moved: " + failure.text());
    }
}

void Save::startNew(NewGame newGame)
{
    // A new saved game already stands at the first level.
    reset();
    newGameHeld = true;
    if (newGame == NewGame::WrittenAtOnce)
        writeHeldNewGame();
}

void Save::reset()
{
    curSlot = SaveSlot::defaults();
}

void Save::save(std::int32_t chapter, std::int32_t level)
{
    SaveSlot& current = slot();
    current.curChapter = chapter;
    current.curLevel = level;
    saveSettings();
}

void Save::saveSettings()
{
    SharedObject::save(name, pf::sys::toJson(slot().toValue()));
    newGameHeld = false;
}

bool Save::addMask(const CellType& type)
{
    if (existMask(type))
        return false;
    SaveSlot& current = slot();
    current.maskGallery.push_back(maskCode(type));
    ++current.maskCount;
    saveSettings();
    return true;
}

bool Save::existMask(const CellType& type)
{
    const std::vector<std::string>& gallery = slot().maskGallery;
    return std::find(gallery.begin(), gallery.end(), maskCode(type)) != gallery.end();
}

bool Save::isVeryFirstPlay()
{
    return curSlot && curSlot->firstPlay;
}

bool Save::maskGalleryEnabled()
{
    return curSlot && curSlot->maskCount > 0;
}

bool Save::isShadow()
{
    return curSlot && curSlot->rainbowLabyrinthDone;
}

bool Save::hasRainbowAccess()
{
    return curSlot && curSlot->rainbowLabyrinthAccess;
}

void Save::rainbowDone()
{
    slot().rainbowLabyrinthDone = true;
    saveSettings();
}

void Save::shadowDone()
{
    slot().shadowLabyrinthDone = true;
    saveSettings();
}

void Save::grantRainbowAccess()
{
    slot().rainbowLabyrinthAccess = true;
    saveSettings();
}

void Save::revokeRainbowAccess()
{
    slot().rainbowLabyrinthAccess = false;
    saveSettings();
}

SaveSlot& Save::slot()
{
    if (!curSlot)
        throw pf::Failure("No saved game loaded");
    return *curSlot;
}

void Save::resetState()
{
    curSlot.reset();
    newGameHeld = false;
}
