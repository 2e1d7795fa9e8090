#pragma once

#include <memory>
#include <string>

namespace pf::display {
class BitmapData;
}

// Decoded particle textures by file path. Emitters only read their texture, so one decoded
// picture serves every emitter of the same file and a flame switch decodes nothing.
class ParticleTextures
{
public:
    ParticleTextures() = delete;

    // The picture of the image file at `path`, decoded on the first request. The file
    // reader's and the decoder's failures reach the caller; nothing is kept then.
    static std::shared_ptr<pf::display::BitmapData> get(const std::string& path);
    // Back to the start of the program: nothing decoded.
    static void resetState();
};
