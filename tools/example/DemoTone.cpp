#include "DemoTone.h"

#include "platform/media/OggWriter.h"
#include "platform/media/Sound.h"
#include "platform/sys/Failure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 2.5;

// Removes the file however the load ends.
struct Removal
{
    std::string path;
    ~Removal() { std::remove(path.c_str()); }
};

}  // namespace

std::unique_ptr<pf::media::Sound> makeDemoTone()
{
    const auto frames = static_cast<std::size_t>(kRate * kSeconds);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // 20 ms in and out, so neither end clicks
        const double envelope = std::min({1.0, t / 0.02, (kSeconds - t) / 0.02});
        const double wave =
            std::sin(2 * std::numbers::pi * 440.0 * t) + 0.5 * std::sin(2 * std::numbers::pi * 660.0 * t);
        samples[i] = static_cast<float>(0.3 * envelope * wave);
    }
    // A name of our own in the temporary folder, made by mkstemps so no one else's file is overwritten.
    std::string path = (std::filesystem::temp_directory_path() / "ombrelune-toneXXXXXX.ogg").string();
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0)
        throw pf::Failure("example: no temporary file for the tone");
    close(fd);
    const Removal removal{path};
    pf::media::writeOggVorbis(path, samples, kRate, 1);
    return std::make_unique<pf::media::Sound>(path);
}
