/*
 * Shared helpers for the media tests. TempFolder makes a fresh folder per instance and removes it
 * with its content. writeOgg samples a Signal frame by frame into interleaved floats and encodes
 * them, and tone supplies such a Signal as a sine. rms measures one side of captured 16-bit
 * stereo, and sineRms gives the level a sine should measure at.
 */
#include "MediaTestFiles.h"

#include "platform/media/OggWriter.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <unistd.h>

namespace media_test {

TempFolder::TempFolder()
{
    // The process id plus a shared, atomically increased counter keep names apart, both between
    // folders of one process and between processes.
    static std::atomic<int> made{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("pf_media_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    std::filesystem::create_directories(folder_);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::path(const std::string& name) const
{
    return (folder_ / name).string();
}

std::string writeOgg(const std::string& path, int rate, int channels, double seconds, const Signal& signal)
{
    // Rounded to whole frames; for example, 0.3 s at 22050 Hz gives 6615 frames.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Interleaved: frame f, channel c sits at f * channels + c.
            samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = signal(f, c);
        }
    }
    pf::media::writeOggVorbis(path, samples, rate, channels);
    return path;
}

Signal tone(std::vector<double> peaks, int rate)
{
    return [peaks = std::move(peaks), rate](std::size_t frame, int channel) {
        // At 44100 Hz one period is 100 frames.
        const double phase = 2.0 * std::numbers::pi * 441.0 * static_cast<double>(frame) / rate;
        return static_cast<float>(peaks[static_cast<std::size_t>(channel)] * std::sin(phase));
    };
}

double rms(const std::vector<std::int16_t>& stereo, int side, std::size_t from, std::size_t to)
{
    double sum = 0;
    std::size_t count = 0;
    // Frames past the end of the data are skipped, so a range running off the capture is clipped;
    // an empty range gives 0.
    for (std::size_t f = from; f < to && 2 * f + 1 < stereo.size(); ++f) {
        const double value = stereo[2 * f + static_cast<std::size_t>(side)];
        sum += value * value;
        ++count;
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

double sineRms(double peak)
{
    // Peak over the square root of two, on the 16-bit scale; a peak of 0.5 gives about 11585.
    return peak * 32767.0 / std::numbers::sqrt2;
}

}  // namespace media_test
