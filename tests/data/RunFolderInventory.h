#pragma once

// What the built run folder must hold: every pack entry, atlas frame and loose file the
// game can ask for, and small readers to look inside it.

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "DataFiles.h"

namespace inventory {

namespace fs = std::filesystem;
using datafiles::pngSize;
using datafiles::readFile;
using datafiles::Size;

fs::path runDir();     // the run folder of this build
fs::path runAssets();  // runDir() / "assets"
fs::path sourceDir();

// The 16 mask icons: every cell kind plus "happy".
const std::vector<std::string>& maskIcons();
// The colour codes of the palette.
const std::vector<std::string>& paletteColours();
// The colour codes used by the levels of one catalogue file (media/levels/<name>),
// read from the committed source.
std::set<std::string> catalogueColours(const std::string& catalogue);
// The colour codes of every level of the three catalogues.
std::set<std::string> levelColours();

// The frames of the SD atlas ("sd") or the HD atlas ("hd").
std::vector<std::string> spriteFrames(const std::string& definition);
const std::vector<std::string>& mapFrames();
// The 36 interface pictures, as pack keys.
const std::vector<std::string>& uiPictures();

struct PackPlan
{
    std::string file;               // "assets/ui.sfk"
    std::vector<std::string> keys;  // entries it must hold
};
void PrintTo(const PackPlan& plan, std::ostream* out);
// Every pack with the entries we put in it. Preset files named by system.part and the
// per-colour emitters are added from the committed sources.
std::vector<PackPlan> packPlans();

struct LooseGroup
{
    std::string name;                // "fonts"
    std::vector<std::string> files;  // manifest ids, e.g. "assets/fonts/tip.fnt"
};
void PrintTo(const LooseGroup& group, std::ostream* out);
const std::vector<LooseGroup>& looseGroups();
// The group of that name; throws when there is none.
const LooseGroup& looseGroup(const std::string& name);

// Entry path -> bytes of one pack of the run folder, read through the game's pack reader;
// throws when the pack is missing or damaged.
using Entries = std::map<std::string, std::string>;
Entries packEntries(const std::string& packFile);

struct Frame
{
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};
// The frames of a Sparrow frame list, read with the game's XML reader.
std::vector<Frame> atlasFrames(const std::string& xml);

}  // namespace inventory
