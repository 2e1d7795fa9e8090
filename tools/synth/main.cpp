// synth effect NAME OUT.ogg   renders one sound effect
// synth theme NAME OUT.ogg    renders one looping music theme
// synth list                  prints the effect and theme names
#include "tools/synth/Effects.h"
#include "tools/synth/Themes.h"

#include "platform/media/OggWriter.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

using namespace synth;

namespace {

// Encodes the sound as two-channel Ogg Vorbis at kRate, then prints its length in seconds, its
// true peak and its loudness.
void write(const Stereo& sound, const std::string& path)
{
    pf::media::writeOggVorbis(path, sound.interleaved(), kRate, 2);
    const double top = peak(sound);
    // A silent sound has a peak of 0, whose logarithm is undefined, so it is printed as -200 dBTP
    // instead.
    std::printf("synth: %s, %.2f s, true peak %.1f dBTP, %.1f LUFS\n", path.c_str(),
                static_cast<double>(sound.frames()) / kRate, top > 0.0 ? 20.0 * std::log10(top) : -200.0,
                loudness(sound));
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        // With no arguments the command is empty, so it falls through to the usage message.
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "list" && argc == 2) {
            for (const std::string& name : effectNames()) {
                std::printf("effect %s\n", name.c_str());
            }
            for (const std::string& name : themeNames()) {
                std::printf("theme %s\n", name.c_str());
            }
            return 0;
        }
        // Each form needs its exact argument count; any other count prints usage and exits with 2.
        if ((command == "effect" || command == "theme") && argc == 4) {
            write(command == "effect" ? renderEffect(argv[2]) : renderTheme(argv[2]), argv[3]);
            return 0;
        }
        std::fprintf(stderr, "usage: synth effect NAME OUT.ogg | synth theme NAME OUT.ogg | synth list\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "synth: %s\n", error.what());
        return 1;
    }
}
