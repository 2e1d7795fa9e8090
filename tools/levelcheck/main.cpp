// levelcheck: reports every breach of the structural rules in level catalogue files.
//   levelcheck [--quest | --bonus] FILE...
// Files named rainbow.chap or shadow.chap are checked as bonus labyrinths, any other as the
// main quest; --quest or --bonus sets the kind of the files after it. Each level must also be
// playable by walking and teleporting (LevelGraph.h says what that counts on). Rows and places
// count from 1. Exit status: 0 when nothing breaks a rule, 1 when something does, 2 on bad usage.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "LevelCheck.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

int main(int argc, char** argv)
{
    std::optional<levelcheck::CatalogueKind> forced;
    int files = 0;
    int breaches = 0;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--quest" || argument == "--bonus") {
            forced = argument == "--quest" ? levelcheck::CatalogueKind::Quest : levelcheck::CatalogueKind::Bonus;
            continue;
        }
        if (argument.starts_with("--")) {
            std::fprintf(stderr, "levelcheck: unknown option %s\n", argument.c_str());
            return 2;
        }
        ++files;
        std::string text;
        try {
            text = pf::sys::Files::readText(argument);
        } catch (const pf::Failure& failure) {
            std::printf("%s: %s\n", argument.c_str(), failure.text().c_str());
            ++breaches;
            continue;
        }
        const levelcheck::CatalogueKind kind = forced.value_or(levelcheck::kindOfFile(argument));
        for (const levelcheck::Breach& breach : levelcheck::checkCatalogue(text, kind)) {
            std::printf("%s\n", levelcheck::describe(argument, breach).c_str());
            ++breaches;
        }
    }
    if (files == 0) {
        std::fprintf(stderr, "usage: levelcheck [--quest | --bonus] FILE...\n");
        return 2;
    }
    return breaches == 0 ? 0 : 1;
}
