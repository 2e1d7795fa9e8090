#pragma once

// What the built run folder must hold: every pack entry, atlas frame and loose file the
// game can ask for, and small readers to look inside it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace inventory {

namespace fs = std::filesystem;

fs::path runDir();          // the run folder of this build
fs::path runAssets();       // runDir() / "assets"
fs::path sourceDir();

// The 16 mask icons: every cell kind plus "happy".
const std::vector<std::string>& maskIcons();
// The colour codes of the palette.
const std::vector<std::string>& paletteColours();
// The colour codes used by the levels of one catalogue file (media/levels/<name>),
// read from the committed source; empty when the file does not exist.
std::set<std::string> catalogueColours(const std::string& catalogue);

// The frames of the SD atlas ("sd") or the HD atlas ("hd").
std::vector<std::string> spriteFrames(const std::string& definition);
const std::vector<std::string>& mapFrames();
// The 36 interface pictures, as pack keys.
const std::vector<std::string>& uiPictures();

struct PackPlan {
    std::string file;               // "assets/ui.sfk"
    std::vector<std::string> keys;  // entries it must hold
    std::string source;             // committed folder its entries are copied from; "" when drawn
};
void PrintTo(const PackPlan& plan, std::ostream* out);
// Every pack with the entries we put in it. Preset files named by system.part and the
// per-colour emitters are added from the committed sources.
std::vector<PackPlan> packPlans();

struct LooseGroup {
    std::string name;                // "fonts"
    std::vector<std::string> files;  // manifest ids, e.g. "assets/fonts/tip.fnt"
    std::string generator;           // the build script that makes them; "" when always built
};
void PrintTo(const LooseGroup& group, std::ostream* out);
const std::vector<LooseGroup>& looseGroups();
// True when the build has a way to make the group (its generator script is committed).
bool generatorExists(const LooseGroup& group);
// True when the committed data a pack is made from exists.
bool sourceExists(const PackPlan& plan);

// Entry path -> bytes of one pack. Read through the game's pack reader when the pack file
// exists; while the build has no pack tool, the staged pack inputs stand in for it.
using Entries = std::map<std::string, std::string>;
Entries packEntries(const std::string& packFile);
// Whether packEntries() had to fall back on the staged inputs.
bool packsAreStaged();

struct Size {
    int width = 0;
    int height = 0;
};
// The size in a PNG header; throws when the bytes are not a PNG.
Size pngSize(const std::string& bytes);

struct Frame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};
// The frames of a Sparrow frame list, read with the game's XML reader.
std::vector<Frame> atlasFrames(const std::string& xml);

std::string readFile(const fs::path& path);

} // namespace inventory
