/*
 * Runs the built game with one broken input at a time and checks the exact message that the start,
 * the loading or a single reader ends with, or that the game goes on. Each case lays its input
 * into the test's own run folder, where ownAsset swaps linked folders for real ones so writes
 * never reach the build. It then takes the answer from startAnswer or from the case's own reader,
 * compares the text, and runs the case's after-checks. clear() restarts the game and wipes assets,
 * home, the sync folder and the catalogue sources between cases. ActingAsNobody drops superuser
 * rights for the permission case.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ParticleEngine/ParticleTextures.h"
#include "app/App.h"
#include "app/Assets.h"
#include "app/Language.h"
#include "app/NME.h"
#include "app/Save.h"
#include "app/SharedObject.h"
#include "platform/sys/Files.h"
#include "tests/app/FailureText.h"
#include "tests/app/FixtureAssets.h"
#include "tests/app/ReportFormat.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// Reads from the build's own run folder under OM_BINARY_DIR, not the test's copy, so it still
// gives the untouched content after a case has replaced that copy.
std::string builtFile(const std::string& relative)
{
    return pf::sys::Files::readText((fs::path(OM_BINARY_DIR) / "run" / "assets" / relative).string());
}

// Keeps the first size / 2 characters: a 1000-byte page keeps 500, so its decoder runs out of data
// partway through.
std::string firstHalf(const std::string& text)
{
    return text.substr(0, text.size() / 2);
}

// The real game, started in the built run folder with one bad input in place.
class BadDataTest : public GameHarness
{
protected:
    // The run folder's file at `relative` (under run/assets), made our own to write: every folder
    // on its way becomes a real one holding links to the built files, and the file's own link goes,
    // so nothing is ever written into the built run folder.
    std::string ownAsset(const std::string& relative)
    {
        // The run folder must be laid out as links first; only then can its parts be swapped for
        // real folders.
        linkBuiltRunFolder();
        fs::path folder = fs::path(run) / "assets";
        // Visits each folder on the way to the file: "fonts/ubuntip_0.png" visits only "fonts". A
        // folder that is already real, from an earlier call, is skipped, so files written there
        // before are kept.
        for (const fs::path& part : fs::path(relative).parent_path()) {
            folder /= part;
            if (!fs::is_symlink(folder))
                continue;
            // The link's target is read before the link is removed; the new folder then gets one
            // link per built entry, so sibling files still resolve to the build.
            const fs::path built = fs::read_symlink(folder);
            fs::remove(folder);
            fs::create_directory(folder);
            for (const fs::directory_entry& entry : fs::directory_iterator(built))
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
        // Removing the file's link means the next write creates a new file here instead of writing
        // through the link into the build; the path is returned even when nothing was there.
        const fs::path file = fs::path(run) / "assets" / relative;
        fs::remove(file);
        return file.string();
    }

    void replaceAsset(const std::string& relative, const std::string& content)
    {
        fixture::writeText(ownAsset(relative), content);
    }

    // The catalogue pack with these catalogue texts (rainbow, shadow, chapters).
    void replaceCatalogues(const std::map<std::string, std::string>& texts)
    {
        // The pack's link is removed first, so writePack makes a new file; the assert checks that
        // the file landed at that same path.
        const std::string pack = ownAsset("chapters.sfk");
        std::map<std::string, std::string> files;
        for (const auto& [name, text] : texts) {
            // Sources go under root as <name>.chap, the three names that clear() removes.
            const std::string file = root + "/" + name + ".chap";
            fixture::writeText(file, text);
            // The key is the file's path inside the pack; the value is where its source lies.
            files["media/levels/" + name + ".chap"] = file;
        }
        fixture::writePack(run, "chapters", files);
        ASSERT_TRUE(fs::is_regular_file(pack));
    }

    // The failure that ends the start or the loading, or "" once the game has loaded.
    std::string startAnswer()
    {
        // A Report is cut down to its failure line when failureOfReport finds one, and kept whole
        // otherwise; a pf::Failure gives its own text.
        try {
            startGame({.draw = false});
            // No case expects "(not loaded)", so a loading that never ends fails the comparison
            // instead of hanging.
            if (!runUntil([] { return App::loaded; }, 30.0, "the end of the loading"))
                return "(not loaded)";
        } catch (const App::Report& report) {
            return failureOfReport(report.text()).value_or(report.text());
        } catch (const pf::Failure& failure) {
            return failure.text();
        }
        return "";
    }

    // A folder away from the save folder, where a player may keep the save through a link.
    std::string elsewhere() const { return root + "/sync"; }

    // The save file made a link to `target`, its folder made.
    void linkSave(const fs::path& target)
    {
        // The save's folder is made first, since create_symlink does not make missing parents.
        SharedObject::checkDir(saveFile());
        fs::create_symlink(target, saveFile());
    }

    // Back to no run folder and no save, for the next case.
    void clear()
    {
        // The game is restarted before its files go; home comes back empty rather than missing, so
        // cases can write into it at once.
        restart();
        fs::remove_all(run + "/assets");
        fs::remove_all(home);
        fs::remove_all(elsewhere());
        fs::create_directories(home);
        for (const char* file : {"rainbow.chap", "shadow.chap", "chapters.chap"})
            fs::remove(root + "/" + file);
    }
};

// A catalogue holding chapter 1 with a single level. Every catalogue but the one under test gets
// it, so the failure can come from that one alone.
constexpr std::string_view BONUS =
    R"(<chapters><chapter key="1"><levels><level key="0">SS-XX</level></levels></chapter></chapters>)";

// Reading and writing as the superuser ignore a folder's permissions: a read that must meet them
// acts as nobody, in nobody's group alone, while it lasts.
class ActingAsNobody
{
public:
    // A caller that is not the superuser already meets permissions, so for them nothing is changed
    // and the destructor does nothing.
    ActingAsNobody() : wasRoot_(::geteuid() == 0)
    {
        if (!wasRoot_)
            return;
        // getgroups(0, nullptr) gives the count of groups; std::max turns a -1 failure into an
        // empty list.
        groups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        // The groups and the group id are changed before the user id, because once the user is
        // nobody the process may no longer change them.
        if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0 || ::setgroups(1, &NOGROUP) != 0 ||
            ::setegid(NOGROUP) != 0 || ::seteuid(NOBODY) != 0)
            throw pf::Failure("cannot act as nobody");
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;
    ~ActingAsNobody()
    {
        // Identity is restored in reverse order, user id first, so that the group id and groups
        // can be set back; failing that, abort stops the run rather than going on under the wrong
        // identity.
        if (wasRoot_ && (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0))
            std::abort();
    }

    // What nobody must be able to reach, made its own, with the folders above it searchable by
    // anyone: only `path`'s own permission then stands in nobody's way.
    static void reachable(const fs::path& path, const fs::path& from)
    {
        // Example: path a/b/c with from a gives a/b and a the others_exec bit; c itself is left
        // unchanged.
        for (fs::path folder = path.parent_path(); folder != from.parent_path(); folder = folder.parent_path())
            fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
        // A caller that is not the superuser already owns what it made, so ownership stays as it
        // is.
        if (::geteuid() != 0)
            return;
        // lchown gives away the links themselves, not their targets; the contents go first and
        // `path` last.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
            if (::lchown(entry.path().c_str(), NOBODY, NOGROUP) != 0)
                throw pf::Failure("cannot give " + entry.path().string() + " to nobody");
        }
        if (::lchown(path.c_str(), NOBODY, NOGROUP) != 0)
            throw pf::Failure("cannot give " + path.string() + " to nobody");
    }

private:
    static constexpr uid_t NOBODY = 65534;
    static constexpr gid_t NOGROUP = 65534;
    bool wasRoot_;
    std::vector<gid_t> groups_;
};

// Every bad input gets a clear answer at once: the start or the loading ends with a message that
// names the file and says what is wrong with it, or the game goes on with what it could read.
TEST_F(BadDataTest, EachBadInput_GetsItsClearAnswer)
{
    // One row: `lay` puts the bad input in place and `then` checks what is left afterwards.
    struct Case
    {
        const char* what;
        std::function<void()> lay;
        // The reader the case tries; the game's start and loading when empty.
        std::function<void()> read;
        // The failure's text, or "" when the game goes on.
        std::string answer;
        // A row without after-checks leaves this empty.
        std::function<void()> then = [] {};
    };
    // An unreadable save is neither loaded nor moved aside to ".bad", unlike a damaged one.
    const auto nothingSetAside = [this] {
        EXPECT_FALSE(Save::curSlot.has_value());
        EXPECT_FALSE(fs::exists(saveFile() + ".bad"));
    };
    // A save that cannot be read, and where the links on its way lead when there are any.
    const auto unreadableSave = [this](const std::string& reason, const std::string& leadsTo = {}) {
        // Example: reason "No such file or directory" with leadsTo "/r/sync/s.sol" gives: Files:
        // cannot read "<save>", which leads to "/r/sync/s.sol" (No such file or directory).
        const std::string leads = leadsTo.empty() ? "" : ", which leads to \"" + leadsTo + "\"";
        return "Files: cannot read \"" + saveFile() + "\"" + leads + " (" + reason + ")";
    };
    // Read once from the build; the first half of this page serves as the broken picture in
    // several rows.
    const std::string fontPage = builtFile("fonts/ubuntip_0.png");
    const std::string kept = elsewhere() + "/s.sol";
    // A save left by an earlier run, moved to `kept`.
    const auto keepElsewhere = [this, kept](const std::string& json) {
        // The game's own writer makes the save, which is then moved out, so the link points to a
        // real save.
        SharedObject::save(Save::name, json);
        fs::create_directories(elsewhere());
        fs::rename(saveFile(), kept);
    };
    const auto stillLinkedTo = [this](const fs::path& target) {
        EXPECT_TRUE(fs::is_symlink(saveFile()));
        EXPECT_EQ(fs::read_symlink(saveFile()), target);
    };
    // A quest catalogue with no chapter 1 beside readable bonus ones: the loading stops at it.
    const auto noChapterOne = [this](const char* what, std::string chapters) {
        // Rainbow and shadow stay readable, so the failure can only come from chapters.chap.
        return Case{what,
                    [this, chapters] {
                        replaceCatalogues(
                            {{"rainbow", std::string(BONUS)}, {"shadow", std::string(BONUS)}, {"chapters", chapters}});
                    },
                    {},
                    "Level catalogue chapters.chap has no chapter 1"};
    };
    const std::vector<Case> cases{
        {"save is a link to a file elsewhere",
         [&] {
             keepElsewhere(R"({"curChapter":3,"curLevel":2})");
             // A relative link, read from the save's folder. The after-checks expect the same link
             // text after a save, so the write must go through the link, not replace it.
             linkSave("../../../sync/s.sol");
         },
         {},
         "",
         [&] {
             EXPECT_EQ(Save::slot().curChapter, 3);
             // Changed and saved through the link; it is then read back from disk.
             Save::slot().settings.vol_music = 0.3;
             Save::saveSettings();
             stillLinkedTo("../../../sync/s.sol");
             EXPECT_DOUBLE_EQ(savedGame().value().settings.vol_music, 0.3);
             // No temporary file is left in either folder.
             EXPECT_EQ(pf::sys::Files::list(elsewhere()), std::vector<std::string>{"s.sol"});
             EXPECT_EQ(pf::sys::Files::list(fs::path(saveFile()).parent_path().string()),
                       std::vector<std::string>{Save::name + ".sol"});
         }},
        {"save is a link to a file not made yet",
         [&] {
             // The target's folder exists but its file does not, so the first save creates the
             // file through the link.
             fs::create_directories(elsewhere());
             linkSave(kept);
         },
         {},
         "",
         [&] {
             stillLinkedTo(kept);
             EXPECT_TRUE(fs::is_regular_file(kept));
             EXPECT_TRUE(savedGame().value().firstPlay);
         }},
        {"save is a link into a folder that is not there",
         [&] { linkSave(kept); },
         {},
         unreadableSave(std::strerror(ENOENT), kept),
         [&] {
             // Nothing is made at the target either: the missing folder stays missing.
             nothingSetAside();
             stillLinkedTo(kept);
             EXPECT_FALSE(fs::exists(elsewhere()));
         }},
        {"save is a loop of links",
         [this] {
             // Two links point at each other; the reported target is the second link.
             linkSave(saveFile() + ".other");
             fs::create_symlink(saveFile(), saveFile() + ".other");
         },
         {},
         unreadableSave(std::strerror(ELOOP), saveFile() + ".other"),
         [&] {
             nothingSetAside();
             stillLinkedTo(saveFile() + ".other");
         }},
        {"damaged save behind a link",
         [&] {
             // The kept save is then overwritten with text that is not a save. The bad copy lands
             // beside the target as kept + ".bad", not beside the link.
             keepElsewhere("{}");
             pf::sys::Files::write(kept, std::string_view("no save"));
             linkSave("../../../sync/s.sol");
         },
         {},
         "",
         [&] {
             stillLinkedTo("../../../sync/s.sol");
             EXPECT_EQ(diagnostics->count("Damaged save file moved to " + kept + ".bad: "), 1) << diagnostics->text();
             EXPECT_EQ(pf::sys::Files::readText(kept + ".bad"), "no save");
             EXPECT_FALSE(fs::exists(saveFile() + ".bad"));
             EXPECT_TRUE(savedGame().value().firstPlay);
         }},
        {"save folder is a link into a folder that is not there",
         [this] {
             // The save folder's parent is real, but the save folder itself links to a folder that
             // is missing.
             fs::create_directories(fs::path(saveFile()).parent_path().parent_path());
             fs::create_directory_symlink(elsewhere() + "/saves", fs::path(saveFile()).parent_path());
         },
         {},
         unreadableSave(std::strerror(ENOENT), elsewhere() + "/saves/" + Save::name + ".sol"),
         [&] {
             nothingSetAside();
             EXPECT_EQ(fs::read_symlink(fs::path(saveFile()).parent_path()), elsewhere() + "/saves");
             EXPECT_FALSE(fs::exists(elsewhere()));
         }},
        {"save behind a link turns into a pipe before a write",
         [&] {
             keepElsewhere(R"({"curChapter":3})");
             linkSave(kept);
         },
         [&] {
             // The load meets a regular file; the pipe then takes the target's place, so only the
             // write meets it.
             Save::load();
             fs::remove(kept);
             ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0);
             Save::saveSettings();
         },
         "Files: cannot write \"" + saveFile() + "\", which leads to \"" + kept + "\" (it is no regular file)",
         [&] {
             EXPECT_TRUE(fs::is_fifo(kept));
             stillLinkedTo(kept);
             EXPECT_EQ(pf::sys::Files::list(elsewhere()), std::vector<std::string>{"s.sol"});
             EXPECT_EQ(pf::sys::Files::list(fs::path(saveFile()).parent_path().string()),
                       std::vector<std::string>{Save::name + ".sol"});
         }},
        {"save folder is a file",
         [this] { fixture::writeText(fs::path(saveFile()).parent_path().string(), "no folder"); },
         {},
         unreadableSave(std::strerror(ENOTDIR)),
         [this] { EXPECT_EQ(pf::sys::Files::readText(fs::path(saveFile()).parent_path().string()), "no folder"); }},
        {"save folder may not be searched",
         [this] {
             // Written as the owner before permissions change; the after-check expects this same
             // content.
             SharedObject::save(Save::name, R"({"curChapter":3})");
             const fs::path folder = fs::path(saveFile()).parent_path();
             ActingAsNobody::reachable(folder, root);
             // With no permissions, only a superuser could still search the folder, hence the
             // nobody guard in the reader.
             fs::permissions(folder, fs::perms::none);
         },
         [] {
             // The guard lasts only for the load; the comparison and the after-checks run under
             // the usual identity.
             const ActingAsNobody nobody;
             Save::load();
         },
         unreadableSave(std::strerror(EACCES)),
         [&] {
             // Permissions go back first, so that restore and the next clear() can reach the
             // folder.
             fs::permissions(fs::path(saveFile()).parent_path(), fs::perms::owner_all);
             nothingSetAside();
             EXPECT_EQ(SharedObject::restore(Save::name).value(), pf::sys::Value(R"({"curChapter":3})"));
         }},
        {"save is a link to /dev/zero",
         [this] {
             SharedObject::checkDir(saveFile());
             // A non-regular target is refused by its type and never read.
             fs::create_symlink("/dev/zero", saveFile());
         },
         {},
         unreadableSave("it is no regular file", "/dev/zero"),
         [&] {
             nothingSetAside();
             EXPECT_EQ(fs::read_symlink(saveFile()), "/dev/zero");
         }},
        {"save is a pipe",
         [this] {
             SharedObject::checkDir(saveFile());
             // Mode 0600; the after-check expects the pipe still there, untouched.
             ASSERT_EQ(::mkfifo(saveFile().c_str(), 0600), 0);
         },
         {},
         unreadableSave("it is no regular file"),
         [&] {
             nothingSetAside();
             EXPECT_TRUE(fs::is_fifo(saveFile()));
         }},
        {"save is a large sparse file",
         [this] {
             SharedObject::checkDir(saveFile());
             fixture::writeText(saveFile(), "");
             // 64 << 20 is 67108864 bytes, above the 4194304-byte limit, yet it is made without
             // writing any data.
             fs::resize_file(saveFile(), std::uintmax_t{64} << 20);
         },
         {},
         unreadableSave("it is larger than 4194304 bytes"),
         [&] {
             nothingSetAside();
             EXPECT_EQ(fs::file_size(saveFile()), std::uintmax_t{64} << 20);
         }},
        {"a save field holds a number no double holds",
         [] {
             // 1e400 is beyond the range of a double; only that field falls back to 1, while lang
             // and curChapter are kept.
             SharedObject::save(Save::name,
                                R"({"curChapter":3,"curLevel":2,"settings":{"lang":"fr","difficultyLevel":1e400}})");
         },
         {},
         "",
         [this] {
             // Counting the bare prefix shows that no other field was reported.
             EXPECT_EQ(diagnostics->count("Saved game field"), 1) << diagnostics->text();
             EXPECT_EQ(diagnostics->count("Saved game field settings.difficultyLevel holds a number too large, "
                                          "outside 0..2: 1 used"),
                       1)
                 << diagnostics->text();
             EXPECT_EQ(Save::slot().settings.difficultyLevel, 1);
             EXPECT_EQ(Save::slot().settings.lang, "fr");
             EXPECT_EQ(Save::slot().curChapter, 3);
             EXPECT_FALSE(fs::exists(saveFile() + ".bad"));
         }},
        {"language file starts with a byte-order mark",
         [this] { replaceAsset("lang/en.lang", "\xEF\xBB\xBF" + builtFile("lang/en.lang")); },
         {},
         "",
         [] { EXPECT_EQ(Language::get("loading"), Language::parse(builtFile("lang/en.lang")).at("loading")); }},
        {"font page is cut short",
         [&] { replaceAsset("fonts/ubuntip_0.png", firstHalf(fontPage)); },
         {},
         "BitmapData: cannot decode image assets/fonts/ubuntip_0.png: read beyond end of data"},
        {"font description is cut short",
         [this] { replaceAsset("fonts/ubuntip.fnt", builtFile("fonts/ubuntip.fnt").substr(0, 60)); },
         {},
         "Xml: Error parsing element attribute at offset 59 in assets/fonts/ubuntip.fnt"},
        {"packed picture is cut short",
         [&] {
             // The half page is packed as the texture beside its description, so decoding fails
             // inside the pack.
             fixture::writePaper(root);
             fixture::writeText(root + "/texture.png", firstHalf(fontPage));
             // Only the pack's link is removed; its new content comes from writePack.
             ownAsset("sprites_misc.sfk");
             fixture::writePack(run, "sprites_misc",
                                {{"media/gfx/sprites/misc/texture.png", root + "/texture.png"},
                                 {"media/gfx/sprites/misc/texture.xml", root + "/texture.xml"}});
         },
         {},
         "BitmapData: cannot decode image media/gfx/sprites/misc/texture.png: read beyond end of data"},
        {"loose picture is cut short", [&] { replaceAsset("particles/fire.png", firstHalf(fontPage)); },
         [] { Assets::getBitmapData("assets/particles/fire.png"); },
         "BitmapData: cannot decode image assets/particles/fire.png: read beyond end of data"},
        {"particle texture is cut short", [&] { replaceAsset("particles/fire.png", firstHalf(fontPage)); },
         [] { ParticleTextures::get(NME::getAssetPath("assets/particles/fire.png")); },
         "BitmapData: cannot decode image " + NME::getAssetPath("assets/particles/fire.png") +
             ": read beyond end of data"},
        noChapterOne("level catalogue holds no chapter", "<font><common/></font>"),
        // A chapter on either side of the first is no first chapter.
        noChapterOne("level catalogue holds chapter 2 alone", R"(<chapters><chapter key="2"/></chapters>)"),
        noChapterOne("level catalogue holds chapter 0 alone", R"(<chapters><chapter key="0"/></chapters>)"),
        {"level catalogue is cut short",
         [this] {
             // Cut at 40 characters, so the parser fails at offset 39 in rainbow.chap, the first
             // catalogue read.
             replaceCatalogues({{"rainbow", std::string(BONUS.substr(0, 40))},
                                {"shadow", std::string(BONUS)},
                                {"chapters", std::string(BONUS)}});
         },
         {},
         "Xml: Error parsing start element tag at offset 39 in rainbow.chap"},
    };
    // Each row starts from clear(); SCOPED_TRACE tags its failures with its name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row that throws fails alone; the rows after it still run.
        try {
            clear();
            c.lay();
            // A row without a reader takes the answer of the whole start and loading.
            const std::string answer = c.read ? failureOf(c.read) : startAnswer();
            EXPECT_EQ(answer, c.answer);
            // EXPECT_EQ does not stop the row, so the after-checks run even when the answer
            // differed.
            c.then();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "threw: " << error.what();
        }
    }
}

}  // namespace
