// The built run folder holds every pack entry and loose file the game reads, where the
// game's readers look for it.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "RunFolderInventory.h"
#include "platform/display/PlainPng.h"

namespace {

using namespace inventory;

class RunFolderPacks : public ::testing::TestWithParam<PackPlan>
{};

TEST_P(RunFolderPacks, PackHoldsItsEntries)
{
    const PackPlan& plan = GetParam();
    ASSERT_TRUE(fs::exists(runDir() / plan.file)) << plan.file;
    const Entries entries = packEntries(plan.file);
    EXPECT_FALSE(entries.empty()) << plan.file << " is empty";
    for (const std::string& key : plan.keys) {
        const auto found = entries.find(key);
        ASSERT_NE(found, entries.end()) << key << " is not in " << plan.file;
        EXPECT_FALSE(found->second.empty()) << key << " has no bytes in " << plan.file;
    }
}

std::string packName(const ::testing::TestParamInfo<PackPlan>& info)
{
    std::string name = fs::path(info.param.file).stem().string();
    return name;
}

INSTANTIATE_TEST_SUITE_P(Packs, RunFolderPacks, ::testing::ValuesIn(packPlans()), packName);

TEST(RunFolder, PackKeysAreUniqueAndNeverLooseFiles)
{
    std::map<std::string, std::string> owner;
    for (const PackPlan& plan : packPlans()) {
        for (const auto& [key, bytes] : packEntries(plan.file)) {
            EXPECT_TRUE(owner.emplace(key, plan.file).second)
                << key << " is in both " << owner[key] << " and " << plan.file;
            EXPECT_FALSE(key.starts_with("/")) << key;
            EXPECT_EQ(key.find('\\'), std::string::npos) << key;
            // Fonts, sounds, music, particle textures and languages are read loose only.
            EXPECT_FALSE(key.starts_with("assets/")) << key << " belongs in the loose folders";
        }
    }
}

TEST(RunFolder, LanguageFolderHoldsOnlyTheLanguageFiles)
{
    // Every "<code>.lang..." file in the listing would be loaded as a language.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(runAssets() / "lang"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"README.txt", "de.lang", "en.lang", "fr.lang"}));
}

TEST(RunFolder, DoubledAssetsPathLeadsBackToTheAssetsFolder)
{
    const fs::path link = runAssets() / "assets";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("."));
    EXPECT_TRUE(fs::equivalent(link, runAssets()));
}

TEST(RunFolder, ParticleTexturesArePictures)
{
    for (const std::string& id : looseGroup("particle textures").files) {
        const Size size = pngSize(readFile(runDir() / id));
        EXPECT_GT(size.width, 0) << id;
        EXPECT_GT(size.height, 0) << id;
    }
}

// Our tools write every picture with an alpha channel in the plain form that is decoded
// without libpng, several times faster: in another form it would still read, but slower.
TEST(RunFolder, EveryPictureWithAlphaIsAPlainPng)
{
    std::map<std::string, std::string> pictures;
    for (const PackPlan& plan : packPlans()) {
        for (const auto& [key, bytes] : packEntries(plan.file)) {
            if (key.ends_with(".png"))
                pictures[plan.file + ": " + key] = bytes;
        }
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(runAssets())) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            pictures[entry.path().string()] = readFile(entry.path());
    }
    constexpr std::size_t kColourType = 25;
    constexpr char kRgba = 6;
    std::size_t withAlpha = 0;
    for (const auto& [name, bytes] : pictures) {
        if (bytes.size() > kColourType && bytes[kColourType] == kRgba) {
            ++withAlpha;
            EXPECT_TRUE(pf::display::decodePlainPng(bytes, 16384)) << name;
        }
    }
    EXPECT_GT(withAlpha, 20u);
}

class RunFolderLoose : public ::testing::TestWithParam<LooseGroup>
{};

// Each loose file answers at both of its paths: the manifest's single "assets/" and the
// doubled "assets/assets/" of the framework's loose readers.
TEST_P(RunFolderLoose, EveryFileAnswersAtBothPaths)
{
    const LooseGroup& group = GetParam();
    for (const std::string& id : group.files) {
        EXPECT_TRUE(fs::is_regular_file(runDir() / id)) << id;
        EXPECT_TRUE(fs::is_regular_file(runAssets() / id)) << "assets/" << id;
        if (fs::is_regular_file(runDir() / id)) {
            EXPECT_GT(fs::file_size(runDir() / id), 0u) << id;
        }
    }
}

std::string groupName(const ::testing::TestParamInfo<LooseGroup>& info)
{
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Loose, RunFolderLoose, ::testing::ValuesIn(looseGroups()), groupName);

}  // namespace
