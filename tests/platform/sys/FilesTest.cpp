#include "platform/sys/Files.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using pf::sys::Env;
using pf::sys::Files;

// Every fsync of this program passes here on its way to the C library, so a test can see
// what was flushed, in order: each synced file or folder, and where it was at that moment.
namespace {
struct Synced
{
    ino_t inode;
    fs::path path;
};
std::vector<Synced> synced;

std::vector<ino_t> syncedInodes()
{
    std::vector<ino_t> inodes;
    for (const Synced& s : synced)
        inodes.push_back(s.inode);
    return inodes;
}

// A failure's text: the path, where the links on its way lead when there are any, and why.
std::string failureText(const std::string& action, const std::string& path, const std::string& leadsTo,
                        const std::string& reason)
{
    const std::string leads = leadsTo.empty() ? "" : ", which leads to \"" + leadsTo + "\"";
    return "Files: cannot " + action + " \"" + path + "\"" + leads + " (" + reason + ")";
}
}  // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info
    {};
    if (::fstat(fd, &info) == 0) {
        std::error_code unknown;
        synced.push_back({info.st_ino, fs::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown)});
    }
    return real(fd);
}

// Every test works in a fresh folder that the facade takes as the working folder.
class FilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "om_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Env::fakeWorkingDirectory(folder_.string());
    }

    void TearDown() override
    {
        Env::restore();
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_F(FilesTest, WriteReadAppendAndDelete)
{
    Files::write("a.txt", std::string_view("one\0two", 7));
    EXPECT_EQ(Files::readText("a.txt"), std::string("one\0two", 7));
    Files::append("a.txt", "+three");
    Files::append("new.log", "line\n");
    EXPECT_EQ(Files::readText("a.txt"), std::string("one\0two+three", 13));
    EXPECT_EQ(Files::readText("new.log"), "line\n");
    EXPECT_TRUE(fs::exists(folder_ / "a.txt"));  // relative paths land in the working folder

    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 128};
    Files::write("b.bin", bytes);
    EXPECT_EQ(Files::readBytes("b.bin"), bytes);
    Files::write((folder_ / "b.bin").string(), "x");  // absolute paths are used as given
    EXPECT_EQ(Files::readText("b.bin"), "x");

    Files::deleteFile("a.txt");
    EXPECT_FALSE(Files::exists("a.txt"));
}

TEST_F(FilesTest, ReadsWholeFilesOfAnySizeAndFilesThatReportNoSize)
{
    // Sizes around the chunk the reader falls back to, with 0xFF bytes at the end.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{200001}}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(255 - i % 251);
        Files::write("sized.bin", bytes);
        EXPECT_EQ(Files::readBytes("sized.bin"), bytes) << size;
        EXPECT_EQ(Files::readText("sized.bin"), std::string(bytes.begin(), bytes.end())) << size;
    }
    // The kernel's files report a size of 0 and still have content.
    ASSERT_EQ(fs::file_size("/proc/self/stat"), 0u);
    EXPECT_EQ(Files::readText("/proc/self/stat").rfind(std::to_string(::getpid()) + " (", 0), 0u);
    // So does a pipe, here with several chunks of content.
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    const std::string sent = std::string(200001, 'p') + "end";
    std::thread writer([&] { Files::write((folder_ / "pipe").string(), std::string_view(sent)); });
    const std::string received = Files::readText("pipe");
    writer.join();
    EXPECT_EQ(received, sent);
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile)
{
    Files::write("save.sol", "old content");
    Files::writeAtomic("save.sol", "new");
    EXPECT_EQ(Files::readText("save.sol"), "new");
    Files::writeAtomic("fresh.sol", "");
    EXPECT_EQ(Files::readText("fresh.sol"), "");
    EXPECT_EQ(Files::list("."), (std::vector<std::string>{"fresh.sol", "save.sol"}));
}

