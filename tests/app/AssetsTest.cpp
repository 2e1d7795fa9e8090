/*
 * Tests the static asset registry against files written into a temporary run folder. It covers the
 * fixed table of ids and types, cached and uncached picture loading, text and byte reads, sounds
 * made per call, and the exact stdout line each unknown id or library prints. Every test begins
 * and ends with Assets::resetState, so cached pictures and library registrations made by one test
 * never reach the next. Each test writes its files under `run` before asking a getter for the
 * matching id.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempHome.h"
#include "app/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/OggWriter.h"
#include "platform/media/Sound.h"
#include "platform/sys/Files.h"

namespace {

// Builds on TempHome, which supplies the `run` folder, and adds helpers that place files there and
// capture what a call prints.
class AssetsTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Clearing the state both here and in TearDown keeps each test on an empty cache and
        // library table, even when the previous test stopped halfway.
        Assets::resetState();
    }
    void TearDown() override
    {
        Assets::resetState();
        TempHome::TearDown();
    }

    void put(const std::string& path, std::string_view content) const
    {
        std::filesystem::create_directories(std::filesystem::path(run + "/" + path).parent_path());
        pf::sys::Files::write(run + "/" + path, content);
    }

    // Runs the action while gtest captures stdout, then returns everything it printed as one
    // string; an action that prints nothing gives "".
    template <class F> static std::string outputOf(F&& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

// After initialize the table has 49 entries and maps each id to itself. By type they split as 3
// binary, 17 image, 5 music, 8 sound and 16 text, which adds up to 49. getResourceName answers
// only for ids in the table, so a file name that is not listed gives nullopt.
TEST_F(AssetsTest, Table_HoldsFortyNineEntriesEachItsOwnPath)
{
    Assets::initialize();
    ASSERT_EQ(Assets::resourceNames().size(), 49u);
    std::map<std::string, int> perType;
    for (const auto& [id, path] : Assets::resourceNames()) {
        EXPECT_EQ(id, path);
        ++perType[Assets::resourceTypes().at(id)];
    }
    EXPECT_EQ(perType,
              (std::map<std::string, int>{{"binary", 3}, {"image", 17}, {"music", 5}, {"sound", 8}, {"text", 16}}));
    EXPECT_EQ(Assets::resourceTypes().at("assets/ui.sfk"), "text");
    EXPECT_EQ(Assets::resourceTypes().at("assets/sprites_hd.sfk"), "binary");
    EXPECT_EQ(Assets::getResourceName("assets/ui.sfk"), "assets/ui.sfk");
    EXPECT_EQ(Assets::getResourceName("assets/cell_back.png"), std::nullopt);
}

// With the default caching, two calls return the same pointer. Passing false loads a separate
// picture, and the last check shows this does not replace the cached one.
TEST_F(AssetsTest, GetBitmapData_CachesUnlessAskedNotTo)
{
    std::filesystem::create_directories(run + "/assets/particles");
    pf::display::BitmapData(2, 2, true, 0xFFAA0000u).savePNG(run + "/assets/particles/fire.png");
    const auto first = Assets::getBitmapData("assets/particles/fire.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixel32(0, 0), 0xFFAA0000u);
    EXPECT_EQ(Assets::getBitmapData("assets/particles/fire.png"), first);
    const auto fresh = Assets::getBitmapData("assets/particles/fire.png", false);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Assets::getBitmapData("assets/particles/fire.png"), first);
}

// Each case pairs a getter call that must return null with the exact line it must print. An id
// containing a colon is read as library:symbol, so "lib:symbol" and ":symbol" report the unknown
// library "lib" or "" rather than the asset. Asking a getter for an id of another type, such as a
// text pack from getSound, is refused like an unknown id.
TEST_F(AssetsTest, WrongIds_GiveNullWithTheirDiagnostic)
{
    struct Case
    {
        std::function<bool()> isNull;
        const char* line;
    };
    const Case cases[] = {
        {[] { return !Assets::getBitmapData("assets/fonts/tip.fnt"); },
         "Assets:221: [nme.Assets] There is no BitmapData asset with an ID of \"assets/fonts/tip.fnt\"\n"},
        {[] { return !Assets::getBitmapData("assets/cell_back.png"); },
         "Assets:221: [nme.Assets] There is no BitmapData asset with an ID of \"assets/cell_back.png\"\n"},
        {[] { return !Assets::getBitmapData("lib:symbol"); },
         "Assets:215: [nme.Assets] There is no asset library named \"lib\"\n"},
        {[] { return !Assets::getText("nothing"); },
         "Assets:240: [nme.Assets] There is no String or ByteArray asset with an ID of \"nothing\"\n"},
        {[] { return !Assets::getSound("assets/ui.sfk"); },
         "Assets:347: [nme.Assets] There is no Sound asset with an ID of \"assets/ui.sfk\"\n"},
        {[] { return !Assets::getFont("assets/fonts/tip.fnt"); },
         "Assets:259: [nme.Assets] There is no Font asset with an ID of \"assets/fonts/tip.fnt\"\n"},
        {[] { return !Assets::getFont("assets/fonts/tip_0.png"); },
         "Assets:259: [nme.Assets] There is no Font asset with an ID of \"assets/fonts/tip_0.png\"\n"},
        {[] { return !Assets::getMovieClip("lib:symbol:part"); },
         "Assets:311: [nme.Assets] There is no asset library named \"lib\"\n"},
        {[] { return !Assets::getMovieClip(":symbol"); },
         "Assets:311: [nme.Assets] There is no asset library named \"\"\n"},
    };
    // The lambda given to outputOf returns nothing, so the null check's result travels out through
    // the captured flag.
    for (const Case& c : cases) {
        bool isNull = false;
        EXPECT_EQ(outputOf([&] { isNull = c.isNull(); }), c.line);
        EXPECT_TRUE(isNull) << c.line;
    }
}

// A registered library is known: its ids give null without a diagnostic.
TEST_F(AssetsTest, LibraryIds_KnownLibraryGivesNullQuietly)
{
    // Registering any type under "lib" makes ids with that prefix known. The getters still return
    // null for them but print nothing, while an unregistered prefix such as "other" still gets its
    // diagnostic.
    Assets::libraryTypes()["lib"] = "swf";
    const std::string output = outputOf([] {
        EXPECT_EQ(Assets::getBitmapData("lib:picture"), nullptr);
        EXPECT_EQ(Assets::getMovieClip("lib:clip"), nullptr);
    });
    EXPECT_EQ(output, "");
    EXPECT_EQ(outputOf([] { Assets::getMovieClip("other:clip"); }),
              "Assets:311: [nme.Assets] There is no asset library named \"other\"\n");
    // resetState also empties the library table, not only the cache.
    Assets::resetState();
    EXPECT_TRUE(Assets::libraryTypes().empty());
}

TEST_F(AssetsTest, GetTextAndBytes_ReadTheFile)
{
    put("assets/lang/README.txt", "How to translate\n");
    EXPECT_EQ(Assets::getText("assets/lang/README.txt"), "How to translate\n");
    // The file holds 16 characters of text plus the newline, so 17 bytes.
    EXPECT_EQ(Assets::getBytes("assets/lang/README.txt")->length, 17);
    EXPECT_ANY_THROW(Assets::getBytes("assets/lang/de.lang"));  // known, but not there
}

// Writes a tenth of a second of mono silence (2205 samples at 22050 Hz) as Ogg Vorbis under a
// music id and a sound id. Both load, and asking for the same id again gives a different object,
// so sounds are not cached the way pictures are.
TEST_F(AssetsTest, GetSound_MakesANewSoundPerCall)
{
    const std::vector<float> silence(2205, 0.0f);
    for (const char* path : {"assets/music/main.ogg", "assets/sounds/menu.ogg"}) {
        std::filesystem::create_directories(std::filesystem::path(run + "/" + path).parent_path());
        pf::media::writeOggVorbis(run + "/" + path, silence, 22050, 1);
    }
    const auto music = Assets::getSound("assets/music/main.ogg");
    const auto effect = Assets::getSound("assets/sounds/menu.ogg");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(Assets::getSound("assets/sounds/menu.ogg"), effect);
}

}  // namespace
