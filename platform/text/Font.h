#pragma once

#include <string>

namespace pf::text {

// A font file known by its path. Texts are drawn with bitmap fonts (PxBitmapFont); this is
// what the asset manifest hands out for an entry of type "font".
struct Font
{
    std::string path;
};

}  // namespace pf::text
