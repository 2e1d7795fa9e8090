#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using pf::sys::Env;
using pf::sys::Files;

// Paths that the system refuses outright (a name longer than a folder entry may be, a loop
// of links) come from data files too, such as a texture name in a property list: reading
// or deleting them must fail with our own failure, never with the library's exception.
class FilesPathErrorTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "om_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Env::fakeWorkingDirectory(folder_.string());
        fs::create_symlink("loop", folder_ / "loop");
    }

    void TearDown() override
    {
        Env::restore();
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_F(FilesPathErrorTest, RefusedPathsFailWithAFailureNamingThePath)
{
    struct Case {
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
