#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

// A small asset set made by code, laid out in a run folder as the game reads it:
// run/assets/ holds the packs and the loose folders, and run/assets/assets links back to it.
namespace fixture {

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline void linkAssets(const std::string& run)
{
    std::filesystem::create_directories(run + "/assets");
    if (!std::filesystem::exists(run + "/assets/assets"))
        std::filesystem::create_directory_symlink(".", run + "/assets/assets");
}

// A picture of one colour with a darker frame one pixel wide, as a PNG file.
inline void writePicture(const std::string& path, int width, int height, std::uint32_t rgb)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    pf::display::Sprite painter;
    painter.graphics().beginFill(rgb & 0x7F7F7Fu);
    painter.graphics().drawRect(0, 0, width, height);
    painter.graphics().beginFill(rgb);
    painter.graphics().drawRect(1, 1, width - 2, height - 2);
    painter.graphics().endFill();
    pf::display::BitmapData picture(width, height, true, 0);
    picture.draw(painter);
    picture.savePNG(path);
}

// A font of solid white blocks, one per printable ASCII character (the space draws
// nothing), 8 pixels wide on a 10-pixel advance and `lineHeight` high.
inline void writeBlockFont(const std::string& run, const std::string& base, int lineHeight = 16)
{
    const std::string folder = run + "/assets/fonts/";
    constexpr int cell = 10;
    constexpr int columns = 16;
    const int glyphHeight = lineHeight - 4;
    pf::display::Sprite painter;
    painter.graphics().beginFill(0xFFFFFF);
    std::string chars;
    for (int code = 32; code < 127; ++code) {
        const int index = code - 32;
        const int x = (index % columns) * cell;
        const int y = (index / columns) * lineHeight;
        const int width = code == 32 ? 0 : 8;
        const int height = code == 32 ? 0 : glyphHeight;
        if (width > 0)
            painter.graphics().drawRect(x, y, width, height);
        chars += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                 "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                 "\" xoffset=\"1\" yoffset=\"2\" xadvance=\"" + std::to_string(cell) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    painter.graphics().endFill();
    const int pageWidth = columns * cell;
    const int pageHeight = 6 * lineHeight;
    pf::display::BitmapData page(pageWidth, pageHeight, true, 0);
    page.draw(painter);
    std::filesystem::create_directories(folder);
    page.savePNG(folder + base + "_0.png");
    writeText(folder + base + ".fnt", "<?xml version=\"1.0\"?>\n<font>\n<info face=\"" + base +
                                          "\" size=\"12\"/>\n<common lineHeight=\"" + std::to_string(lineHeight) +
                                          "\" base=\"" + std::to_string(lineHeight - 2) + "\" scaleW=\"" +
                                          std::to_string(pageWidth) + "\" scaleH=\"" + std::to_string(pageHeight) +
                                          "\" pages=\"1\"/>\n<pages><page id=\"0\" file=\"" + base +
                                          "_0.png\"/></pages>\n<chars count=\"95\">\n" + chars + "</chars>\n</font>\n");
}

// The paper atlas: one frame "papertexture" of the given size.
inline void writePaper(const std::string& folder, int width = 64, int height = 40)
{
    writePicture(folder + "/texture.png", width, height, 0xE8DCC0);
    writeText(folder + "/texture.xml",
              "<TextureAtlas imagePath=\"texture.png\"><SubTexture name=\"papertexture\" x=\"0\" "
              "y=\"0\" width=\"" +
                  std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/></TextureAtlas>");
}

// Puts files into the asset table under their asset paths, as a loaded pack would.
inline void addAssets(const std::map<std::string, std::string>& pathToFile)
{
    for (const auto& [path, file] : pathToFile)
        AssetManager::add(file, path);
}

// The paper atlas in the asset table.
inline void addPaper(const std::string& scratch, int width = 64, int height = 40)
{
    writePaper(scratch, width, height);
    addAssets({{"media/gfx/sprites/misc/texture.png", scratch + "/texture.png"},
               {"media/gfx/sprites/misc/texture.xml", scratch + "/texture.xml"}});
}

// Writes the pack run/assets/<name>.sfk holding the files under their asset paths. The
// asset table is left empty, as at start-up.
inline void writePack(const std::string& run, const std::string& name,
                      const std::map<std::string, std::string>& pathToFile)
{
    AssetManager::resetState();
    addAssets(pathToFile);
    AssetManager::write(run + "/assets/" + name + ".sfk");
    AssetManager::resetState();
}

}  // namespace fixture
