#pragma once

#include <span>
#include <string>

namespace pf::media {

// Encodes interleaved samples in [-1, 1] as an Ogg Vorbis file (VBR, quality 0.5).
// Throws pf::Failure when the encoder refuses the format or the file cannot be written.
void writeOggVorbis(const std::string& path, std::span<const float> samples, int rate, int channels);

}  // namespace pf::media
