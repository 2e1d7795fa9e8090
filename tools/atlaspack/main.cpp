// atlaspack [--trim] [--padding N] [--max-size N] [--image-path NAME] OUT.png OUT.xml INPUT...
// Each INPUT is a PNG or a folder whose PNGs are all taken; a frame is named after its file.
#include "tools/atlaspack/AtlasXml.h"
#include "tools/atlaspack/Frame.h"
#include "tools/atlaspack/Packer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace atlaspack;

namespace {

struct Options {
    bool trim = false;
    int padding = 2;
    int maxSize = 4096;
    std::string imagePath;
    fs::path outPng;
    fs::path outXml;
    std::vector<fs::path> inputs;
};

int number(const std::string& text) {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size() || value < 0) {
        throw std::runtime_error("not a count: " + text);
    }
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--trim") {
            options.trim = true;
        } else if (arg == "--padding" && hasValue) {
            options.padding = number(argv[++i]);
        } else if (arg == "--max-size" && hasValue) {
            options.maxSize = number(argv[++i]);
        } else if (arg == "--image-path" && hasValue) {
            options.imagePath = argv[++i];
        } else if (arg.starts_with("--")) {
            throw std::runtime_error("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 3) {
        throw std::runtime_error(
            "usage: atlaspack [--trim] [--padding N] [--max-size N] [--image-path NAME] OUT.png OUT.xml INPUT...");
    }
    options.outPng = positional[0];
    options.outXml = positional[1];
    options.inputs.assign(positional.begin() + 2, positional.end());
    if (options.imagePath.empty()) {
        options.imagePath = options.outPng.filename().string();
    }
    return options;
}

std::vector<fs::path> pictureFiles(const std::vector<fs::path>& inputs) {
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        if (!fs::is_directory(input)) {
            files.push_back(input);
            continue;
        }
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(input)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") {
                found.push_back(entry.path());
            }
        }
        // Directory order varies between systems; names keep the output stable.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

void run(const Options& options) {
    std::vector<Frame> frames;
    std::set<std::string> names;
    for (const fs::path& file : pictureFiles(options.inputs)) {
        Frame frame = loadFrame(file);
        if (!names.insert(frame.name).second) {
            throw std::runtime_error("two frames named " + frame.name);
        }
        if (options.trim) {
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
    const Page page = pack(sizes, options.padding, options.maxSize);

    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i].image.get(), page.places[i].x, page.places[i].y);
        cairo_rectangle(cr, page.places[i].x, page.places[i].y, frames[i].width(), frames[i].height());
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    fs::create_directories(fs::absolute(options.outPng).parent_path());
    fs::create_directories(fs::absolute(options.outXml).parent_path());
    if (cairo_surface_write_to_png(sheet.get(), options.outPng.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + options.outPng.string());
    }
    std::ofstream xml(options.outXml, std::ios::binary);
    xml << atlasXml(options.imagePath, frames, page);
    if (!xml.flush()) {
        throw std::runtime_error("cannot write " + options.outXml.string());
    }
    std::printf("atlaspack: %zu frames on %d x %d -> %s\n", frames.size(), page.width, page.height,
                options.outPng.c_str());
}

} // namespace

int main(int argc, char** argv) {
    try {
        run(parse(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "atlaspack: %s\n", error.what());
        return 1;
    }
}