// The rename is part of the folder: the folder is flushed after it, or a power cut could
// bring the old file back.
TEST_F(FilesTest, AtomicWriteFlushesTheFileThenItsFolder)
{
    const auto inodeOf = [](const fs::path& path) {
        struct stat info
        {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    fs::create_directories(folder_ / "saves");
    synced.clear();
    Files::writeAtomic("saves/save.sol", "new");
    EXPECT_EQ(syncedInodes(), (std::vector<ino_t>{inodeOf(folder_ / "saves/save.sol"), inodeOf(folder_ / "saves")}));
}

// A file a player keeps elsewhere through a link stays a link: the file it leads to is written,
// its temporary file made, flushed and renamed beside it and that folder flushed, whether the
// link is absolute, relative, in a chain or in a folder reached through a link, and whether
// that file is there yet or not. Leftover temporary files are looked for there too.
TEST_F(FilesTest, AtomicWriteThroughALinkWritesWhereItLeads)
{
    fs::create_directories(folder_ / "kept");
    fs::create_directories(folder_ / "saves");
    fs::create_directories(folder_ / "deep");
    fs::create_directory_symlink("../saves", folder_ / "deep/saves");
    Files::write("kept/a.sol", "old");
    Files::write("kept/b.sol", "old");
    const fs::path kept = fs::canonical(folder_ / "kept");
    const struct
    {
        const char* link;
        fs::path target;
        const char* lands;
    } cases[] = {
        {"saves/absolute", folder_ / "kept/a.sol", "a.sol"},
        {"saves/relative", "../kept/b.sol", "b.sol"},
        {"saves/chain", "relative", "b.sol"},
        {"saves/fresh", "../kept/c.sol", "c.sol"},
    };
    for (const auto& c : cases)
        fs::create_symlink(c.target, folder_ / c.link);
    for (const auto& c : cases) {
        for (const std::string& written : {std::string(c.link), "deep/" + std::string(c.link)}) {
            SCOPED_TRACE(written);
            synced.clear();
            Files::writeAtomic(written, written);
            EXPECT_EQ(Files::readText("kept/" + std::string(c.lands)), written);
            EXPECT_EQ(fs::read_symlink(folder_ / c.link), c.target);
            ASSERT_EQ(synced.size(), 2u);
            EXPECT_EQ(synced[0].path.parent_path(), kept);
            EXPECT_TRUE(synced[0].path.filename().string().starts_with("." + std::string(c.lands) + "."))
                << synced[0].path;
            EXPECT_EQ(synced[1].path, kept);

            const fs::path leftover =
                kept / ("." + std::string(c.lands) + "." + std::to_string(::getpid()) + ".Ab3xYz");
            Files::write(leftover.string(), std::string_view("cut"));
            Files::removeLeftoverTemporaries(written);
            EXPECT_FALSE(fs::exists(leftover));
        }
    }
    EXPECT_EQ(Files::list("saves"), (std::vector<std::string>{"absolute", "chain", "fresh", "relative"}));
    EXPECT_EQ(Files::list("kept"), (std::vector<std::string>{"a.sol", "b.sol", "c.sol"}));

    fs::create_symlink("loop", folder_ / "saves/loop");
    const std::pair<const char*, void (*)()> loops[] = {
        {"write", [] { Files::writeAtomic("saves/loop", "x"); }},
        {"read", [] { Files::followLinks("saves/loop"); }},
    };
    for (const auto& [action, run] : loops) {
        try {
            run();
            ADD_FAILURE() << action << " of a loop did not fail";
        } catch (const pf::Failure& failure) {
            EXPECT_EQ(failure.text(),
                      failureText(action, "saves/loop", (fs::canonical(folder_ / "saves") / "loop").string(),
                                  std::strerror(ELOOP)));
        }
    }
}

// Like a read, a write replaces only a regular file or makes a new one: a pipe or a folder at
// the end of the links fails it with the read's words, stays as it is, and no temporary file
// is left in either folder.
TEST_F(FilesTest, AtomicWriteReplacesOnlyARegularFile)
{
    fs::create_directories(folder_ / "kept/folder");
    fs::create_directories(folder_ / "saves");
    ASSERT_EQ(::mkfifo((folder_ / "kept/pipe").c_str(), 0600), 0);
    fs::create_symlink("../kept/pipe", folder_ / "saves/pipe");
    fs::create_symlink("../kept/folder", folder_ / "saves/folder");
    const fs::path kept = fs::canonical(folder_ / "kept");
    const struct
    {
        const char* path;
        std::string leadsTo;
        const char* why;
    } cases[] = {
        {"kept/pipe", "", "it is no regular file"},
        {"saves/pipe", (kept / "pipe").string(), "it is no regular file"},
        {"saves/folder", (kept / "folder").string(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Files::writeAtomic(c.path, "new");
            ADD_FAILURE() << "written";
        } catch (const pf::Failure& failure) {
            EXPECT_EQ(failure.text(), failureText("write", c.path, c.leadsTo, c.why));
        }
        EXPECT_TRUE(fs::is_fifo(folder_ / "kept/pipe"));
        EXPECT_TRUE(fs::is_directory(folder_ / "kept/folder"));
        EXPECT_TRUE(fs::is_empty(folder_ / "kept/folder"));
        EXPECT_EQ(Files::list("kept"), (std::vector<std::string>{"folder", "pipe"}));
        EXPECT_EQ(Files::list("saves"), (std::vector<std::string>{"folder", "pipe"}));
    }
}

// Where a path leads through the links on its way, its own or its folders', with ".." worked
// out; and whether it leads into a folder that is not there, so that nothing is made in its
// place. A missing file, or folders missing from the path as written, can still be made.
TEST_F(FilesTest, FollowingLinksSaysWhereAPathLeadsAndWhetherItLeadsNowhere)
{
    fs::create_directories(folder_ / "home/sync");
    fs::create_directories(folder_ / "saves");
    Files::write("home/sync/s.sol", "kept");
    const fs::path real = fs::canonical(folder_);
    const struct
    {
        const char* link;
        const char* target;
        const char* path;
        std::string leadsTo;  // "" when `path` itself
        bool nowhere;
    } cases[] = {
        {nullptr, nullptr, "saves/plain.sol", "", false},
        {nullptr, nullptr, "saves/missing/deeper.sol", "", false},
        {"saves/relative.sol", "../home/saves/../sync/s.sol", "saves/relative.sol", "home/sync/s.sol", false},
        {"saves/fresh.sol", "../home/sync/new.sol", "saves/fresh.sol", "home/sync/new.sol", false},
        {"saves/away.sol", "../gone/s.sol", "saves/away.sol", "gone/s.sol", true},
        {"linked", "home/sync", "linked/s.sol", "home/sync/s.sol", false},
        {"unmounted", "drive/folder", "unmounted/s.sol", "drive/folder/s.sol", true},
        {"linked-home", "home", "linked-home/missing/s.sol", "home/missing/s.sol", false},
    };
    for (const auto& c : cases) {
        if (c.link != nullptr)
            fs::create_symlink(c.target, folder_ / c.link);
    }
    fs::create_directories(folder_ / "home/saves");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Files::followLinks(c.path), c.leadsTo.empty() ? c.path : (real / c.leadsTo).string());
        EXPECT_EQ(Files::leadsNowhere(c.path), c.nowhere);
    }
    // As the system, a link that goes under a file, even back out with "..", leads nowhere.
    fs::create_symlink("loop", folder_ / "saves/loop");
    fs::create_symlink("../home/sync/s.sol/../s.sol", folder_ / "saves/under-file.sol");
    for (const char* nowhere : {"saves/loop", "saves/under-file.sol"}) {
        EXPECT_TRUE(Files::leadsNowhere(nowhere)) << nowhere;
        EXPECT_THROW(Files::followLinks(nowhere), pf::Failure) << nowhere;
    }
    EXPECT_EQ(Files::list("."), (std::vector<std::string>{"home", "linked", "linked-home", "saves", "unmounted"}));
}

// A read or a write that fails through a link names where the link leads, as the player
// cannot see it: a link into a folder that is not there, a folder that is such a link.
TEST_F(FilesTest, FailuresThroughALinkNameWhereItLeads)
{
    fs::create_directories(folder_ / "saves");
    fs::create_symlink("../unmounted/s.sol", folder_ / "saves/away.sol");
    fs::create_directory_symlink("unmounted", folder_ / "drive");
    const std::string real = fs::canonical(folder_).string();
    const struct
    {
        const char* path;
        std::string leadsTo;
    } cases[] = {
        {"saves/away.sol", real + "/unmounted/s.sol"},
        {"drive/s.sol", real + "/unmounted/s.sol"},
    };
    const std::pair<const char*, void (*)(const std::string&)> actions[] = {
        {"read", [](const std::string& path) { Files::readRegular(path, 8); }},
        {"write", [](const std::string& path) { Files::writeAtomic(path, "x"); }},
    };
    for (const auto& c : cases) {
        for (const auto& [action, run] : actions) {
            try {
                run(c.path);
                ADD_FAILURE() << action << " of " << c.path << " did not fail";
            } catch (const pf::Failure& failure) {
                EXPECT_EQ(failure.text(), failureText(action, c.path, c.leadsTo, std::strerror(ENOENT)));
            }
        }
    }
    EXPECT_FALSE(fs::exists(folder_ / "unmounted"));
}

TEST_F(FilesTest, FoldersListSortedAndNest)
{
    Files::createDirectory("deep/er/still");
    Files::createDirectory("deep/er");  // already there: fine
    Files::write("deep/b", "");
    Files::write("deep/A", "");
    Files::write("deep/a.lang", "");
    EXPECT_TRUE(Files::isDirectory("deep/er/still"));
    EXPECT_FALSE(Files::isDirectory("deep/b"));
    EXPECT_TRUE(Files::exists("deep/b"));
    EXPECT_FALSE(Files::exists("deep/c"));
    EXPECT_EQ(Files::list("deep"), (std::vector<std::string>{"A", "a.lang", "b", "er"}));
    Files::rename("deep/b", "deep/c");
    EXPECT_EQ(Files::list("deep"), (std::vector<std::string>{"A", "a.lang", "c", "er"}));
    Files::rename("deep/c", "deep/A");  // replaces the target
    EXPECT_EQ(Files::list("deep"), (std::vector<std::string>{"A", "a.lang", "er"}));
}

TEST_F(FilesTest, FailuresNameThePath)
{
    Files::write("file", "x");
    const struct
    {
        std::string what;
        void (*action)();
        std::string path;
    } cases[] = {
        {"read missing", [] { Files::readText("missing.txt"); }, "missing.txt"},
        {"write into missing folder", [] { Files::write("dir/x", ""); }, "dir/x"},
        {"list missing", [] { Files::list("nowhere"); }, "nowhere"},
        {"delete missing", [] { Files::deleteFile("gone"); }, "gone"},
        {"rename missing", [] { Files::rename("gone", "other"); }, "gone"},
        {"folder over file", [] { Files::createDirectory("file/sub"); }, "file/sub"},
        {"atomic into missing folder", [] { Files::writeAtomic("nodir/save.sol", "x"); }, "nodir/save.sol"},
        {"append into missing folder", [] { Files::append("nodir/errors.log", "x"); }, "nodir/errors.log"},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const pf::Failure& failure) {
            EXPECT_NE(failure.text().find("\"" + c.path + "\""), std::string::npos) << c.what << ": " << failure.text();
        }
    }
    Files::createDirectory("dir");
    EXPECT_THROW(Files::readText("dir"), pf::Failure);
    EXPECT_THROW(Files::deleteFile("dir"), pf::Failure);
}

