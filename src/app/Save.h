#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/CellType.h"
#include "app/SaveSlot.h"

// The saved game: held in memory, loaded from the save file and written whenever it changes.
class Save
{
public:
    static inline const std::string name = "quarnvale_masks";
    // Null until the first load or reset.
    static inline std::optional<SaveSlot> curSlot;

    Save() = delete;

    // When a new saved game reaches its file: at once, or held back until writeHeldNewGame
    // (start-up holds it so the first frame need not wait for the file).
    enum class NewGame { WrittenAtOnce, Held };

    // Fills curSlot from the save file. No file starts a new saved game, written as `newGame`
    // says; a file read whole but damaged is moved aside first (".bad", then ".bad.1", ... so
    // that no earlier one is replaced; beside the file a link leads to), so the game starts. A
    // file that cannot be read, or a save folder that cannot be made, fails with the path and
    // the reason.
    static void load(NewGame newGame = NewGame::WrittenAtOnce);
    // Writes the new saved game that load held back, once, even if that write fails; nothing
    // when none is held (any write since has written it).
    static void writeHeldNewGame();
    // curSlot = a new saved game. Writes nothing.
    static void reset();
    // Moves curSlot to the given position, then writes it.
    static void save(std::int32_t chapter, std::int32_t level);
    static void saveSettings();

    // Adds the kind's mask code (every teleport is "3:0") to the gallery and writes; false
    // when it was there already.
    static bool addMask(const CellType& type);
    static bool existMask(const CellType& type);

    static bool isVeryFirstPlay();
    static bool maskGalleryEnabled();
    static bool isShadow();
    static bool hasRainbowAccess();
    static void rainbowDone();
    static void shadowDone();
    static void grantRainbowAccess();
    static void revokeRainbowAccess();

    // curSlot, or a failure when no saved game is loaded.
    static SaveSlot& slot();
    // Back to the start of the program: nothing loaded.
    static void resetState();

private:
    static inline bool newGameHeld = false;

    static void startNew(NewGame newGame);
    static void setAside(const std::string& reason);
};
