#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf::media {

// Decoded sound: interleaved signed 16-bit samples.
struct Pcm
{
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Decodes a whole Ogg Vorbis file. Throws pf::Failure "Could not load:" + path when the
// file cannot be read, is not Ogg Vorbis, or changes format between chained streams.
Pcm readOggVorbis(const std::string& path);

}  // namespace pf::media