// Reading says why it cannot: a folder is named as one, a missing file by the system's reason.
TEST_F(FilesTest, ReadingAFolderOrAMissingFileSaysWhy)
{
    Files::createDirectory("dir");
    const std::pair<const char*, std::string> cases[] = {
        {"dir", "it is a folder"},
        {"missing.txt", std::strerror(ENOENT)},
    };
    const std::pair<const char*, void (*)(const std::string&)> reads[] = {
        {"readText", [](const std::string& path) { Files::readText(path); }},
        {"readBytes", [](const std::string& path) { Files::readBytes(path); }},
    };
    for (const auto& [path, reason] : cases) {
        for (const auto& [name, read] : reads) {
            try {
                read(path);
                ADD_FAILURE() << name << " of " << path << " did not fail";
            } catch (const pf::Failure& failure) {
                EXPECT_NE(failure.text().find("(" + reason + ")"), std::string::npos) << name << ": " << failure.text();
            }
        }
    }
}

// A file read only whole and bounded: anything but a regular file fails at once, never waited
// on (a pipe without a writer) nor read without end (a device), and so does a larger one.
TEST_F(FilesTest, ReadingARegularFileAlone_UpToItsLimit)
{
    constexpr std::size_t limit = 8;
    Files::write("small", "abc");
    Files::write("full", std::string(limit, 'f'));
    Files::write("over", std::string(limit + 1, 'o'));
    Files::createDirectory("dir");
    fs::create_symlink("small", folder_ / "link");
    fs::create_symlink("/dev/zero", folder_ / "zero");
    // Its status says 0 bytes, its reading gives hundreds, as with a file that grows while
    // read: the status cannot refuse it, so the reading itself must stop at the limit.
    fs::create_symlink("/proc/self/status", folder_ / "grows");
    ASSERT_LE(fs::file_size(folder_ / "grows"), limit);
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    const struct
    {
        const char* path;
        std::string content;  // or, when it fails, the reason
        bool read;
        std::string leadsTo = {};  // named in the failure
    } cases[] = {
        {"small", "abc", true},
        {"link", "abc", true},
        {"full", std::string(limit, 'f'), true},
        {"over", "it is larger than 8 bytes", false},
        {"grows", "it is larger than 8 bytes", false, "/proc/" + std::to_string(::getpid()) + "/status"},
        {"dir", "it is a folder", false},
        {"pipe", "it is no regular file", false},
        {"zero", "it is no regular file", false, "/dev/zero"},
        {"missing", std::strerror(ENOENT), false},
    };
    for (const auto& c : cases) {
        try {
            const std::string content = Files::readRegular(c.path, limit);
            EXPECT_TRUE(c.read) << c.path << " was read";
            EXPECT_EQ(content, c.content) << c.path;
        } catch (const pf::Failure& failure) {
            EXPECT_FALSE(c.read) << c.path << ": " << failure.text();
            EXPECT_EQ(failure.text(), failureText("read", c.path, c.leadsTo, c.content));
        }
    }
}

