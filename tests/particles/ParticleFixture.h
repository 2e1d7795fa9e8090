#pragma once

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/ParticleSystem.h"
#include "ParticleEngine/ParticleTextures.h"
#include "app/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Env.h"
#include "platform/sys/Files.h"
#include "platform/sys/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Property-list text of a "dict" with the given key and value elements.
// plist({{"maxParticles", real(50)}}) gives <plist><dict><key>maxParticles</key><real>50</real>...
using PlistEntries = std::vector<std::pair<std::string, std::string>>;

inline std::string real(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return "<real>" + text.str() + "</real>";
}
inline std::string integer(long long value)
{
    return "<integer>" + std::to_string(value) + "</integer>";
}
inline std::string text(const std::string& value)
{
    return "<string>" + value + "</string>";
}

inline std::string plist(const PlistEntries& entries)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries)
        xml += "<key>" + key + "</key>" + value + "\n";
    return xml + "</dict></plist>\n";
}

// Every test runs on Linux in a fresh working folder whose asset folder holds the white
// textures "dot.png" (8 x 8) and "wide.png" (16 x 4) under "assets/particles/", with nothing
// loaded, decoded or scripted.
class ParticleFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "om-particles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        textures = root + "/assets/assets/particles";
        std::filesystem::create_directories(textures);
        pf::sys::Env::fakeSystemName("Linux");
        pf::sys::Env::fakeWorkingDirectory(root);
        pf::display::BitmapData(8, 8, true, 0xFFFFFFFFu).savePNG(textures + "/dot.png");
        pf::display::BitmapData(16, 4, true, 0xFFFFFFFFu).savePNG(textures + "/wide.png");
        resetAll();
    }

    void TearDown() override
    {
        resetAll();
        pf::sys::Env::restore();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static void resetAll()
    {
        pf::sys::Random::restore();
        ParticleTextures::resetState();
        ParticleSystem::resetState();
        AssetManager::resetState();
    }

    // An emitter made from these settings with the texture dot.png (unless they name one).
    static std::shared_ptr<ASParticleSystem> emitter(PlistEntries entries)
    {
        bool named = false;
        for (const auto& entry : entries)
            named = named || entry.first == "textureFileName";
        if (!named)
            entries.emplace_back("textureFileName", text("dot.png"));
        return ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(plist(entries)),
                                                         "assets/particles/");
    }

    // The next `count` draws of RANDOM_MINUS1_1 give `value`.
    static void scriptSpread(double value, std::size_t count)
    {
        pf::sys::Random::script({}, std::vector<double>(count, (value + 1) / 2));
    }

    std::string root;
    std::string textures;
};
