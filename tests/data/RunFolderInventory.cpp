#include "RunFolderInventory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/AssetManager.h"
#include "platform/sys/Text.h"
#include "platform/sys/Xml.h"

namespace inventory {

namespace {

const fs::path kStage = fs::path(OM_BINARY_DIR) / "assets" / "stage";

// Where each pack's inputs are staged while there is no pack tool.
const std::map<std::string, std::string> kStagedFolder{
    {"assets/sprites_misc.sfk", "media/gfx/sprites/misc"}, {"assets/ui.sfk", "media/gfx/ui"},
    {"assets/sprites_sd.sfk", "media/gfx/sprites/sd"},     {"assets/sprites_hd.sfk", "media/gfx/sprites/hd"},
    {"assets/chapters.sfk", "media/levels"},               {"assets/particles.sfk", "media/particles/plist"},
};

const std::set<std::string> kKindCodes{"SS", "NN", "BB", "WW", "BT", "IR", "XX",
                                       "RO", "EJ", "MT", "AU", "MM", "PP", "AZ"};

std::vector<std::string> presetFiles() {
    const fs::path part = sourceDir() / "media/particles/plist/system.part";
    std::vector<std::string> files;
    if (!fs::exists(part))
        return files;
    const pf::sys::Xml document = pf::sys::Xml::parse(readFile(part));
    for (const pf::sys::Xml& root : document.elements()) {
        for (const pf::sys::Xml& entry : root.elements()) {
            const auto key = entry.attribute("key");
            if (!key)
                continue;
            const auto file = entry.attribute("file");
            files.push_back("media/particles/plist/" + (file ? *file : *key + ".plist"));
        }
    }
    return files;
}

} // namespace

fs::path runDir() { return fs::path(OM_BINARY_DIR) / "run"; }
fs::path runAssets() { return runDir() / "assets"; }
fs::path sourceDir() { return fs::path(OM_SOURCE_DIR); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<std::string>& maskIcons() {
    static const std::vector<std::string> icons{"start",  "neutral", "teleport",    "broken", "weird", "backtostart",
                                                "iron",   "rainbow", "eject",       "rotate", "shadow",
                                                "madteleport", "auto", "mean", "pause", "happy"};
    return icons;
}

const std::vector<std::string>& paletteColours() {
    static const std::vector<std::string> colours{"red", "blue", "green", "yellow", "orange", "purple", "pink", "cyan"};
    return colours;
}

std::set<std::string> catalogueColours(const std::string& catalogue) {
    const fs::path file = sourceDir() / "media/levels" / catalogue;
    std::set<std::string> colours;
    if (!fs::exists(file))
        return colours;
    const pf::sys::Xml document = pf::sys::Xml::parse(readFile(file));
    for (const pf::sys::Xml& root : document.elementsNamed("chapters")) {
        for (const pf::sys::Xml& chapter : root.elements()) {
            for (const pf::sys::Xml& levels : chapter.elementsNamed("levels")) {
                for (const pf::sys::Xml& level : levels.elementsNamed("level")) {
                    for (const std::string& row : pf::sys::split(level.innerText(), "\n")) {
                        for (const std::string& piece : pf::sys::split(row, "-")) {
                            const std::string code = pf::sys::trim(piece);
                            if (!code.empty() && !kKindCodes.contains(code) && !code.starts_with("TT"))
                                colours.insert(code);
                        }
                    }
                }
            }
        }
    }
    return colours;
}

std::vector<std::string> spriteFrames(const std::string& definition) {
    std::vector<std::string> frames;
    for (const std::string& icon : maskIcons())
        frames.push_back(definition == "sd" ? icon + "_mask_hd" : "HD_" + icon + "_mask");
    for (const char* name : {"vblock", "hblock", "flame", "auto"})
        frames.emplace_back(name);
    std::set<std::string> colours(paletteColours().begin(), paletteColours().end());
    colours.merge(catalogueColours("chapters.chap"));
    for (const std::string& colour : colours)
        frames.push_back("done_" + colour);
    return frames;
}

const std::vector<std::string>& mapFrames() {
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> names;
        for (const char* path : {"mapdot", "dotmappath", "hmappath", "vmappath", "upmappath", "downmappath"}) {
            names.emplace_back(path);
            names.push_back(std::string(path) + "_red");
        }
        for (const char* target : {"target_1", "target_12", "target_2", "target_22", "target_3"})
            names.emplace_back(target);
        return names;
    }();
    return frames;
}

const std::vector<std::string>& uiPictures() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names{"error",       "button_back",   "button_on",         "button_off",
                                       "steps",       "timer_rainbow", "timer_blackborder", "timer_whiteborder",
                                       "title_back",  "title_mask",    "title",             "byquarnvale",
                                       "quarnvale",   "techlogo",      "endmask_hd",        "HD_endmask"};
        for (const char* entry :
             {"front", "gray", "selected", "arrow", "labyrinth", "rainbow", "shadow", "replay", "gallery", "back"}) {
            names.push_back(std::string("gamemenu_") + entry);
            names.push_back(std::string("gamemenu_") + entry + "_hd");
        }
        for (std::string& name : names)
            name = "media/gfx/ui/" + name + ".png";
        return names;
    }();
    return keys;
}

