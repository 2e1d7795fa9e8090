#pragma once

namespace pf::text {

// Line alignment of a PxTextField within its width.
struct PxTextAlign
{
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int CENTER = 3;
};

}  // namespace pf::text
