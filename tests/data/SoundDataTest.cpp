// Checks on the synthesized sounds of the run folder: each effect and theme decodes, lasts
// as long as its use allows, never clips, starts and ends without a click, and every theme
// loops without a step where its end meets its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunFolderInventory.h"
#include "platform/media/OggReader.h"

namespace {

using std::filesystem::path;
using inventory::looseGroup;
using inventory::runDir;

double seconds(const pf::media::Pcm& pcm)
{
    return static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.rate;
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0); }

double rmsDbfs(const std::vector<std::int16_t>& samples)
{
    double sum = 0.0;
    for (const std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return dbfs(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<int> channel(const pf::media::Pcm& pcm, int which)
{
    std::vector<int> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < pcm.samples.size(); i += static_cast<std::size_t>(pcm.channels))
        out.push_back(pcm.samples[i]);
    return out;
}

double percentile(std::vector<int> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Whether a looped channel joins its end to its start as smoothly as it moves elsewhere:
// the step across the seam, and its change from the steps before, are within what the
// sound does in all but its sharpest thousandth of samples.
bool seamIsSmooth(const std::vector<int>& x)
{
    const std::size_t n = x.size();
    const auto at = [&](std::size_t i) { return x[i % n]; };
    std::vector<int> steps;
    std::vector<int> bends;
    for (std::size_t i = 2; i < n; ++i) {
        steps.push_back(std::abs(at(i) - at(i - 1)));
        bends.push_back(std::abs(at(i) - 2 * at(i - 1) + at(i - 2)));
    }
    const int seamStep = std::abs(at(n) - at(n - 1));
    const int seamBend = std::max(std::abs(at(n) - 2 * at(n - 1) + at(n - 2)), std::abs(at(n + 1) - 2 * at(n) + at(n - 1)));
    return seamStep <= percentile(steps, 0.999) && seamBend <= percentile(bends, 0.999);
}

pf::media::Pcm load(const path& file)
{
    return pf::media::readOggVorbis(file.string());
}

TEST(SoundData, SeamCheckTellsAJumpFromAContinuousLoop)
{
    // A whole number of periods loops cleanly; cutting the last period short leaves a jump.
    const auto wave = [](std::size_t frames, double period) {
        std::vector<int> x;
        for (std::size_t i = 0; i < frames; ++i)
            x.push_back(static_cast<int>(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * static_cast<double>(i) / period))));
        return x;
    };
    EXPECT_TRUE(seamIsSmooth(wave(44100, 441.0)));
    EXPECT_FALSE(seamIsSmooth(wave(44100 - 110, 441.0)));
}

TEST(SoundData, EffectsAreShortSoftAndUnclipped)
{
    for (const std::string& id : looseGroup("sounds").files) {
        SCOPED_TRACE(id);
        pf::media::Pcm pcm;
        ASSERT_NO_THROW(pcm = load(runDir() / id));
        ASSERT_GT(pcm.channels, 0);
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_GE(seconds(pcm), 0.1);
        EXPECT_LE(seconds(pcm), 1.5);
        const double peak = dbfs(peakOf(pcm.samples));
        EXPECT_LT(peak, -1.0) << "too close to clipping";
        EXPECT_GT(peak, -8.0) << "too quiet beside the other effects";
        // No click: the sound rises from silence and falls back to it.
        for (int c = 0; c < pcm.channels; ++c) {
            const std::vector<int> x = channel(pcm, c);
            EXPECT_LT(std::abs(x.front()), 330) << "starts with a click";
            EXPECT_LT(std::abs(x.back()), 330) << "ends with a click";
        }
    }
}

TEST(SoundData, ThemesAreStereoLoopsOfHalfAMinuteOrMore)
{
    for (const std::string& id : looseGroup("music").files) {
        SCOPED_TRACE(id);
        pf::media::Pcm pcm;
        ASSERT_NO_THROW(pcm = load(runDir() / id));
        EXPECT_EQ(pcm.rate, 44100);
        ASSERT_EQ(pcm.channels, 2);
        EXPECT_GE(seconds(pcm), 30.0);
        EXPECT_LE(seconds(pcm), 90.0);
        EXPECT_LT(dbfs(peakOf(pcm.samples)), -0.5) << "clips";
        const double rms = rmsDbfs(pcm.samples);
        EXPECT_GT(rms, -22.0) << "far quieter than the other themes";
        EXPECT_LT(rms, -12.0) << "far louder than the other themes";
        for (int c = 0; c < 2; ++c) {
            EXPECT_TRUE(seamIsSmooth(channel(pcm, c))) << "a click where the loop starts again, channel " << c;
        }
    }
}

} // namespace
