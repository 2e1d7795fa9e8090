/*
 * Lists what the run folder's packs and loose folders are expected to hold, and reads built packs
 * back for the data tests. Paths are rooted at the build's run folder and at the source tree, both
 * taken from build-time macros. packPlans joins fixed key lists with the particle presets named in
 * the source system.part, plus two plists for each colour the three level catalogues use. Those
 * colours are found by loading every level through Chapter and Map as the game does. packEntries
 * turns a built pack into a key-to-bytes map, and atlasFrames turns atlas XML into frames.
 */
#include "RunFolderInventory.h"

#include <algorithm>
#include <stdexcept>

#include "app/AssetManager.h"
#include "level/Chapter.h"
#include "level/Map.h"
#include "platform/sys/Xml.h"

namespace inventory {

namespace {

std::vector<std::string> presetFiles()
{
    // The preset list is read from the source tree rather than from a built pack, so it states
    // what the packs should hold.
    const fs::path part = sourceDir() / "media/particles/plist/system.part";
    std::vector<std::string> files;
    const pf::sys::Xml document = pf::sys::Xml::parse(readFile(part));
    for (const pf::sys::Xml& root : document.elements()) {
        for (const pf::sys::Xml& entry : root.elements()) {
            const auto key = entry.attribute("key");
            // Only entries with a key name a preset; a file attribute overrides the key-derived
            // name, so a key of smoke with no file gives smoke.plist.
            if (!key)
                continue;
            const auto file = entry.attribute("file");
            files.push_back("media/particles/plist/" + (file ? *file : *key + ".plist"));
        }
    }
    return files;
}

}  // namespace

fs::path runDir()
{
    return fs::path(OM_BINARY_DIR) / "run";
}
fs::path runAssets()
{
    return runDir() / "assets";
}
fs::path sourceDir()
{
    return fs::path(OM_SOURCE_DIR);
}

const std::vector<std::string>& maskIcons()
{
    // Sixteen icons. Tests report pairs by index into this list, so reordering it changes their
    // messages.
    static const std::vector<std::string> icons{"start", "neutral", "teleport", "broken", "weird",  "backtostart",
                                                "iron",  "rainbow", "eject",    "rotate", "shadow", "madteleport",
                                                "auto",  "mean",    "pause",    "happy"};
    return icons;
}

const std::vector<std::string>& paletteColours()
{
    static const std::vector<std::string> colours{"red", "blue", "green", "yellow", "orange", "purple", "pink", "cyan"};
    return colours;
}

std::set<std::string> catalogueColours(const std::string& catalogue)
{
    // Read as the game reads it, so a code counts as a colour exactly when the game takes it for one.
    const ChapterList chapters = Chapter::getChapters(catalogue, readFile(sourceDir() / "media/levels" / catalogue));
    // Chapter::resetState runs once the catalogue is read and before any level is loaded into a
    // Map.
    Chapter::resetState();
    std::set<std::string> colours;
    for (const std::shared_ptr<ChapterRecord>& chapter : chapters) {
        for (const std::shared_ptr<LevelRecord>& level :
             chapter->levels.value_or(std::vector<std::shared_ptr<LevelRecord>>{})) {
            Map map(catalogue);
            map.load(level->data);
            colours.insert(map.getColors().begin(), map.getColors().end());
        }
    }
    return colours;
}

std::set<std::string> levelColours()
{
    std::set<std::string> colours;
    // Union of the three catalogues; merge keeps one copy of each colour.
    for (const char* catalogue : {"chapters.chap", "shadow.chap", "rainbow.chap"})
        colours.merge(catalogueColours(catalogue));
    return colours;
}

std::vector<std::string> spriteFrames(const std::string& definition)
{
    std::vector<std::string> frames;
    for (const std::string& icon : maskIcons())
        frames.push_back(definition == "sd" ? icon + "_mask_hd" : "HD_" + icon + "_mask");
    for (const char* name : {"vblock", "hblock", "flame", "auto"})
        frames.emplace_back(name);
    std::set<std::string> colours(paletteColours().begin(), paletteColours().end());
    // Done tiles cover the palette plus the colours of chapters.chap only; the set drops
    // duplicates and sorts them.
    colours.merge(catalogueColours("chapters.chap"));
    for (const std::string& colour : colours)
        frames.push_back("done_" + colour);
    return frames;
}

const std::vector<std::string>& mapFrames()
{
    // Built once on first call, as are the other static lists here.
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> names;
        for (const char* path : {"mapdot", "dotmappath", "hmappath", "vmappath", "upmappath", "downmappath"}) {
            names.emplace_back(path);
            // Each path piece comes plain and in a _red form, e.g. mapdot and mapdot_red.
            names.push_back(std::string(path) + "_red");
        }
        for (const char* target : {"target_1", "target_12", "target_2", "target_22", "target_3"})
            names.emplace_back(target);
        return names;
    }();
    return frames;
}

const std::vector<std::string>& uiPictures()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names{
            "error",         "button_back",       "button_on",         "button_off", "steps",
            "timer_rainbow", "timer_blackborder", "timer_whiteborder", "title_back", "title_mask",
            "title",         "byquarnvale",       "quarnvale",         "techlogo",   "endmask_hd",
            "HD_endmask"};
        for (const char* entry :
             {"front", "gray", "selected", "arrow", "labyrinth", "rainbow", "shadow", "replay", "gallery", "back"}) {
            names.push_back(std::string("gamemenu_") + entry);
            names.push_back(std::string("gamemenu_") + entry + "_hd");
        }
        // Short names become full pack keys, e.g. steps becomes media/gfx/ui/steps.png.
        for (std::string& name : names)
            name = "media/gfx/ui/" + name + ".png";
        return names;
    }();
    return keys;
}