// Paths that the system refuses outright (a name longer than a folder entry may be, a loop
// of links) come from data files too, such as a texture name in a property list: reading
// or deleting them must fail with our own failure, never with the library's exception.
TEST_F(FilesTest, RefusedPathsFailWithAFailureNamingThePath)
{
    fs::create_symlink("loop", folder_ / "loop");
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case paths[] = {
        {"name too long", std::string(300, 'x') + ".png"},
        {"loop of links", "loop/fire.png"},
    };
    const std::pair<const char*, std::function<void(const std::string&)>> actions[] = {
        {"readText", [](const std::string& path) { Files::readText(path); }},
        {"readBytes", [](const std::string& path) { Files::readBytes(path); }},
        {"deleteFile", [](const std::string& path) { Files::deleteFile(path); }},
    };
    for (const Case& c : paths) {
        for (const auto& [name, action] : actions) {
            try {
                action(c.path);
                ADD_FAILURE() << name << " of " << c.what << " did not fail";
            } catch (const pf::Failure& failure) {
                EXPECT_NE(failure.text().find(c.path), std::string::npos) << name << ": " << failure.text();
            } catch (const std::exception& other) {
                ADD_FAILURE() << name << " of " << c.what << " threw another exception: " << other.what();
            }
        }
    }
}

