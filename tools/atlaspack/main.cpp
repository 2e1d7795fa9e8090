// atlaspack [--trim] [--padding N] [--max-size N] [--image-path NAME] OUT.png OUT.xml INPUT...
// Each INPUT is a PNG or a folder whose PNGs are all taken; a frame is named after its file.
#include "tools/atlaspack/AtlasXml.h"
#include "tools/atlaspack/Frame.h"
#include "tools/atlaspack/Packer.h"
#include "tools/common/Arguments.h"
#include "tools/common/Png.h"
#include "tools/common/TextOutput.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace atlaspack;

namespace {

// Settings from the command line; padding and maxSize keep these defaults unless they are given.
struct Options
{
    bool trim = false;
    int padding = 2;
    int maxSize = 4096;
    std::string imagePath;
    fs::path outPng;
    fs::path outXml;
    std::vector<fs::path> inputs;
};

Options parse(int argc, char** argv)
{
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the unknown option error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--trim") {
            options.trim = true;
        } else if (arg == "--padding" && hasValue) {
            // count rejects negative, fractional or non-numeric text.
            options.padding = toolkit::count(argv[++i]);
        } else if (arg == "--max-size" && hasValue) {
            options.maxSize = toolkit::count(argv[++i]);
        } else if (arg == "--image-path" && hasValue) {
            options.imagePath = argv[++i];
        } else if (arg.starts_with("--")) {
            throw std::runtime_error("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // Two outputs and at least one input are required.
    if (positional.size() < 3) {
        throw std::runtime_error(
            "usage: atlaspack [--trim] [--padding N] [--max-size N] [--image-path NAME] OUT.png OUT.xml INPUT...");
    }
    options.outPng = positional[0];
    options.outXml = positional[1];
    options.inputs.assign(positional.begin() + 2, positional.end());
    // By default the XML names the sheet by its bare file name, which atlasFrames in contactsheet
    // looks up next to the XML file.
    if (options.imagePath.empty()) {
        options.imagePath = options.outPng.filename().string();
    }
    return options;
}

std::vector<fs::path> pictureFiles(const std::vector<fs::path>& inputs)
{
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        // Anything that is not a directory is taken as a picture file, and loadFrame throws if it
        // is not a readable PNG.
        if (!fs::is_directory(input)) {
            files.push_back(input);
            continue;
        }
        const std::vector<fs::path> found = toolkit::pngFilesIn(input);
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

void run(const Options& options)
{
    std::vector<Frame> frames;
    std::set<std::string> names;
    for (const fs::path& file : pictureFiles(options.inputs)) {
        Frame frame = loadFrame(file);
        // Names come from file stems, so the same file name in two folders collides, and the XML
        // could not tell those frames apart.
        if (!names.insert(frame.name).second) {
            throw std::runtime_error("two frames named " + frame.name);
        }
        if (options.trim) {
            // Trimming comes after the name check and before sizing, so the packer sees the cut
            // sizes.
            trimFrame(frame);
        }
        frames.push_back(std::move(frame));
    }
    if (frames.empty()) {
        throw std::runtime_error("no frame to pack");
    }

    std::vector<Size> sizes;
    for (const Frame& frame : frames) {
        sizes.push_back({frame.width(), frame.height()});
    }
    // sizes follow frame order, so page.places[i] belongs to frames[i].
    const Page page = pack(sizes, options.padding, options.maxSize);

    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
    cairo_t* cr = cairo_create(sheet.get());
    // SOURCE copies each frame's pixels, partly transparent ones included, without blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i].image.get(), page.places[i].x, page.places[i].y);
        // The rectangle limits each fill to the frame's own area, so the padding around it stays
        // transparent as the new surface was created.
        cairo_rectangle(cr, page.places[i].x, page.places[i].y, frames[i].width(), frames[i].height());
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    toolkit::writePng(sheet.get(), options.outPng);
    // The XML records imagePath, which need not match outPng.
    toolkit::writeText(options.outXml, atlasXml(options.imagePath, frames, page));
    std::printf("atlaspack: %zu frames on %d x %d -> %s\n", frames.size(), page.width, page.height,
                options.outPng.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // Any std::exception from parsing, reading, packing or writing ends in one message and exit
    // status 1.
    try {
        run(parse(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "atlaspack: %s\n", error.what());
        return 1;
    }
}
