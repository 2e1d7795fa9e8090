/*
 * Tests the save-file codec and storage: text is serialized, ciphered into upper-case hex words,
 * compressed with zlib at level 3 and stored under a per-system folder, with restore reversing
 * each step. Fixed vectors under a known key pin the cipher, while file-system cases cover folder
 * creation, links that lead nowhere, and clean-up of temporary files left by ended writers. Forked
 * processes race two writers and kill writers mid-save, checking that the file on disk always
 * restores to one whole record and that leftovers are removed by the next save.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "TempHome.h"
#include "app/SharedObject.h"
#include "app/Tea.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Text.h"
#include "platform/sys/Zlib.h"

namespace {

// A fixed 32-character key, so the cipher vectors below stay the same.
const std::string TEST_KEY = "TestKeyForOurSaveFileVectors0123";

using SharedObjectTest = TempHome;

// Upper-case hexadecimal words without leading zeros, joined by "-".
bool isHexWords(const std::string& text)
{
    for (const std::string& word : pf::sys::split(text, "-")) {
        // Empty words, words over eight digits and leading zeros fail, so "0A-1" is refused while
        // a lone "0" passes.
        if (word.empty() || word.size() > 8 || (word.size() > 1 && word[0] == '0'))
            return false;
        // Lower-case digits fail, as "a1" shows below.
        if (word.find_first_not_of("0123456789ABCDEF") != std::string::npos)
            return false;
    }
    return true;
}

// Missing files and non-text values become markers, so a failed comparison shows which one
// occurred.
std::string restoredText(const std::string& name)
{
    const std::optional<pf::sys::Value> value = SharedObject::restore(name);
    if (!value)
        return "(no file)";
    return value->isString() ? value->asString() : "(not a text)";
}

TEST(TeaTextTest, Encrypt_MatchesFixedVectors)
{
    struct Case
    {
        const char* plain;
        const char* cipher;
    };
    // Cipher output is words joined by "-", and the empty text gives no words at all.
    const Case cases[] = {
        {"y17:%7B%22a%22%3A1%7D", "636CC5D3-2A832EF5-A2EAED8D-F7D06DC-F62D6327-78E04EA7"},
        {"Ombrelune", "170BB3FD-BB9FC294-45A1B704"},
        {"abc", "61626300"},  // one word once padded: left as it is
        {"abcd", "61626364"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tea::encrypt(c.plain, TEST_KEY), c.cipher) << c.plain;
        std::string padded = c.plain;
        // Decrypt returns whole four-byte words, so the expected plain text is zero-padded: "abc"
        // gains one zero byte.
        padded.resize((padded.size() + 3) / 4 * 4, '\0');
        // The empty case has no words to decrypt.
        if (!padded.empty()) {
            EXPECT_EQ(Tea::decrypt(c.cipher, TEST_KEY), padded) << c.plain;
        }
    }
}

TEST(TeaTextTest, Decrypt_ReadsShortAndForeignWords)
{
    // A single short word is taken with its missing leading digits as zero, and "zz", not being
    // hex, reads as a zero word.
    EXPECT_EQ(Tea::decrypt("ABCD", TEST_KEY), std::string("\0\0\xAB\xCD", 4));
    EXPECT_EQ(Tea::decrypt("zz", TEST_KEY), std::string(4, '\0'));
    // Two words are deciphered, and encrypting the result writes the foreign "zz" back as "0".
    const std::string twoWords = Tea::decrypt("zz-12", TEST_KEY);
    EXPECT_EQ(twoWords.size(), 8u);
    EXPECT_EQ(Tea::encrypt(twoWords, TEST_KEY), "0-12");
}

TEST(SharedObjectCodecTest, Encode_IsLevel3ZlibOfTheCipherWords)
{
    // encode serializes the text before ciphering, which is why its words match the first cipher
    // vector.
    const std::string file = SharedObject::encode("{\"a\":1}", TEST_KEY);
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(file[1]), 0x5E);  // zlib's mark for levels 2 to 5
    const std::string words = "636CC5D3-2A832EF5-A2EAED8D-F7D06DC-F62D6327-78E04EA7";
    EXPECT_EQ(pf::sys::inflate(file), words);
    // Deflating the words at level 3 reproduces the file byte for byte.
    EXPECT_EQ(file, pf::sys::deflate(words, 3));
    EXPECT_EQ(SharedObject::decode(file, TEST_KEY), pf::sys::Value("{\"a\":1}"));
}

TEST(SharedObjectCodecTest, Decode_GivesBackExactlyTheText)
{
    // Empty, single-byte, UTF-8, escaped and long texts all come back exactly, so the padding
    // added for whole words is dropped on the way back.
    for (const std::string& text : {std::string(), std::string("x"), std::string("{\"lang\":\"fr\"}"),
                                    std::string("Fran\xC3\xA7"
                                                "ais + 100% /\\ \n"),
                                    std::string(5000, 'q')}) {
        EXPECT_EQ(SharedObject::decode(SharedObject::encode(text, TEST_KEY), TEST_KEY), pf::sys::Value(text));
    }
    // Bytes that are not zlib throw rather than decoding to empty.
    EXPECT_THROW(SharedObject::decode("not zlib", TEST_KEY), pf::Failure);
}

TEST(SharedObjectCodecTest, Decode_RefusesAFileThatInflatesFarBeyondASave)
{
    // 17 MB of separators: millions of empty words, from a file of a few kilobytes.
    const std::string bomb = pf::sys::deflate(std::string(std::size_t{17} << 20, '-'), 9);
    // The input is confirmed small, so the refusal must come from the inflated size.
    ASSERT_LT(bomb.size(), 100000u);
    try {
        SharedObject::decode(bomb, TEST_KEY);
        ADD_FAILURE() << "decoded";
    } catch (const pf::Failure& failure) {
        // Stopped by the inflater, before anything was deciphered.
        EXPECT_TRUE(failure.text().starts_with("Zlib: inflated data exceeds")) << failure.text();
    }
}

TEST_F(SharedObjectTest, GetFilePath_BySystem)
{
    struct Case
    {
        const char* system;
        const char* home;
        const char* appData;
        std::string expected;
    };
    // Linux and Mac use HOME/.config, and Windows uses AppData with its own folder and file name.
    // Other systems, or a missing HOME or AppData, fall back to the run folder's sharedobjects; an
    // empty Mac HOME falls back to the app bundle's Contents, and an empty Windows AppData gives
    // the run folder with backslashes.
    const Case cases[] = {
        {"Linux", "/h", nullptr, "/h/.config/quarnvale_masks/x.sol"},
        {"Mac", "/Users/p", nullptr, "/Users/p/.config/quarnvale_masks/x.sol"},
        {"Windows", "/h", "C:/Users/p/AppData", "C:/Users/p/AppData/QuarnVale/ombrelunex.sol"},
        {"BSD", "/h", "/a", run + "/sharedobjects/x.sol"},
        {"Linux", nullptr, nullptr, run + "/sharedobjects/x.sol"},
        {"Mac", "", nullptr, "//Applications/Name.app/Contents/sharedobjects/x.sol"},
        {"Windows", nullptr, "", pf::sys::replace(run + "/", "/", "\\") + "sharedobjects/x.sol"},
    };
    // The faked executable path gives the Mac fallback its bundle folder, the Contents folder
    // above MacOS.
    pf::sys::Env::fakeExecutablePath("/Applications/Name.app/Contents/MacOS/Name");
    for (const Case& c : cases) {
        pf::sys::Env::fakeSystemName(c.system);
        pf::sys::Env::fakeVariable("HOME", c.home ? pf::sys::NullableText(c.home) : std::nullopt);
        pf::sys::Env::fakeVariable("AppData", c.appData ? pf::sys::NullableText(c.appData) : std::nullopt);
        EXPECT_EQ(SharedObject::getFilePath("x"), c.expected) << c.system;
    }
    pf::sys::Env::fakeSystemName("Linux");
    // oldFilePath is the run-folder location that fixSave reads from below.
    EXPECT_EQ(SharedObject::oldFilePath("x"), run + "/sharedobjects/x.sol");
}

TEST_F(SharedObjectTest, Restore_WithoutFile_CreatesFoldersOnly)
{
    // No file gives nullopt, yet the save folder is created and left empty.
    EXPECT_EQ(SharedObject::restore("quarnvale_masks"), std::nullopt);
    const std::string folder = home + "/.config/quarnvale_masks";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A save folder kept elsewhere through a link that comes to lead nowhere while the game runs
// (a drive unplugged): the write fails naming where the link leads, and nothing is made in the
// link's place or where it leads.
TEST_F(SharedObjectTest, Save_ThroughAFolderLinkThatLeadsNowhere_FailsAndMakesNothing)
{
    const std::string folder = home + "/.config/quarnvale_masks";
    std::filesystem::create_directories(home + "/.config");
    // The link's target has no parent folder, standing in for a missing drive.
    std::filesystem::create_directory_symlink(root + "/drive/saves", folder);
    try {
        SharedObject::save("quarnvale_masks", "x");
        ADD_FAILURE() << "saved";
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(failure.text(), "Files: cannot write \"" + folder + "/quarnvale_masks.sol\", which leads to \"" +
                                      root + "/drive/saves/quarnvale_masks.sol\" (" + std::strerror(ENOENT) + ")");
    }
    // The link stays a link, and nothing is created where it points.
    EXPECT_TRUE(std::filesystem::is_symlink(folder));
    EXPECT_FALSE(std::filesystem::exists(root + "/drive"));
}

TEST_F(SharedObjectTest, SaveAndRestore_GiveTheTextBackFromHexWords)
{
    const std::string text = R"({"curChapter":3,"settings":{"lang":"de"}})";
    SharedObject::save("quarnvale_masks", text);
    EXPECT_EQ(restoredText("quarnvale_masks"), text);

    const std::string file = pf::sys::Files::readText(home + "/.config/quarnvale_masks/quarnvale_masks.sol");
    const std::string words = pf::sys::inflate(file);
    // The stored words are upper-case hex without leading zeros; the two refused samples show
    // isHexWords would catch otherwise.
    EXPECT_TRUE(isHexWords(words)) << words;
    EXPECT_FALSE(isHexWords("0A-1"));
    EXPECT_FALSE(isHexWords("a1"));
    // The file holds nothing but the level-3 deflate of those words.
    EXPECT_EQ(file, pf::sys::deflate(words, 3));

    // A second save replaces the first.
    SharedObject::save("quarnvale_masks", "second");
    EXPECT_EQ(restoredText("quarnvale_masks"), "second");
}

TEST_F(SharedObjectTest, WithoutCipher_FileIsTheSerializedText)
{
    // With the cipher off, the file holds only the serialized text, neither ciphered nor
    // compressed.
    SharedObject::save("plain", "hello world", false);
    EXPECT_EQ(pf::sys::Files::readText(SharedObject::getFilePath("plain")), "y13:hello%20world");
    EXPECT_EQ(SharedObject::restore("plain", false), pf::sys::Value("hello world"));
    // Restoring that file as a ciphered one throws.
    EXPECT_THROW(SharedObject::restore("plain"), pf::Failure);
}

TEST_F(SharedObjectTest, CheckDir_CreatesMissingFoldersAndStopsAtTheRoot)
{
    const std::string deep = root + "/a/b/c/file.sol";
    // checkDir reports whether the file exists, creating any missing parent folders but never the
    // file itself.
    EXPECT_FALSE(SharedObject::checkDir(deep));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b/c"));
    EXPECT_FALSE(std::filesystem::exists(deep));

    pf::sys::Files::write(deep, std::string_view("x"));
    EXPECT_TRUE(SharedObject::checkDir(deep));

    // A bare name, an empty path and a name directly under the root have no folder to create, and
    // nothing is made at the root.
    EXPECT_FALSE(SharedObject::checkDir("loose.sol"));
    EXPECT_FALSE(SharedObject::checkDir(""));
    EXPECT_FALSE(SharedObject::checkDir("/no-such-top-folder-ombrelune"));
    EXPECT_FALSE(std::filesystem::exists("/no-such-top-folder-ombrelune"));
}

std::string record(int i)
{
    // Each record is about 6 KB, with a length and letter tied to i, so a restored text can be
    // checked whole by rebuilding the record from its number.
    return "{\"i\":" + std::to_string(i) + ",\"pad\":\"" +
           std::string(6000 + i % 997, static_cast<char>('a' + i % 26)) + "\"}";
}

// A process that has ended (its id is free again once it is reaped).
pid_t endedProcess()
{
    // The child exits at once, and waiting reaps it, so its id no longer names a running process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The names Files::writeAtomic gives its temporary files: "." + file name + "." + the
// writer's process id + "." + six letters or digits.
TEST_F(SharedObjectTest, Save_RemovesOnlyTemporaryFilesOfWritersThatHaveEnded)
{
    const std::string folder = home + "/.config/quarnvale_masks/";
    SharedObject::save("quarnvale_masks", "first");
    // The child waits in pause until killed, acting as a live writer whose temporary file must be
    // kept.
    const pid_t running = ::fork();  // another copy of the game, busy saving
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string ended = std::to_string(endedProcess());
    const std::string mine = std::to_string(::getpid());
    const std::string live = std::to_string(running);
    // Leftovers of an ended writer and of this process itself are both removed by the next save.
    const std::vector<std::string> leftovers{".quarnvale_masks.sol." + ended + ".Ab3xYz",
                                             ".quarnvale_masks.sol." + mine + ".000000"};
    // Kept: a live writer's file, .bad copies, and names that miss the exact pattern through a
    // wrong suffix length, a non-alphanumeric character, text before the id, another file's name,
    // no leading dot or a missing separator.
    const std::vector<std::string> others{".quarnvale_masks.sol." + live + ".Ab3xYz",  // still writing
                                          "quarnvale_masks.sol.bad",
                                          ".quarnvale_masks.sol.bad",
                                          ".quarnvale_masks.sol.Ab3xYz",  // no writer to ask
                                          ".quarnvale_masks.sol." + ended + ".Ab3xY",
                                          ".quarnvale_masks.sol." + ended + ".Ab3xYz1",
                                          ".quarnvale_masks.sol." + ended + ".Ab-xYz",
                                          ".quarnvale_masks.sol.x" + ended + ".Ab3xYz",
                                          ".other.sol." + ended + ".Ab3xYz",
                                          "quarnvale_masks.sol." + ended + ".Ab3xYz",
                                          ".quarnvale_masks.solx" + ended + ".Ab3xYz"};
    for (const std::string& name : leftovers)
        pf::sys::Files::write(folder + name, std::string_view("cut"));
    for (const std::string& name : others)
        pf::sys::Files::write(folder + name, std::string_view("kept"));
    // A folder whose name fits the pattern is not removed either.
    std::filesystem::create_directory(folder + ".quarnvale_masks.sol." + ended + ".Folder");

    // The save under test runs while the live child still exists; the child is killed only
    // afterwards.
    SharedObject::save("quarnvale_masks", "second");
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);

    EXPECT_EQ(restoredText("quarnvale_masks"), "second");
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    for (const std::string& name : others)
        EXPECT_EQ(pf::sys::Files::readText(folder + name), "kept") << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder + ".quarnvale_masks.sol." + ended + ".Folder"));
}

// Two copies of the game saving at the same moment: neither removes the other's temporary
// file, so every save succeeds.
TEST_F(SharedObjectTest, TwoProcessesSavingAtOnce_AllSavesSucceed)
{
    // 150 saves on each side give repeated overlaps between the two writers.
    constexpr int SAVES = 150;
    SharedObject::save("shared", record(0));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        int failed = 0;
        for (int i = 0; i < SAVES; ++i) {
            try {
                // The child writes even numbers and the parent odd ones, so the final record shows
                // which side wrote last.
                SharedObject::save("shared", record(2 * i));
            } catch (const pf::Failure&) {
                ++failed;
            }
        }
        // The child reports only whether any of its saves failed, as one byte through the pipe.
        const char result = static_cast<char>(failed > 0 ? 1 : 0);
        (void)::write(pipeEnds[1], &result, 1);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::vector<std::string> failures;
    for (int i = 0; i < SAVES; ++i) {
        try {
            SharedObject::save("shared", record(2 * i + 1));
        } catch (const pf::Failure& failure) {
            failures.push_back(failure.text());
        }
    }
    // The value 2 stays if the read fails, so the check below cannot pass by accident.
    char childFailed = 2;
    EXPECT_EQ(::read(pipeEnds[0], &childFailed, 1), 1);
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(childFailed, 0);
    const std::string text = restoredText("shared");
    // The number after the five-character prefix rebuilds the expected record, so any mix of two
    // writes would differ.
    EXPECT_EQ(text, record(std::atoi(text.c_str() + 5)));
}

TEST_F(SharedObjectTest, ClearAndFixSave)
{
    // Saved under BSD, which uses the run folder; fixSave under Linux then brings the record into
    // the home location and leaves the old copy in place.
    pf::sys::Env::fakeSystemName("BSD");
    SharedObject::save("old", "from the program folder");
    pf::sys::Env::fakeSystemName("Linux");
    SharedObject::fixSave("old");
    EXPECT_EQ(restoredText("old"), "from the program folder");
    EXPECT_TRUE(pf::sys::Files::exists(SharedObject::oldFilePath("old")));

    // clear removes the file, and a second clear with no file must not throw.
    SharedObject::clear("old");
    EXPECT_FALSE(pf::sys::Files::exists(SharedObject::getFilePath("old")));
    SharedObject::clear("old");
}

// A process killed at any instant while saving leaves a file that restores to one of the
// records it wrote, never to a mix or to nothing.
TEST_F(SharedObjectTest, KilledWhileSaving_FileAlwaysRestoresToAWrittenRecord)
{
    SharedObject::save("crash", record(0));
    // A fixed seed makes the kill instants repeatable, each between 0 and 4 ms.
    std::mt19937 instants(20240611);
    std::uniform_int_distribution<int> micros(0, 4000);
    const std::string prefix = "{\"i\":";
    // OMBRELUNE_SAVE_KILLS sets how many saves are killed; CI keeps the default small.
    const char* setting = std::getenv("OMBRELUNE_SAVE_KILLS");
    // An absent or non-positive setting gives 40 rounds.
    const int rounds = setting != nullptr && std::atoi(setting) > 0 ? std::atoi(setting) : 40;
    int kills = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each round's child saves endlessly from its own range of numbers until it is killed.
            for (int i = round * 100000 + 1;; ++i)
                SharedObject::save("crash", record(i));
        }
        ::usleep(static_cast<useconds_t>(micros(instants)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Only children ended by the signal are counted; at least nine in ten must be, so most
        // rounds really interrupt saving.
        kills += WIFSIGNALED(status) ? 1 : 0;

        const std::string text = restoredText("crash");
        // The file must hold a whole record: the prefix, then exactly the record its number
        // rebuilds.
        ASSERT_TRUE(text.starts_with(prefix)) << "round " << round << ": " << text.substr(0, 40);
        ASSERT_EQ(text, record(std::atoi(text.c_str() + prefix.size()))) << "round " << round;
    }
    EXPECT_GE(kills, rounds * 9 / 10);

    // What the killed saves left behind goes with the next save.
    SharedObject::save("crash", record(1));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home + "/.config/quarnvale_masks"))
        names.push_back(entry.path().filename().string());
    // Only the save file remains; every temporary file left by the killed children is gone.
    EXPECT_EQ(names, std::vector<std::string>{"crash.sol"});
}

}  // namespace
