// packtool pack OUT.sfk FILE...   entry keys are the paths as given
// packtool list PACK.sfk          one line per entry: size and key
// packtool extract PACK.sfk DIR   every entry written under DIR
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "EntryKey.h"
#include "app/AssetManager.h"
#include "platform/sys/Files.h"

namespace {

// Prints the three command forms and returns 2, the exit code for a command line that matches none
// of them.
int usage()
{
    std::fputs("usage: packtool pack OUT.sfk FILE...\n"
               "       packtool list PACK.sfk\n"
               "       packtool extract PACK.sfk DIR\n",
               stderr);
    return 2;
}

// Sorted so that list and extract walk the entries in key order, whatever order Paths iterates in.
std::vector<std::string> sortedKeys(const AssetManager::Paths& entries)
{
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Adds each file in argument order, then writes the pack to out. Failures arrive as exceptions,
// which main catches.
int pack(const std::string& out, const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        AssetManager::add(file);
    AssetManager::write(out);
    return 0;
}

int list(const std::string& packFile)
{
    const AssetManager::Paths entries = AssetManager::readPack(packFile, packFile);
    for (const std::string& key : sortedKeys(entries)) {
        const auto& buffer = entries.at(key);
        // An entry without a buffer is listed with '-' in place of its byte count.
        if (buffer)
            std::printf("%zu\t%s\n", buffer->content().size(), key.c_str());
        else
            std::printf("-\t%s\n", key.c_str());
    }
    return 0;
}

int extract(const std::string& packFile, const std::string& folder)
{
    const AssetManager::Paths entries = AssetManager::readPack(packFile, packFile);
    const std::vector<std::string> keys = sortedKeys(entries);
    // Checked before anything is written, so a hostile pack leaves no file behind.
    for (const std::string& key : keys) {
        if (!isSafeEntryKey(key)) {
            std::fprintf(stderr, "packtool: %s: refused entry key outside the folder: %s\n", packFile.c_str(),
                         key.c_str());
            return 1;
        }
    }
    for (const std::string& key : keys) {
        // An entry without bytes is reported and skipped; extraction goes on with the rest.
        const auto& buffer = entries.at(key);
        if (!buffer) {
            std::fprintf(stderr, "packtool: %s: entry %s holds no bytes, skipped\n", packFile.c_str(), key.c_str());
            continue;
        }
        // The key is joined with '/', so the text before the last '/' is always the entry's parent
        // folder. For example, DIR/a/b.png needs DIR/a, which is made before the bytes are
        // written.
        const std::string path = folder + "/" + key;
        pf::sys::Files::createDirectory(path.substr(0, path.find_last_of('/')));
        pf::sys::Files::write(path, buffer->content());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is dropped, so args[0] is the command word.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // pack needs at least one file after OUT, while list and extract take exact counts. Any
        // other shape falls through to usage.
        if (args.size() >= 3 && args[0] == "pack")
            return pack(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        if (args.size() == 2 && args[0] == "list")
            return list(args[1]);
        if (args.size() == 3 && args[0] == "extract")
            return extract(args[1], args[2]);
    } catch (const std::exception& error) {
        // An exception from any command is reported with its message and exits with 1, leaving 2
        // for usage errors.
        std::fprintf(stderr, "packtool: %s\n", error.what());
        return 1;
    }
    return usage();
}