std::vector<PackPlan> packPlans()
{
    std::vector<PackPlan> plans{
        {"assets/sprites_misc.sfk",
         {"media/gfx/sprites/misc/texture.png", "media/gfx/sprites/misc/texture.xml", "media/gfx/sprites/misc/map.png",
          "media/gfx/sprites/misc/map.xml"}},
        {"assets/ui.sfk", uiPictures()},
        {"assets/sprites_sd.sfk", {"media/gfx/sprites/sd/sd.png", "media/gfx/sprites/sd/sd.xml"}},
        {"assets/sprites_hd.sfk", {"media/gfx/sprites/hd/hd.png", "media/gfx/sprites/hd/hd.xml"}},
        {"assets/chapters.sfk",
         {"media/levels/chapters.chap", "media/levels/shadow.chap", "media/levels/rainbow.chap"}},
        {"assets/particles.sfk", {"media/particles/plist/system.part", "media/particles/plist/timer.plist"}},
    };
    // The particles plan must stay last, because the preset and colour plists are appended to the
    // last plan's keys.
    std::vector<std::string>& particles = plans.back().keys;
    for (const std::string& file : presetFiles())
        particles.push_back(file);
    for (const std::string& colour : levelColours()) {
        // Each colour adds two plists; red gives red.plist and redHD.plist.
        particles.push_back("media/particles/plist/" + colour + ".plist");
        particles.push_back("media/particles/plist/" + colour + "HD.plist");
    }
    // Sorting and then unique drops keys listed twice, such as a preset whose file is also a
    // colour's plist, or timer.plist if system.part names it.
    std::sort(particles.begin(), particles.end());
    particles.erase(std::unique(particles.begin(), particles.end()), particles.end());
    return plans;
}

// GoogleTest uses these to print a parameter; a plan shows only its file and a group only its
// name.
void PrintTo(const PackPlan& plan, std::ostream* out)
{
    *out << plan.file;
}
void PrintTo(const LooseGroup& group, std::ostream* out)
{
    *out << group.name;
}

const std::vector<LooseGroup>& looseGroups()
{
    static const std::vector<LooseGroup> groups = [] {
        std::vector<LooseGroup> list;
        LooseGroup lang{"lang", {}};
        for (const char* file : {"de.lang", "en.lang", "fr.lang", "README.txt"})
            lang.files.push_back(std::string("assets/lang/") + file);
        list.push_back(lang);

        LooseGroup particles{"particle textures", {}};
        for (const char* file :
             {"BoilingFoam.png", "crazy.png", "fire.png", "fireForest.png", "galaxy.png", "smoke.png", "starLines.png"})
            particles.files.push_back(std::string("assets/particles/") + file);
        list.push_back(particles);

        // Fonts start with chapter_1.png, then a .fnt file and its _0.png page for each base name.
        LooseGroup fonts{"fonts", {"assets/fonts/chapter_1.png"}};
        for (const char* base : {"chapter", "info", "libertine", "numbers", "tip", "ubuntip", "ubuntip_lowres",
                                 "ubuntu_big", "ubuntu_big_lowres"}) {
            fonts.files.push_back(std::string("assets/fonts/") + base + ".fnt");
            fonts.files.push_back(std::string("assets/fonts/") + base + "_0.png");
        }
        list.push_back(fonts);

        LooseGroup sounds{"sounds", {}};
        for (const char* name : {"flame", "flameup", "haiku", "lose", "mean", "menu", "ShowMask", "start"})
            sounds.files.push_back(std::string("assets/sounds/") + name + ".ogg");
        list.push_back(sounds);

        LooseGroup music{"music", {}};
        for (const char* name : {"angelos_lament", "end_of_war", "main", "space_kanun", "time_to_wake_up"})
            music.files.push_back(std::string("assets/music/") + name + ".ogg");
        list.push_back(music);
        return list;
    }();
    return groups;
}

const LooseGroup& looseGroup(const std::string& name)
{
    for (const LooseGroup& group : looseGroups()) {
        // Linear search; an unknown name throws runtime_error.
        if (group.name == name)
            return group;
    }
    throw std::runtime_error("no loose group " + name);
}

Entries packEntries(const std::string& packFile)
{
    Entries entries;
    // Reads the built pack under the run folder; the second argument is the pack's relative name.
    for (const auto& [key, buffer] : AssetManager::readPack((runDir() / packFile).string(), packFile)) {
        const auto content = buffer->content();
        // Each buffer's bytes are copied into a string; a key seen twice keeps its last content.
        entries[key] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
    }
    return entries;
}

// Collects every SubTexture of every TextureAtlas element, in document order.
std::vector<Frame> atlasFrames(const std::string& xml)
{
    std::vector<Frame> frames;
    const pf::sys::Xml document = pf::sys::Xml::parse(xml);
    for (const pf::sys::Xml& atlas : document.elementsNamed("TextureAtlas")) {
        for (const pf::sys::Xml& sub : atlas.elementsNamed("SubTexture")) {
            auto number = [&](const char* name) {
                const auto text = sub.attribute(name);
                // A missing attribute reads as -1; text that is not a number makes stoi throw.
                return text ? std::stoi(*text) : -1;
            };
            // A SubTexture without a name gets an empty name.
            frames.push_back(
                {sub.attribute("name").value_or(""), number("x"), number("y"), number("width"), number("height")});
        }
    }
    return frames;
}

}  // namespace inventory
