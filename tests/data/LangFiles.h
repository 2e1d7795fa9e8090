#pragma once

// The shipped language files and built-in texts, loaded through the game's Language tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/CellType.h"
#include "app/Com.h"
#include "app/Language.h"
#include "platform/sys/Text.h"

namespace langdata {

namespace fs = std::filesystem;

inline const std::array<std::string, 3> kLanguages{"en", "fr", "de"};
inline const std::array<std::string, 8> kColours{"red", "blue", "green", "yellow", "orange", "purple", "pink", "cyan"};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

// Code points of a UTF-8 text; false when the bytes are not well-formed UTF-8.
inline bool decodeUtf8(std::string_view text, std::vector<char32_t>& out)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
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

// Every icon the gallery can show: the kinds and the colours of the palette.
inline std::vector<std::string> galleryIcons()
{
    std::vector<std::string> icons = kindIcons();
    for (const std::string& colour : kColours)
        icons.push_back(Com::getTypeIcon(CellType::COLOR(colour)));
    return icons;
}

// Loads the three shipped files; each test selects a language with Language::set.
class LangFixture : public ::testing::Test {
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

} // namespace langdata
