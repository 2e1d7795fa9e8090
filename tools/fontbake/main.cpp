// fontbake --font FILE --size PX --name BASE --out DIR [--repertoire text|digits] [--pages N]
//          [--outline R] [--shadow D] [--blur R] [--raise PX]
//   writes DIR/BASE.fnt (AngelCode XML) and its pages DIR/BASE_<i>.png
// fontbake --sample OUT.png FNT...
//   draws sample lines in each baked font
#include "tools/common/Arguments.h"
#include "tools/fontbake/Baker.h"
#include "tools/fontbake/SampleSheet.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fontbake;

namespace {

int bakeCommand(int argc, char** argv)
{
    BakeOptions options;
    std::string name;
    std::string out;
    // Arguments come in option and value pairs from argv[1]; an option given twice keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an option in the last place is an error.
        if (i + 1 >= argc) {
            throw std::runtime_error("missing value after " + arg);
        }
        const std::string value = argv[++i];
        if (arg == "--font") {
            options.fontFile = value;
        } else if (arg == "--size") {
            options.size = toolkit::count(value);
        } else if (arg == "--name") {
            name = value;
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--repertoire") {
            options.repertoire = value;
        } else if (arg == "--pages") {
            options.pages = toolkit::count(value);
        } else if (arg == "--outline") {
            options.style.outline = toolkit::count(value);
        } else if (arg == "--shadow") {
            options.style.shadow = toolkit::count(value);
        } else if (arg == "--blur") {
            options.style.blur = toolkit::count(value);
        } else if (arg == "--raise") {
            options.raise = toolkit::count(value);
        } else {
            throw std::runtime_error("unknown option " + arg);
        }
    }
    // A size of 0 counts as not given.
    if (options.fontFile.empty() || options.size == 0 || name.empty() || out.empty()) {
        throw std::runtime_error("--font, --size, --name and --out are needed");
    }
    // The font is baked in full before anything is written under `out`.
    const BakedFont font = bake(options);
    writeFont(font, out, name);
    std::printf("fontbake: %s, %d glyphs on %d page(s) of %dx%d, line %d\n", name.c_str(),
                static_cast<int>(font.glyphs.size()), font.pages, font.page.width, font.page.height, font.lineHeight);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        // "--sample OUT.png" is followed by the .fnt files from argv[3] on; with none, the sheet
        // draws no font.
        if (argc >= 3 && std::string(argv[1]) == "--sample") {
            writeSampleSheet(std::vector<std::filesystem::path>(argv + 3, argv + argc), argv[2]);
            return 0;
        }
        // Anything else, even no arguments at all, is taken as a bake, which then fails on the
        // required options.
        return bakeCommand(argc, argv);
    } catch (const std::exception& error) {
        // Every std::exception from either command ends here, with the message on stderr and exit
        // status 1.
        std::fprintf(stderr, "fontbake: %s\n", error.what());
        return 1;
    }
}
