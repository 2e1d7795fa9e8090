#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace media_test {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    std::string path(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

// Sample value of one channel at one frame, -1 to 1.
using Signal = std::function<float(std::size_t frame, int channel)>;

// Writes `seconds` of the signal as an Ogg Vorbis file and returns its path.
std::string writeOgg(const std::string& path, int rate, int channels, double seconds, const Signal& signal);

// A 441 Hz sine (a whole number of periods per 44100 frames) of the given peak per channel.
Signal tone(std::vector<double> peaks, int rate = 44100);

// Root mean square of one side (0 left, 1 right) of interleaved stereo over [from, to) frames.
double rms(const std::vector<std::int16_t>& stereo, int side, std::size_t from, std::size_t to);

// The RMS a full-scale 16-bit sine of this peak has.
double sineRms(double peak);

}  // namespace media_test
