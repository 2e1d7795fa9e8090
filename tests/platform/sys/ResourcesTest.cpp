/*
 * Compares every regular file of the source resources folder, read as binary, with what
 * Resources::getString returns for its file name. README.txt and names starting with a dot are
 * skipped.
 */
#include "platform/sys/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using pf::sys::Resources;

TEST(Resources, EveryFileOfTheFolderIsBuiltInByteForByte)
{
    const fs::path folder = fs::path(OM_SOURCE_DIR) / "resources";
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "README.txt" || name.front() == '.')
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        EXPECT_EQ(Resources::getString(name), content.str()) << name;
        ++count;
    }
    // The count keeps the test from passing when no file was found.
    EXPECT_GT(count, 0) << "no resource in " << folder;
}

TEST(Resources, UnknownNamesAndTheReadmeAreNull)
{
    // Lookup is by exact name: the readme, names not in the folder, an empty name, a folder path
    // and a differently cased name all give nullopt.
    for (const char* name : {"README.txt", "project.nmml", "", "locale/", "LOCALE"})
        EXPECT_EQ(Resources::getString(name), std::nullopt) << name;
}
