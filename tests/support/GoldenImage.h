#pragma once

#include <memory>
#include <string>

namespace pf::display {
class BitmapData;
}

// The one comparison of a drawn frame with a golden PNG kept next to its test. OM_UPDATE_GOLDEN=1
// rewrites the golden from the frame instead (the test is then skipped).
namespace golden {

struct Tolerance
{
    int channel = 8;          // a pixel is off when one channel differs by more
    double share = 1 / 200.;  // of all pixels that may be off: edge rounding only
};

struct Comparison
{
    bool readable = false;  // the golden exists and decodes
    bool sameSize = false;
    int off = 0;
    int allowed = 0;
    bool matches() const { return readable && sameSize && off <= allowed; }
};

// The largest difference between two ARGB pixels over their four channels.
int channelDiff(unsigned int a, unsigned int b);

// The frame at half its size, each pixel the mean of four. Whole-screen goldens are kept at this
// size: a quarter of the bytes in the repository, and still sharp enough to read every text.
std::unique_ptr<pf::display::BitmapData> halved(const pf::display::BitmapData& frame);

// Compares the frame with the PNG file at `goldenPath`.
Comparison compare(const pf::display::BitmapData& frame, const std::string& goldenPath, Tolerance tolerance = {});

// Compares (or rewrites, see above) the golden `name` in the source folder `folder` (relative to
// the source tree) and fails the test when they differ; the frame is then written as "actual_" +
// name in the build folder.
void expectGolden(const pf::display::BitmapData& frame, const std::string& folder, const std::string& name,
                  Tolerance tolerance = {});

}  // namespace golden
