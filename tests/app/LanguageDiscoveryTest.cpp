/*
 * Tests how Language::discover finds language files for each host system and reads them into name
 * and content pairs. On Linux and BSD it lists assets/lang under the run folder and keeps files
 * whose name part after the first dot is lang. Without that folder, it reads the codes en, fr and
 * de, in that order, from assets/assets/lang. On a faked Mac host it looks in the bundle's
 * Contents/Resources instead. The fixture builds on TempHome's root and run folders and resets
 * Language around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FailureText.h"
#include "TempHome.h"
#include "app/Language.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

namespace {

class LanguageDiscoveryTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // resources is the folder that Mac discovery reads when the executable is faked at
        // root/Name.app/Contents/MacOS/Name.
        Language::resetState();
        resources = root + "/Name.app/Contents/Resources";
    }
    void TearDown() override
    {
        Language::resetState();
        TempHome::TearDown();
    }

    // The parent folders are created first, so nested paths such as assets/lang can be written
    // into a fresh temporary tree.
    static void put(const std::string& path, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        pf::sys::Files::write(path, std::string_view(content));
    }

    // Fakes the system name and executable path that discovery reads, so it searches the bundle
    // under root.
    void poseAsMac()
    {
        pf::sys::Env::fakeSystemName("Mac");
        pf::sys::Env::fakeExecutablePath(root + "/Name.app/Contents/MacOS/Name");
    }

    // Joins each file as "name=content", so a single comparison checks codes, contents and their
    // order.
    static std::vector<std::string> codes(const std::vector<Language::File>& files)
    {
        std::vector<std::string> result;
        for (const Language::File& file : files)
            result.push_back(file.name + "=" + file.content);
        return result;
    }

    std::string resources;
};

TEST_F(LanguageDiscoveryTest, Linux_ListsTheLangFolder)
{
    // Both systems take the same path; assets is removed each round so that the listing is rebuilt
    // from scratch.
    for (const char* system : {"Linux", "BSD"}) {
        pf::sys::Env::fakeSystemName(system);
        std::filesystem::remove_all(run + "/assets");
        put(run + "/assets/lang/en.lang", "t=en");
        put(run + "/assets/lang/en_GB.lang", "t=gb");
        put(run + "/assets/lang/de.lang.bak", "t=de");
        put(run + "/assets/lang/fr.old.lang", "t=old");
        put(run + "/assets/lang/README.txt", "notes");
        std::filesystem::create_directories(run + "/assets/lang/it.lang");
        // Results are sorted by code. de.lang.bak counts because the part after its first dot is
        // lang, while fr.old.lang, README.txt and the folder it.lang are dropped.
        EXPECT_EQ(codes(Language::discover()), (std::vector<std::string>{"de=t=de", "en=t=en", "en_GB=t=gb"}))
            << system;
    }
    // init runs discovery on the last faked system and selects en, whose table holds t=en.
    Language::init();
    EXPECT_EQ(Language::currentLanguage(), "en");
    EXPECT_EQ(Language::get("t"), "en");
}

// Forced codes keep their fixed order, not sorted order, and a missing forced file makes discovery
// throw.
TEST_F(LanguageDiscoveryTest, Linux_WithoutLangFolder_ReadsTheForcedCodes)
{
    for (const char* code : {"en", "fr", "de"})
        put(run + "/assets/assets/lang/" + code + ".lang", std::string("t=") + code);
    EXPECT_EQ(codes(Language::discover()), (std::vector<std::string>{"en=t=en", "fr=t=fr", "de=t=de"}));

    std::filesystem::remove(run + "/assets/assets/lang/de.lang");
    EXPECT_THROW(Language::discover(), pf::Failure);
}

// A listing with files but no usable name still fails to find a language.
TEST_F(LanguageDiscoveryTest, Linux_OnlyUnusableNames_FailsToDetect)
{
    put(run + "/assets/lang/README.txt", "notes");
    EXPECT_EQ(failureOf([] { Language::init(); }), "No language file detected");
}

// On Mac the names are matched directly in Resources: the pack ui.sfk and the folder named
// language are ignored, and the rest are sorted.
TEST_F(LanguageDiscoveryTest, Mac_MatchesNamesInTheAssetFolder)
{
    poseAsMac();
    put(resources + "/en.lang", "t=en");
    put(resources + "/fr.lang", "t=fr");
    put(resources + "/de.lang.bak", "t=de");
    put(resources + "/ui.sfk", "pack");
    std::filesystem::create_directories(resources + "/language");
    EXPECT_EQ(codes(Language::discover()), (std::vector<std::string>{"de=t=de", "en=t=en", "fr=t=fr"}));
}

TEST_F(LanguageDiscoveryTest, Mac_FilesOnlyUnderAssetsLang_UseTheFallback)
{
    poseAsMac();
    for (const char* code : {"en", "fr", "de"})
        put(resources + "/assets/lang/" + code + ".lang", std::string("t=") + code);
    // Resources holds only the assets folder, so no name matches and the forced codes are read
    // from Resources/assets/lang in the order en, fr, de.
    EXPECT_EQ(codes(Language::discover()), (std::vector<std::string>{"en=t=en", "fr=t=fr", "de=t=de"}));

    // A folder named lang makes the listing non-empty, and it is no file.
    std::filesystem::create_directories(resources + "/lang");
    EXPECT_EQ(failureOf([] { Language::discover(); }), "No language file detected");
}

}  // namespace
