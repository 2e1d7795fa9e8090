/*
 * Exercises the save record's life cycle against a throwaway home folder: loading with no file, a
 * held new game, writes of the position, masks and labyrinth flags, default filling, and the
 * handling of damaged or unreadable files. Each test runs between resetState calls on Save and
 * Language, so no loaded slot or language carries from one test to the next. Results are read back
 * through SharedObject::restore, which decodes the file as a fresh load would. Damaged files are
 * expected to be moved to numbered .bad siblings with one printed line, while unreadable ones must
 * raise pf::Failure and leave the disk untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "TempHome.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/SharedObject.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Zlib.h"

namespace {

class SaveTest : public TempHome
{
protected:
    // The base class runs first because the expected save path is built under the temporary home
    // it provides.
    void SetUp() override
    {
        TempHome::SetUp();
        Save::resetState();
        Language::resetState();
        // Used to plant damage over the save and to look for moved-aside copies next to it.
        file = home + "/.config/quarnvale_masks/quarnvale_masks.sol";
    }
    void TearDown() override
    {
        // Resetting again keeps a slot loaded by one test from being seen by the next.
        Save::resetState();
        Language::resetState();
        TempHome::TearDown();
    }

    // The record the file holds now, read back through a fresh load.
    static SaveSlot onFile()
    {
        // value() throws when there is no file, so a test must have written before calling this;
        // missing fields are filled from SaveSlot::defaults().
        const std::optional<pf::sys::Value> stored = SharedObject::restore(Save::name);
        return SaveSlot::fromValue(pf::sys::parseJson(stored.value().asString()), SaveSlot::defaults());
    }

    // Raw JSON text rather than a parsed slot, for checks on which keys were actually written.
    static std::string fileJson() { return SharedObject::restore(Save::name).value().asString(); }

    std::string file;
};

TEST_F(SaveTest, Load_WithoutFile_StartsAndWritesANewGame)
{
    // With no file, load starts the default slot and writes it at once, and nothing is moved
    // aside.
    Save::load();
    ASSERT_TRUE(Save::curSlot.has_value());
    EXPECT_EQ(pf::sys::toJson(Save::curSlot->toValue()), pf::sys::toJson(SaveSlot::defaults().toValue()));
    EXPECT_EQ(onFile().curChapter, 1);
    EXPECT_EQ(onFile().curLevel, 1);
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
}

TEST_F(SaveTest, LoadHoldingANewGame_WritesItOnlyWhenAsked)
{
    // Held means the default slot exists in memory but no file appears until writeHeldNewGame is
    // called.
    Save::load(Save::NewGame::Held);
    ASSERT_TRUE(Save::curSlot.has_value());
    EXPECT_EQ(pf::sys::toJson(Save::curSlot->toValue()), pf::sys::toJson(SaveSlot::defaults().toValue()));
    EXPECT_FALSE(std::filesystem::exists(file));
    Save::writeHeldNewGame();
    EXPECT_EQ(onFile().curChapter, 1);
    EXPECT_EQ(onFile().curLevel, 1);
}

TEST_F(SaveTest, LoadHoldingANewGame_AnyWriteSinceTakesItsPlace)
{
    Save::load(Save::NewGame::Held);
    // save(3, 2) writes the file, so the later writeHeldNewGame must neither replace it with the
    // held default nor write the in-memory levelCount of 7.
    Save::save(3, 2);
    Save::curSlot->levelCount = 7;  // in memory only: the held game must not write it
    Save::writeHeldNewGame();
    EXPECT_EQ(onFile().curChapter, 3);
    EXPECT_EQ(onFile().levelCount, 0);
}

TEST_F(SaveTest, LoadHoldingANewGame_HoldsNothingWhenAFileIsRead)
{
    Save::load();
    Save::curSlot->levelCount = 7;
    Save::resetState();
    // A file already exists from the first load, so this load reads it and holds nothing; the
    // levelCount of 7 was never written, so the file still shows 0 after the held write.
    Save::load(Save::NewGame::Held);
    Save::curSlot->levelCount = 9;  // in memory only
    Save::writeHeldNewGame();
    EXPECT_EQ(onFile().levelCount, 0);
}

// A write that fails is reported once: the frames after it do not fail on it again.
TEST_F(SaveTest, LoadHoldingANewGame_TriesItsWriteOnce)
{
    Save::load(Save::NewGame::Held);
    // A folder in the save file's place makes the held write fail; the second call must not retry
    // it, and the folder is left as it was.
    std::filesystem::create_directories(file + "/inside");
    EXPECT_THROW(Save::writeHeldNewGame(), pf::Failure);
    EXPECT_NO_THROW(Save::writeHeldNewGame());
    EXPECT_TRUE(std::filesystem::is_directory(file + "/inside"));
}

TEST_F(SaveTest, Load_ReadsWhatWasWritten)
{
    Save::load();
    Save::curSlot->settings.lang = "fr";
    Save::curSlot->levelCount = 12;
    // saveSettings writes the whole slot, since levelCount comes back after the reload as well as
    // the language.
    Save::saveSettings();
    Save::resetState();
    Save::load();
    EXPECT_EQ(Save::curSlot->settings.lang, "fr");
    EXPECT_EQ(Save::curSlot->levelCount, 12);
}

TEST_F(SaveTest, Save_MovesThePositionInMemoryToo)
{
    Save::load();
    // save writes the position and also moves curSlot, so the later saveSettings writes chapter 3
    // and level 2 again rather than the old position.
    Save::save(3, 2);
    EXPECT_EQ(onFile().curChapter, 3);
    EXPECT_EQ(onFile().curLevel, 2);
    EXPECT_EQ(Save::curSlot->curChapter, 3);
    EXPECT_EQ(Save::curSlot->curLevel, 2);
    Save::saveSettings();
    EXPECT_EQ(onFile().curChapter, 3);
    EXPECT_EQ(onFile().curLevel, 2);
}

TEST_F(SaveTest, AddMask_OneEntryPerKindAndTeleportsShareOne)
{
    Save::load();
    // Teleports of any number share one entry: after the first add the file is removed, and a
    // second teleport add returns false without writing.
    EXPECT_TRUE(Save::addMask(CellType::TELEPORT(1)));
    std::filesystem::remove(file);
    EXPECT_FALSE(Save::addMask(CellType::TELEPORT(5)));
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing written
    EXPECT_TRUE(Save::existMask(CellType::TELEPORT(7)));
    // Colours get one entry per colour, and existMask is false for a colour never added.
    EXPECT_TRUE(Save::addMask(CellType::COLOR("red")));
    EXPECT_TRUE(Save::addMask(CellType::COLOR("blue")));
    EXPECT_TRUE(Save::addMask(CellType::MEAN()));
    EXPECT_FALSE(Save::existMask(CellType::COLOR("green")));
    // Entries keep the order they were added in, and maskCount counts them.
    const std::vector<std::string> expected{"3:0", "2:red", "2:blue", "14"};
    EXPECT_EQ(Save::curSlot->maskGallery, expected);
    EXPECT_EQ(Save::curSlot->maskCount, 4);
    EXPECT_EQ(onFile().maskGallery, expected);
    EXPECT_TRUE(Save::maskGalleryEnabled());
}

TEST_F(SaveTest, LabyrinthFlags_AreWrittenAtOnce)
{
    // Before any load there is no slot, so this reads false rather than the new-game value.
    EXPECT_FALSE(Save::isVeryFirstPlay());  // nothing loaded
    Save::load();
    // A new game is a first play with the gallery and rainbow access both off.
    EXPECT_TRUE(Save::isVeryFirstPlay());
    EXPECT_FALSE(Save::maskGalleryEnabled());
    EXPECT_FALSE(Save::hasRainbowAccess());
    // Each grant, done or revoke call writes the file at once, checked through onFile with no
    // saveSettings in between.
    Save::grantRainbowAccess();
    EXPECT_TRUE(onFile().rainbowLabyrinthAccess);
    Save::rainbowDone();
    EXPECT_TRUE(Save::isShadow());
    EXPECT_TRUE(onFile().rainbowLabyrinthDone);
    Save::shadowDone();
    EXPECT_TRUE(onFile().shadowLabyrinthDone);
    Save::revokeRainbowAccess();
    EXPECT_FALSE(Save::hasRainbowAccess());
    EXPECT_FALSE(onFile().rainbowLabyrinthAccess);
}

TEST_F(SaveTest, Load_FillsMissingFieldsWithDefaults)
{
    // Only curChapter and a partial settings map are stored, plus a key the record does not have.
    SharedObject::save(Save::name, R"({"curChapter":4,"settings":{"lang":"de"},"extra":"dropped"})");
    Save::load();
    EXPECT_EQ(Save::curSlot->curChapter, 4);
    // Absent fields come from the defaults: level 1, hd on, first play and the tutorial's first
    // step.
    EXPECT_EQ(Save::curSlot->curLevel, 1);
    EXPECT_EQ(Save::curSlot->settings.lang, "de");
    EXPECT_TRUE(Save::curSlot->settings.hd);
    EXPECT_TRUE(Save::curSlot->firstPlay);
    EXPECT_TRUE(Save::curSlot->curTutorial.firstStep);
    Save::saveSettings();
    // Parsed from the raw text so that keys absent from the file show up as a null get.
    const pf::sys::Value written = pf::sys::parseJson(fileJson());
    EXPECT_EQ(written.asMap().get("extra"), nullptr);  // only the record's own fields are written
    // curLevel, filled from the defaults on load, is now written out explicitly.
    EXPECT_EQ(*written.asMap().get("curLevel"), pf::sys::Value(1));
}

TEST_F(SaveTest, Load_DamagedFile_IsMovedAsideAndANewGameStarts)
{
    // Each case plants one kind of damage over a valid file and names it for failure messages.
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    // The last two cases pass the codec but hold cut JSON or an array instead of an object.
    const std::vector<Case> cases{
        {"not zlib", [](const std::string& path) { pf::sys::Files::write(path, std::string_view("garbage")); }},
        {"empty", [](const std::string& path) { pf::sys::Files::write(path, std::string_view("")); }},
        {"truncated",
         [](const std::string& path) {
             // Keeps the first half of the compressed bytes, so inflating runs out partway.
             const std::string whole = pf::sys::Files::readText(path);
             pf::sys::Files::write(path, std::string_view(whole).substr(0, whole.size() / 2));
         }},
        {"wrong words",
         [](const std::string& path) { pf::sys::Files::write(path, pf::sys::deflate("12AB-FFFF-0-77", 3)); }},
        {"not JSON", [](const std::string&) { SharedObject::save(Save::name, "{\"curChapter\":"); }},
        {"JSON array", [](const std::string&) { SharedObject::save(Save::name, "[1,2]"); }},
    };
    // Slot state and earlier .bad copies are cleared for each case, so every case expects its copy
    // at plain .bad.
    for (const Case& c : cases) {
        Save::resetState();
        for (const char* aside : {".bad", ".bad.1", ".bad.2"})
            std::filesystem::remove_all(file + aside);
        // Written first so the truncated case has real bytes to cut, and so a load that wrongly
        // kept it would show chapter 9.
        SharedObject::save(Save::name, R"({"curChapter":9})");
        c.damage(file);
        // Kept to compare byte for byte with what ends up in .bad.
        const std::string damaged = pf::sys::Files::readText(file);

        testing::internal::CaptureStdout();
        Save::load();
        const std::string output = testing::internal::GetCapturedStdout();

        // Exactly one printed line, and it must name the .bad path.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.what << ": " << output;
        EXPECT_NE(output.find(file + ".bad"), std::string::npos) << c.what;
        ASSERT_TRUE(Save::curSlot.has_value()) << c.what;
        // Chapter 1 rather than 9: a new game replaced the damaged record in memory and on disk.
        EXPECT_EQ(Save::curSlot->curChapter, 1) << c.what;
        EXPECT_EQ(onFile().curChapter, 1) << c.what;
        EXPECT_EQ(pf::sys::Files::readText(file + ".bad"), damaged) << c.what;
    }
}

// Every damaged file is kept: a later one takes the next free number.
TEST_F(SaveTest, Load_DamagedAgain_KeepsEveryEarlierDamagedFile)
{
    const std::vector<std::string> damaged{"first", "second", "third"};
    // Only creates the save folder; its content is overwritten before the first load.
    SharedObject::save(Save::name, "{}");
    for (const std::string& content : damaged) {
        // Each damaged content replaces the new game written by the previous load, so the copies
        // take .bad, .bad.1 and .bad.2 in turn.
        pf::sys::Files::write(file, std::string_view(content));
        testing::internal::CaptureStdout();
        Save::load();
        // The printed line is discarded; only the moved files are checked.
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(pf::sys::Files::readText(file + ".bad"), "first");
    EXPECT_EQ(pf::sys::Files::readText(file + ".bad.1"), "second");
    EXPECT_EQ(pf::sys::Files::readText(file + ".bad.2"), "third");
    EXPECT_EQ(onFile().curChapter, 1);
}

// A file that cannot be read is not damaged: the start stops with the path and the reason,
// and nothing is moved or written.
TEST_F(SaveTest, Load_UnreadableFile_FailsAndLeavesItUntouched)
{
    struct Case
    {
        // block makes the file unreadable, and reason is text the failure must contain.
        const char* what;
        std::function<void(const std::string&)> block;
        const char* reason;
    };
    std::vector<Case> cases{
        {"a folder in its place",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directories(path + "/inside");
         },
         "it is a folder"},
    };
    if (::geteuid() != 0) {  // the superuser reads whatever the permissions say
        cases.push_back(
            {"no permission",
             [](const std::string& path) { std::filesystem::permissions(path, std::filesystem::perms::none); },
             "Permission denied"});
    }
    for (const Case& c : cases) {
        Save::resetState();
        // remove_all also clears a folder left in place by the previous case.
        std::filesystem::remove_all(file);
        SharedObject::save(Save::name, R"({"curChapter":9})");
        c.block(file);
        testing::internal::CaptureStdout();
        std::string failure;
        try {
            Save::load();
        } catch (const pf::Failure& error) {
            failure = error.text();
        }
        const std::string output = testing::internal::GetCapturedStdout();
        // The failure names both the path and the reason, nothing is printed, no slot is loaded
        // and no .bad copy appears.
        EXPECT_NE(failure.find(file), std::string::npos) << c.what << ": " << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.what << ": " << failure;
        EXPECT_EQ(output, "") << c.what;
        EXPECT_FALSE(Save::curSlot.has_value()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file + ".bad")) << c.what;
        // Permissions are restored in both cases so the checks below can read the file back.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        if (std::filesystem::is_directory(file)) {
            EXPECT_TRUE(std::filesystem::is_directory(file + "/inside")) << c.what;
        } else {
            // The record planted before the block is still there, unchanged.
            EXPECT_EQ(SharedObject::restore(Save::name).value(), pf::sys::Value(R"({"curChapter":9})")) << c.what;
        }
    }
}

// Nothing is damaged when the save folder cannot be made: the failure says so.
TEST_F(SaveTest, Load_SaveFolderCannotBeMade_SaysWhatFailed)
{
    // A plain file at .config stops the save folder from being created beneath it.
    pf::sys::Files::write(home + "/.config", std::string_view("a file where the folder goes"));
    testing::internal::CaptureStdout();
    std::string failure;
    try {
        Save::load();
    } catch (const pf::Failure& error) {
        failure = error.text();
    }
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "");
    EXPECT_NE(failure.find(home + "/.config/quarnvale_masks"), std::string::npos) << failure;
    // Matching "amaged" covers both capitalised and lower-case forms, so the failure must not call
    // the file damaged.
    EXPECT_EQ(failure.find("amaged"), std::string::npos) << failure;
    EXPECT_EQ(pf::sys::Files::readText(home + "/.config"), "a file where the folder goes");
}

TEST_F(SaveTest, Reset_UsesTheLanguageLayout)
{
    // The language's default layout and default mute key supply the keys that reset gives a new
    // slot.
    Language::load({{"en", "default_layout=zqsd\ndefault_key_mute=m\n"}});
    Save::reset();
    EXPECT_EQ(Save::curSlot->settings.key_up, 'z');
    EXPECT_EQ(Save::curSlot->settings.key_left, 'q');
    EXPECT_EQ(Save::curSlot->settings.key_mute, 'm');
}

}  // namespace
