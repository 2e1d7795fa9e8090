/*
 * Checks the NME path helpers against four fixed hosts, each a system name, an executable path and
 * a third folder. Mac paths are built from the executable path inside the bundle, while Linux,
 * Windows and an unknown system build them from the third field. The cases cover save paths, asset
 * folders, the folder listed for a subfolder and the form of font names.
 */
#include <gtest/gtest.h>

#include "app/NME.h"

namespace {

// OTHER names a system with no case of its own, and in these tests it gives the same results as
// LINUX.
const NME::Host MAC{"Mac", "/Applications/Name.app/Contents/MacOS/Name", "/Users/p"};
const NME::Host LINUX{"Linux", "/usr/games/ombrelune", "/g"};
const NME::Host WINDOWS{"Windows", "C:\\G\\ombrelune.exe", "C:\\G"};
const NME::Host OTHER{"BeOS", "/boot/ombrelune", "/g"};

TEST(NMETest, GetPath_ByHost)
{
    struct Case
    {
        const NME::Host& host;
        pf::sys::NullableText sub;
        const char* expected;
    };
    // On Mac the sub-path is appended whole to the Contents folder, with a doubled leading slash.
    // Elsewhere a sub-path with a slash keeps only its second slash-separated part: "a/b/c" and
    // "a/b" give b, "sharedobjects/x.sol" gives x.sol and "/x" gives x, while "errors.log" is kept
    // whole.
    const Case cases[] = {
        {MAC, std::nullopt, "//Applications/Name.app/Contents/"},
        {MAC, "errors.log", "//Applications/Name.app/Contents/errors.log"},
        {MAC, "sharedobjects/x.sol", "//Applications/Name.app/Contents/sharedobjects/x.sol"},
        {LINUX, std::nullopt, "/g/"},
        {LINUX, "", "/g/"},
        {LINUX, "errors.log", "/g/errors.log"},
        {LINUX, "sharedobjects/x.sol", "/g/x.sol"},
        {LINUX, "a/b/c", "/g/b"},
        {LINUX, "a/b", "/g/b"},
        {LINUX, "/x", "/g/x"},
        {OTHER, "errors.log", "/g/errors.log"},
        {OTHER, "a/b/c", "/g/b"},
        {WINDOWS, std::nullopt, "C:\\G\\"},
        {WINDOWS, "errors.log", "C:\\G\\errors.log"},
        {WINDOWS, "a/b/c", "C:\\G\\b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NME::getPath(c.host, c.sub), c.expected) << c.host.system << " " << c.sub.value_or("(null)");
}

TEST(NMETest, AssetFolders_ByHost)
{
    struct Case
    {
        const NME::Host& host;
        const char* assets;
        const char* asset;
        const char* listed;
    };
    // The Linux, other and Windows asset paths join the assets folder and the asset's own assets/
    // prefix, so assets appears twice. Windows turns the asset's slashes into backslashes but
    // joins the listed subfolder with '/'.
    const Case cases[] = {
        {MAC, "//Applications/Name.app/Contents//Resources/",
         "/Applications/Name.app/Contents/Resources/assets/sounds/menu.ogg",
         "//Applications/Name.app/Contents//Resources/"},
        {LINUX, "/g/assets", "/g/assets/assets/sounds/menu.ogg", "/g/assets/lang"},
        {OTHER, "/g/assets", "/g/assets/assets/sounds/menu.ogg", "/g/assets/lang"},
        {WINDOWS, "C:\\G\\assets", "C:\\G\\assets\\assets\\sounds\\menu.ogg", "C:\\G\\assets/lang"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NME::getAssetsPath(c.host), c.assets) << c.host.system;
        EXPECT_EQ(NME::getAssetPath(c.host, "assets/sounds/menu.ogg"), c.asset) << c.host.system;
        EXPECT_EQ(NME::subDirectoryToList(c.host, "lang"), c.listed) << c.host.system;
    }
    EXPECT_EQ(NME::getAssetPath(MAC, "assets/fonts/tip.fnt"),
              "/Applications/Name.app/Contents/Resources/assets/fonts/tip.fnt");
    // getAssetPath collapses a doubled slash inside the asset path and drops the doubled leading
    // slash of the Mac folder.
    EXPECT_EQ(NME::getAssetPath(MAC, "assets//lang/en.lang"),
              "/Applications/Name.app/Contents/Resources/assets/lang/en.lang");
    EXPECT_EQ(NME::getAssetPath(WINDOWS, "assets/music/main.ogg"), "C:\\G\\assets\\assets\\music\\main.ogg");
}

// Surrounding blanks are trimmed. Mac lowercases the name and turns '/' and '.' into '_', Windows
// and Linux drop the .TTF extension and other systems keep it, and other.ttf comes back unchanged
// on every host.
TEST(NMETest, FontName_ByHost)
{
    const std::string ubuntu = " assets/fonts/Ubuntu.TTF ";
    EXPECT_EQ(NME::fontName(MAC, ubuntu), "assets_fonts_ubuntu_ttf");
    EXPECT_EQ(NME::fontName(WINDOWS, ubuntu), "assets/fonts/Ubuntu");
    EXPECT_EQ(NME::fontName(LINUX, ubuntu), "assets/fonts/Ubuntu");
    EXPECT_EQ(NME::fontName(OTHER, ubuntu), "assets/fonts/Ubuntu.TTF");
    for (const NME::Host* host : {&MAC, &WINDOWS, &LINUX, &OTHER})
        EXPECT_EQ(NME::fontName(*host, "other.ttf"), "other.ttf") << host->system;
}

}  // namespace

namespace {

// getVersion gives null in this test program, although the built-in text named version exists, as
// MacLocaleTest shows.
TEST(NMETest, GetVersion_IsNullWithoutProjectResource)
{
    EXPECT_EQ(NME::getVersion(), std::nullopt);
}

}  // namespace
