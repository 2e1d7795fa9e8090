#pragma once

// The shipped language files and built-in texts, loaded through the game's Language tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DataFiles.h"
#include "RunFolderInventory.h"
#include "app/CellType.h"
#include "app/Com.h"
#include "app/Language.h"
#include "platform/sys/Text.h"

namespace langdata {

namespace fs = std::filesystem;
using datafiles::decodeUtf8;
using datafiles::readFile;

inline const std::array<std::string, 3> kLanguages{"en", "fr", "de"};

inline fs::path langPath(const std::string& code)
{
    return fs::path(OM_SOURCE_DIR) / "assets" / "lang" / (code + ".lang");
}

inline fs::path resourcePath(const std::string& name)
{
    return fs::path(OM_SOURCE_DIR) / "resources" / name;
}

inline std::vector<std::string> lines(std::string_view text)
{
    return pf::sys::split(text, "\n");
}

// The icon name of every cell kind but the colours, as the game derives it.
inline std::vector<std::string> kindIcons()
{
    std::vector<std::string> icons;
    for (std::int32_t index = 0; index < CellType::COUNT; ++index) {
        if (index == static_cast<std::int32_t>(CellType::Kind::COLOR))
            continue;
        const bool takesNumber = index == static_cast<std::int32_t>(CellType::Kind::TELEPORT);
        const std::vector<std::string> args = takesNumber ? std::vector<std::string>{"0"} : std::vector<std::string>{};
        icons.push_back(Com::getTypeIcon(CellType::fromIndex(index, args)));
    }
    return icons;
}

// Every icon the gallery can show: the kinds, the palette's colours and any other colour
// a level uses.
inline std::vector<std::string> galleryIcons()
{
    std::vector<std::string> icons = kindIcons();
    std::set<std::string> colours(inventory::paletteColours().begin(), inventory::paletteColours().end());
    colours.merge(inventory::levelColours());
    for (const std::string& colour : colours)
        icons.push_back(Com::getTypeIcon(CellType::COLOR(colour)));
    return icons;
}

// Loads the three shipped files; each test selects a language with Language::set.
class LangFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Language::File> files;
        for (const std::string& code : kLanguages) {
            files.push_back({code, readFile(langPath(code))});
            // A line without "=" would stop the game at start-up.
            ASSERT_NO_THROW(tables[code] = Language::parse(files.back().content)) << code << ".lang";
        }
        Language::load(files);
    }
    void TearDown() override { Language::resetState(); }

    std::map<std::string, Language::Table> tables;
};

}  // namespace langdata