TEST_F(FilesTest, FullPathWorksOutDotsAgainstTheWorkingFolder)
{
    const std::string root = folder_.string();
    EXPECT_EQ(Files::fullPath("."), root);
    EXPECT_EQ(Files::fullPath("./assets/"), root + "/assets");
    EXPECT_EQ(Files::fullPath("a/../b/./c"), root + "/b/c");
    EXPECT_EQ(Files::fullPath("/x/y/../z"), "/x/z");
    EXPECT_EQ(Env::workingDirectory(), root);
}

class EnvTest : public testing::Test
{
protected:
    void TearDown() override { Env::restore(); }
};

TEST_F(EnvTest, FakesOverlayTheRealEnvironment)
{
    ASSERT_TRUE(Env::variable("PATH").has_value());
    Env::fakeVariable("PATH", std::nullopt);
    EXPECT_FALSE(Env::variable("PATH").has_value());
    Env::fakeVariable("HOME", "/home/player");
    EXPECT_EQ(Env::variable("HOME"), "/home/player");
    Env::fakeVariable("EMPTY_ONE", "");
    EXPECT_EQ(Env::variable("EMPTY_ONE"), "");  // set but empty differs from unset
    EXPECT_FALSE(Env::variable("OM_SURELY_UNSET_VARIABLE").has_value());
    Env::restore();
    EXPECT_TRUE(Env::variable("PATH").has_value());
}

TEST_F(EnvTest, SystemNameAndPathsCanBeFaked)
{
    EXPECT_EQ(Env::systemName(), "Linux");
    for (const char* name : {"Mac", "Windows", "BeOS"}) {
        Env::fakeSystemName(name);
        EXPECT_EQ(Env::systemName(), name);
    }
    EXPECT_TRUE(fs::path(Env::executablePath()).is_absolute());
    EXPECT_NE(Env::executablePath().find("test_pf_sys"), std::string::npos);
    Env::fakeExecutablePath("/Applications/Name.app/Contents/MacOS/Name");
    EXPECT_EQ(Env::executablePath(), "/Applications/Name.app/Contents/MacOS/Name");
    EXPECT_EQ(Env::workingDirectory(), fs::current_path().string());
    Env::fakeWorkingDirectory("/tmp/somewhere/../else/");
    EXPECT_EQ(Env::workingDirectory(), "/tmp/else");
    Env::restore();
    EXPECT_EQ(Env::systemName(), "Linux");
}
