/*
 * Tests how the app starts. It checks the language chosen from saved settings, when a new save
 * file is written, the headless window's size and package fields, and the exit status and printed
 * error of ApplicationMain::entry. It also checks that getAsset chooses a getter by file kind.
 * SetUp writes English and French language files that share a hello key. LanguageProbe records the
 * language current when the first state's init runs. OneFrame quits or throws at its first update.
 * Both keep static flags that SetUp resets, because statics outlive each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "FixtureAssets.h"
#include "ProbeScreens.h"
#include "ReportFormat.h"
#include "app/ApplicationMain.h"
#include "app/SharedObject.h"
#include "platform/sys/ByteArray.h"

namespace {

// Notes the language that is current when it is made.
class LanguageProbe : public AppState
{
public:
    // Static so the test can read it after App::main returns; SetUp clears it before each test.
    static inline pf::sys::NullableText seen;
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<LanguageProbe>(app); }
    void init() override { seen = Language::currentLanguage(); }
};

// Ends the game at its first frame, or fails there.
class OneFrame : public AppState
{
public:
    // Set by a test before entry so the first update throws instead of quitting.
    static inline bool fail = false;
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<OneFrame>(app); }
    void update() override
    {
        if (fail) {
            app.initDone = false;  // the branch without error logging, whatever the build
            throw pf::Failure("broken frame");
        }
        // Ends the game loop after one frame, which lets entry return.
        app.quit();
    }
};

class StartupTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        LanguageProbe::seen = std::nullopt;
        OneFrame::fail = false;
        fixture::linkAssets(run);
        fixture::writeText(run + "/assets/lang/en.lang", "default_layout=wasd\ndefault_key_mute=m\nhello=Hello\n");
        fixture::writeText(run + "/assets/lang/fr.lang", "default_layout=zqsd\ndefault_key_mute=m\nhello=Bonjour\n");
    }

    // A save file whose settings hold this language.
    static void storeLanguage(const pf::sys::NullableText& code)
    {
        // Saves settings holding the given code, then drops in-memory state, so App::main must
        // read the language back from disk.
        Save::reset();
        Save::slot().settings.lang = code;
        Save::saveSettings();
        Save::resetState();
    }

    // The path where the save named Save::name is stored, used to check whether the save exists
    // yet.
    std::string saveFile() const { return SharedObject::getFilePath(Save::name); }
};

// With no save, the language stays unset and English is used. The app is the stage's first child.
// The save file is absent after the first frame and present after the second.
TEST_F(StartupTest, FirstRunWritesANewSaveAfterTheFirstFrameAndKeepsEnglish)
{
    openStage();
    App::main(LanguageProbe::create);
    EXPECT_FALSE(Save::slot().settings.lang.has_value());
    EXPECT_EQ(LanguageProbe::seen, "en");
    EXPECT_FALSE(MacLocale::supported().empty());
    ASSERT_NE(App::instance, nullptr);
    EXPECT_NE(App::instance->state, nullptr);
    EXPECT_EQ(pf::display::Lib::current()->getChildIndex(App::instance), 0);
    // The first frame goes out without waiting for the file; the next one writes it.
    step();
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    step();
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(StartupTest, QuittingBeforeTheSecondFrameStillWritesTheNewSave)
{
    openStage();
    // Quitting writes the pending new save even though the second frame never ran.
    App::main(LanguageProbe::create);
    step();
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    App::instance->quit();
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(StartupTest, StoredLanguageIsCurrentBeforeTheFirstScreen)
{
    // The stored French setting is applied before the first state's init runs, so the probe sees
    // "fr" and lookups return French.
    storeLanguage("fr");
    openStage();
    App::main(LanguageProbe::create);
    EXPECT_EQ(LanguageProbe::seen, "fr");
    EXPECT_EQ(Language::get("hello"), "Bonjour");
}

TEST_F(StartupTest, StoredLanguageWithoutItsFileFallsBackToEnglish)
{
    // A stored code with no language file is not fatal. English is used, the setting is cleared,
    // and the printed output names the code.
    storeLanguage("xx");
    openStage();
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(App::main(LanguageProbe::create));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(LanguageProbe::seen, "en");
    EXPECT_FALSE(Save::slot().settings.lang.has_value());
    EXPECT_NE(out.find("xx"), std::string::npos) << out;
}

TEST_F(StartupTest, MissingLanguageFilesStopTheStart)
{
    // Without any language file, startup throws and no App instance is left.
    std::filesystem::remove_all(run + "/assets/lang");
    openStage();
    EXPECT_THROW(App::main(LanguageProbe::create), pf::Failure);
    EXPECT_EQ(App::instance, nullptr);
}

TEST_F(StartupTest, HeadlessWindowHasTheGamesSizeAndPackage)
{
    // The second argument runs without a window. The stage size, frame rate, background colour,
    // package fields and flags are each checked against fixed values.
    ApplicationMain::main(LanguageProbe::create, true);
    ASSERT_NE(App::instance, nullptr);
    EXPECT_EQ(App::instance->stageWidth, 1280.0);
    EXPECT_EQ(App::instance->stageHeight, 800.0);
    EXPECT_EQ(stage().frameRate(), 62.0);
    EXPECT_EQ(stage().color(), 0x000000u);
    EXPECT_EQ(pf::display::Lib::package().company, "QuarnVale");
    EXPECT_EQ(pf::display::Lib::package().file, "ombrelune");
    EXPECT_EQ(pf::display::Lib::package().version, "1.0.3");
    EXPECT_EQ(ApplicationMain::flags(), 56);
}

TEST_F(StartupTest, EntryRunsTheGameToItsEnd)
{
    ::testing::internal::CaptureStdout();
    // A game that quits normally gives status 0, prints nothing, and leaves startGame registered
    // in Screens.
    const int status = ApplicationMain::entry({.init = OneFrame::create, .startGame = PlainScreen::create});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(Screens::get().startGame, PlainScreen::create);
}

TEST_F(StartupTest, EntryPrintsWhatEscapesAndFails)
{
    OneFrame::fail = true;
    ::testing::internal::CaptureStdout();
    const int status = ApplicationMain::entry({.init = OneFrame::create, .startGame = PlainScreen::create});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(out.starts_with("Error : ") && out.ends_with("\n")) << out;
    // The 8 skipped characters are "Error : ", and size - 9 also drops the trailing newline. What
    // remains is the report, whose failure text must be the message thrown in OneFrame.
    EXPECT_EQ(failureOfReport(std::string_view(out).substr(8, out.size() - 9)), "broken frame") << out;
}

TEST_F(StartupTest, EntryPrintsAStartUpFailure)
{
    // Removing every asset makes startup itself fail; that failure is printed the same way, with
    // status 1.
    std::filesystem::remove_all(run + "/assets");
    ::testing::internal::CaptureStdout();
    const int status = ApplicationMain::entry({.init = OneFrame::create, .startGame = PlainScreen::create});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.starts_with("Error : ")) << out;
}

TEST_F(StartupTest, GetAssetUsesTheGetterOfTheKind)
{
    fixture::writeText(run + "/assets/lang/README.txt", "read me");
    fixture::writeText(run + "/assets/sprites_misc.sfk", "packed");
    // A .txt file is read as text and an .sfk file as bytes (6 for "packed"). A path with no
    // matching getter gives monostate.
    EXPECT_EQ(std::get<pf::sys::NullableText>(ApplicationMain::getAsset("assets/lang/README.txt")), "read me");
    const auto bytes =
        std::get<std::shared_ptr<pf::sys::ByteArray>>(ApplicationMain::getAsset("assets/sprites_misc.sfk"));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->length, 6);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ApplicationMain::getAsset("media/levels/chapters.chap")));
}

}  // namespace