std::vector<PackPlan> packPlans() {
    std::vector<PackPlan> plans{
        {"assets/sprites_misc.sfk",
         {"media/gfx/sprites/misc/texture.png", "media/gfx/sprites/misc/texture.xml",
          "media/gfx/sprites/misc/map.png", "media/gfx/sprites/misc/map.xml"},
         ""},
        {"assets/ui.sfk", uiPictures(), ""},
        {"assets/sprites_sd.sfk", {"media/gfx/sprites/sd/sd.png", "media/gfx/sprites/sd/sd.xml"}, ""},
        {"assets/sprites_hd.sfk", {"media/gfx/sprites/hd/hd.png", "media/gfx/sprites/hd/hd.xml"}, ""},
        {"assets/chapters.sfk",
         {"media/levels/chapters.chap", "media/levels/shadow.chap", "media/levels/rainbow.chap"},
         "media/levels"},
        {"assets/particles.sfk", {"media/particles/plist/system.part", "media/particles/plist/timer.plist"},
         "media/particles/plist"},
    };
    std::vector<std::string>& particles = plans.back().keys;
    for (const std::string& file : presetFiles())
        particles.push_back(file);
    std::set<std::string> colours;
    for (const char* catalogue : {"chapters.chap", "shadow.chap", "rainbow.chap"})
        colours.merge(catalogueColours(catalogue));
    for (const std::string& colour : colours) {
        particles.push_back("media/particles/plist/" + colour + ".plist");
        particles.push_back("media/particles/plist/" + colour + "HD.plist");
    }
    std::sort(particles.begin(), particles.end());
    particles.erase(std::unique(particles.begin(), particles.end()), particles.end());
    return plans;
}

void PrintTo(const PackPlan& plan, std::ostream* out) { *out << plan.file; }
void PrintTo(const LooseGroup& group, std::ostream* out) { *out << group.name; }

const std::vector<LooseGroup>& looseGroups() {
    static const std::vector<LooseGroup> groups = [] {
        std::vector<LooseGroup> list;
        LooseGroup lang{"lang", {}, ""};
        for (const char* file : {"de.lang", "en.lang", "fr.lang", "README.txt"})
            lang.files.push_back(std::string("assets/lang/") + file);
        list.push_back(lang);

        LooseGroup particles{"particle textures", {}, ""};
        for (const char* file :
             {"BoilingFoam.png", "crazy.png", "fire.png", "fireForest.png", "galaxy.png", "smoke.png", "starLines.png"})
            particles.files.push_back(std::string("assets/particles/") + file);
        list.push_back(particles);

        LooseGroup fonts{"fonts", {"assets/fonts/chapter_1.png"}, "assets/fonts.cmake"};
        for (const char* base : {"chapter", "info", "libertine", "numbers", "tip", "ubuntip", "ubuntip_lowres",
                                 "ubuntu_big", "ubuntu_big_lowres"}) {
            fonts.files.push_back(std::string("assets/fonts/") + base + ".fnt");
            fonts.files.push_back(std::string("assets/fonts/") + base + "_0.png");
        }
        list.push_back(fonts);

        LooseGroup sounds{"sounds", {}, "assets/sounds.cmake"};
        for (const char* name : {"flame", "flameup", "haiku", "lose", "mean", "menu", "ShowMask", "start"})
            sounds.files.push_back(std::string("assets/sounds/") + name + ".ogg");
        list.push_back(sounds);

        LooseGroup music{"music", {}, "assets/sounds.cmake"};
        for (const char* name : {"angelos_lament", "end_of_war", "main", "space_kanun", "time_to_wake_up"})
            music.files.push_back(std::string("assets/music/") + name + ".ogg");
        list.push_back(music);
        return list;
    }();
    return groups;
}

bool generatorExists(const LooseGroup& group) {
    return group.generator.empty() || fs::exists(sourceDir() / group.generator);
}

bool sourceExists(const PackPlan& plan) {
    const fs::path folder = sourceDir() / plan.source;
    return plan.source.empty() || (fs::is_directory(folder) && !fs::is_empty(folder));
}

bool packsAreStaged() {
    return !fs::exists(sourceDir() / "tools/packtool/CMakeLists.txt");
}

Entries packEntries(const std::string& packFile) {
    Entries entries;
    const fs::path pack = runDir() / packFile;
    if (fs::exists(pack) || !packsAreStaged()) {
        for (const auto& [key, buffer] : AssetManager::readPack(pack.string(), packFile)) {
            const auto content = buffer->content();
            entries[key] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
        }
        return entries;
    }
    const fs::path folder = kStage / kStagedFolder.at(packFile);
    if (!fs::exists(folder))
        return entries;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
        if (file.is_regular_file())
            entries[fs::relative(file.path(), kStage).generic_string()] = readFile(file.path());
    }
    return entries;
}

Size pngSize(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw std::runtime_error("not a PNG");
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(value);
    };
    return {word(16), word(20)};
}

std::vector<Frame> atlasFrames(const std::string& xml) {
    std::vector<Frame> frames;
    const pf::sys::Xml document = pf::sys::Xml::parse(xml);
    for (const pf::sys::Xml& atlas : document.elementsNamed("TextureAtlas")) {
        for (const pf::sys::Xml& sub : atlas.elementsNamed("SubTexture")) {
            auto number = [&](const char* name) {
                const auto text = sub.attribute(name);
                return text ? std::stoi(*text) : -1;
            };
            frames.push_back({sub.attribute("name").value_or(""), number("x"), number("y"), number("width"),
                              number("height")});
        }
    }
    return frames;
}

} // namespace inventory
