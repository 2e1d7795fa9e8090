#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pf::text {

class PxBitmapFont;

// Where the lines of a text go. Lines break at every "\n"; with multiLine and a width
// above 0, a line that is too wide also breaks at its last space that fits (a word
// wider than the width keeps a line of its own). Each line is aligned within the width,
// or within the widest line when the width is 0 or less, at whole pixels.
struct PxTextLayout
{
    struct Line
    {
        std::u32string text;
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
    };

    std::vector<Line> lines;  // none for an empty text
    double width = 0.0;       // of the widest line
    double height = 0.0;      // lines times the font's height

    static PxTextLayout of(const PxBitmapFont& font, std::string_view utf8, bool multiLine, double fieldWidth,
                           int alignment);
};

}  // namespace pf::text
