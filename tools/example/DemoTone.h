#pragma once

#include <memory>

namespace pf::media {
class Sound;
}

// A soft two-note chord of 2.5 s, written as Ogg Vorbis to a fresh temporary file,
// loaded, and the file removed again. pf::Failure when it cannot be written or read.
std::unique_ptr<pf::media::Sound> makeDemoTone();
