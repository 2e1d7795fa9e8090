/*
 * Runs the separately built packtool program in a shell from the temporary root, capturing its
 * exit status together with its standard output and error. The tests cover a pack, list and
 * extract round trip, the messages given for missing, malformed and empty packs, usage errors, and
 * extraction that refuses keys reaching outside the target folder while writing nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include "TempHome.h"
#include "platform/sys/Files.h"
#include "platform/sys/Zlib.h"

namespace {

// OM_BINARY_DIR is a string macro supplied at build time and joined to the relative path by
// literal concatenation.
const std::string TOOL = OM_BINARY_DIR "/tools/packtool/packtool";

// Runs the tool built beside these tests, from the temporary folder.
class PacktoolTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The tool is built with these tests; without it the packs cannot be checked.
        ASSERT_TRUE(std::filesystem::exists(TOOL)) << "packtool is not built: " << TOOL;
    }

    struct Result
    {
        int status;
        std::string output;
    };

    // The command changes to root and merges stderr into stdout, so a message can be compared
    // whole; arguments are not quoted, so they split at spaces. Output is read in chunks of up to
    // 511 characters until end of file. The exit code is kept only for a normal exit; a failed
    // popen or a killed process gives -1.
    Result tool(const std::string& arguments) const
    {
        const std::string command = "cd '" + root + "' && '" + TOOL + "' " + arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        Result result{-1, ""};
        if (pipe == nullptr)
            return result;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            result.output += buffer;
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // Paths are relative to root, and the parent folders are created before writing.
    void put(const std::string& path, std::string_view content) const
    {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
        pf::sys::Files::write(root + "/" + path, content);
    }
};

TEST_F(PacktoolTest, PackListExtract_RoundTrip)
{
    put("media/levels/chapters.chap", "<chapters/>");
    put("media/gfx/ui/error.png", std::string("\x89PNG\0", 5));
    ASSERT_EQ(tool("pack ui.sfk media/levels/chapters.chap media/gfx/ui/error.png").status, 0);

    const Result listed = tool("list ui.sfk");
    EXPECT_EQ(listed.status, 0);
    // list prints each entry as its size in bytes, a tab and its path, sorted by path: the PNG
    // header is 5 bytes and "<chapters/>" is 11.
    EXPECT_EQ(listed.output, "5\tmedia/gfx/ui/error.png\n11\tmedia/levels/chapters.chap\n");

    ASSERT_EQ(tool("extract ui.sfk copy").status, 0);
    EXPECT_EQ(pf::sys::Files::readText(root + "/copy/media/levels/chapters.chap"), "<chapters/>");
    // The binary content holds a NUL, so it is built with an explicit length of 5 and compared as
    // a string of that size.
    EXPECT_EQ(pf::sys::Files::readText(root + "/copy/media/gfx/ui/error.png"), std::string("\x89PNG\0", 5));
}

// Failures in reading a pack exit with status 1 and print "packtool: " followed by the reader's
// message. A missing argument or an unknown command exits with 2, and packing a missing file exits
// with 1.
TEST_F(PacktoolTest, BadInput_GivesTheReadersMessageAndFails)
{
    put("junk.sfk", "not a pack");
    // The pack format is deflated data, and this small payload is one the reader reports as empty
    // rather than malformed.
    put("empty.sfk", pf::sys::deflate("bh", 4));
    struct Case
    {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"list none.sfk", "packtool: Assets missing (file none.sfk not found)\n"},
        {"list junk.sfk", "packtool: Wrong Asset File Format (junk.sfk)\n"},
        {"extract empty.sfk out", "packtool: Assets File Empty (empty.sfk)\n"},
    };
    for (const Case& c : cases) {
        const Result result = tool(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_EQ(result.output, c.message) << c.arguments;
    }
    EXPECT_EQ(tool("pack out.sfk missing.txt").status, 1);
    EXPECT_EQ(tool("list").status, 2);
    EXPECT_EQ(tool("unpack a.sfk").status, 2);
}

TEST_F(PacktoolTest, Extract_RefusesKeysOutsideTheFolder)
{
    const std::string record = "cy22:native.utils.ByteArrayy1:bai1hy6:lengthi1g";
    const char* keys[] = {"y6:..%2Fx", "y7:%2Fetcx", "y10:a%2F..%2Fb", "y10:a%5C..%5Cb", "y8:C%3A%5Cx", "y0:"};
    for (const char* key : keys) {
        // A harmless entry beside the hostile one must not be written either.
        put("evil.sfk", pf::sys::deflate(std::string("by4:safe") + record + key + "cR1R2ai1hR3i1gh", 4));
        // The output folder is removed so that the check below sees only what this round created.
        std::filesystem::remove_all(root + "/out");
        const Result result = tool("extract evil.sfk out");
        EXPECT_EQ(result.status, 1) << key << ": " << result.output;
        EXPECT_NE(result.output.find("refused entry key"), std::string::npos) << key << ": " << result.output;
        // No out folder at all means that the keys are checked before anything is written,
        // including the safe entry.
        EXPECT_FALSE(std::filesystem::exists(root + "/out")) << key;
    }
    // Nothing is written next to root either.
    EXPECT_FALSE(std::filesystem::exists(root + "/x"));
}

}  // namespace
