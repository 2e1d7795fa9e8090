// Checks on the synthesized sounds of the run folder: each effect and theme decodes, lasts
// as long as its use allows, never clips, starts and ends without a click, and every theme
// loops without a step where its end meets its start. Played at the game's own volumes,
// effects stand level with each other and with the music, and die away inside their length;
// themes keep their weight off the lowest notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "RunFolderInventory.h"
#include "app/Sound.h"
#include "platform/media/OggReader.h"
#include "tools/synth/Dsp.h"
#include "tools/synth/Loudness.h"
#include "tools/synth/TruePeak.h"

namespace {

using inventory::looseGroup;
using inventory::runDir;
using std::filesystem::path;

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

double dbfs(double level)
{
    return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0);
}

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
    for (std::size_t i = static_cast<std::size_t>(which); i < pcm.samples.size();
         i += static_cast<std::size_t>(pcm.channels))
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
    const int seamBend =
        std::max(std::abs(at(n) - 2 * at(n - 1) + at(n - 2)), std::abs(at(n + 1) - 2 * at(n) + at(n - 1)));
    return seamStep <= percentile(steps, 0.999) && seamBend <= percentile(bends, 0.999);
}

// Each file decoded once for all the tests.
const pf::media::Pcm& load(const path& file)
{
    static std::map<path, pf::media::Pcm> decoded;
    const auto found = decoded.find(file);
    if (found != decoded.end())
        return found->second;
    return decoded.emplace(file, pf::media::readOggVorbis(file.string())).first->second;
}

std::vector<float> fullScale(const std::vector<int>& x)
{
    std::vector<float> out;
    for (const int s : x)
        out.push_back(static_cast<float>(s) / 32768.0F);
    return out;
}

double loudnessOf(const pf::media::Pcm& pcm)
{
    return synth::integratedLoudness(fullScale({pcm.samples.begin(), pcm.samples.end()}), pcm.channels, pcm.rate);
}

double meanOf(const std::vector<int>& x)
{
    double sum = 0.0;
    for (const int s : x)
        sum += s;
    return sum / static_cast<double>(x.size()) / 32768.0;
}

// How far under the loudest stretch of `window` frames the last one lies, in dB.
double tailDrop(const std::vector<int>& x, std::size_t window)
{
    std::vector<double> sums(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        sums[i + 1] = sums[i] + static_cast<double>(x[i]) * x[i];
    double loudest = 0.0;
    for (std::size_t end = window; end <= x.size(); ++end)
        loudest = std::max(loudest, sums[end] - sums[end - window]);
    const double last = sums[x.size()] - sums[x.size() - window];
    return 10.0 * std::log10(std::max(last, 1e-9) / loudest);
}

// The share of a channel's energy on one side of `hz`, split off by an eighth-order
// Butterworth filter (at 150 Hz: flat to 130 Hz, 20 dB down by 200 Hz; the synth's filters
// are made for its rate).
enum class Side { Below, Above };

double shareOf(Side side, double hz, const std::vector<int>& x, int rate)
{
    std::vector<synth::Biquad> sections;
    for (const double q : {0.5098, 0.6013, 0.9000, 2.5629}) {
        const double scaled = hz * synth::kRate / rate;
        sections.push_back(side == Side::Below ? synth::Biquad::lowpass(scaled, q)
                                               : synth::Biquad::highpass(scaled, q));
    }
    double part = 0.0;
    double all = 0.0;
    for (const int s : x) {
        auto y = static_cast<float>(s);
        for (synth::Biquad& section : sections)
            y = section.process(y);
        part += static_cast<double>(y) * y;
        all += static_cast<double>(s) * s;
    }
    return part / all;
}

// The loudness of a file as the player hears it: played at `volume`, a linear gain.
double heardLufs(const std::string& id, double volume)
{
    return loudnessOf(load(runDir() / id)) + 20.0 * std::log10(volume);
}

// The volume the game plays an effect at: the title's reveal at the ceiling, every other
// effect at a new player's effect volume.
double gameVolumeOf(const std::string& id)
{
    return id == "assets/sounds/ShowMask.ogg" ? Sound::MAX : Sound::LOW;
}

double truePeakDb(const pf::media::Pcm& pcm)
{
    return 20.0 * std::log10(synth::truePeak(fullScale({pcm.samples.begin(), pcm.samples.end()}), pcm.channels));
}

TEST(SoundData, SeamCheckTellsAJumpFromAContinuousLoop)
{
    // A whole number of periods loops cleanly; cutting the last period short leaves a jump.
    const auto wave = [](std::size_t frames, double period) {
        std::vector<int> x;
        for (std::size_t i = 0; i < frames; ++i)
            x.push_back(static_cast<int>(
                std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * static_cast<double>(i) / period))));
        return x;
    };
    EXPECT_TRUE(seamIsSmooth(wave(44100, 441.0)));
    EXPECT_FALSE(seamIsSmooth(wave(44100 - 110, 441.0)));
}

TEST(SoundData, ShareTellsTheBandsOfAMixApart)
{
    const auto wave = [](std::initializer_list<double> hz) {
        std::vector<int> x;
        for (std::size_t i = 0; i < 88200; ++i) {
            double v = 0.0;
            for (const double f : hz)
                v += std::sin(2.0 * 3.14159265358979 * f * static_cast<double>(i) / 44100.0);
            x.push_back(static_cast<int>(std::lround(8000.0 * v)));
        }
        return x;
    };
    struct Case
    {
        const char* what;
        Side side;
        double hz;
        std::vector<int> x;
        double share;
    };
    const Case cases[] = {
        {"a drone, all under 150 Hz", Side::Below, 150.0, wave({73.4}), 1.0},
        {"a drone under a melody", Side::Below, 150.0, wave({73.4, 440.0}), 0.5},
        {"a melody, nothing under 150 Hz", Side::Below, 150.0, wave({220.0, 440.0}), 0.0},
        {"a rumble beside a note", Side::Below, 50.0, wave({36.7, 220.0}), 0.5},
        {"no rumble", Side::Below, 50.0, wave({73.4, 220.0}), 0.0},
        {"a low tone, nothing over 900 Hz", Side::Above, 900.0, wave({110.0, 330.0}), 0.0},
        {"a low tone with a bright harmonic", Side::Above, 900.0, wave({110.0, 1320.0}), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(shareOf(c.side, c.hz, c.x, 44100), c.share, 0.02);
    }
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
        EXPECT_LT(dbfs(peakOf(pcm.samples)), -1.0) << "too close to clipping";
        // No click: the sound rises from silence and falls back to it.
        for (int c = 0; c < pcm.channels; ++c) {
            const std::vector<int> x = channel(pcm, c);
            EXPECT_LT(std::abs(x.front()), 330) << "starts with a click";
            EXPECT_LT(std::abs(x.back()), 330) << "ends with a click";
        }
    }
}

// Levelled by loudness, not by peak: a tick and a held tone at the same peak differ by many
// decibels to the ear. And levelled as heard, each at the volume the game plays it at.
TEST(SoundData, EffectsStandLevelWithEachOther)
{
    double quietest = 0.0;
    double loudest = -200.0;
    for (const std::string& id : looseGroup("sounds").files) {
        const double lufs = heardLufs(id, gameVolumeOf(id));
        quietest = std::min(quietest, lufs);
        loudest = std::max(loudest, lufs);
    }
    EXPECT_LE(loudest - quietest, 2.0) << "loudness spread as heard, quietest " << quietest << " LUFS";
}

// At a new player's volumes every effect speaks over every theme without drowning it.
TEST(SoundData, EffectsStandLevelWithTheMusicAsHeard)
{
    std::map<std::string, double> themes;
    for (const std::string& theme : looseGroup("music").files)
        themes[theme] = heardLufs(theme, Sound::MEDIUM);
    for (const std::string& effect : looseGroup("sounds").files) {
        const double heard = heardLufs(effect, gameVolumeOf(effect));
        for (const auto& [theme, music] : themes) {
            SCOPED_TRACE(effect + " over " + theme);
            EXPECT_NEAR(heard, music, 3.0);
        }
    }
}

// A player's converter rebuilds the wave between the samples too; a peak there past full
// scale clips, and some converters clip a little under it.
TEST(SoundData, EveryFilePeaksADecibelUnderFullScaleBetweenSamples)
{
    for (const char* group : {"sounds", "music"}) {
        for (const std::string& id : looseGroup(group).files) {
            SCOPED_TRACE(id);
            EXPECT_LE(truePeakDb(load(runDir() / id)), -1.0) << "dBTP";
        }
    }
}

// The two sounds of a setback are low; their upper harmonics carry them on small speakers,
// which play little under a few hundred hertz.
TEST(SoundData, LowEffectsCarryUpperHarmonics)
{
    for (const char* id : {"assets/sounds/lose.ogg", "assets/sounds/mean.ogg"}) {
        SCOPED_TRACE(id);
        const pf::media::Pcm& pcm = load(runDir() / id);
        for (int c = 0; c < pcm.channels; ++c)
            EXPECT_GT(shareOf(Side::Above, 900.0, channel(pcm, c), pcm.rate), 0.02) << "channel " << c;
    }
}

// An effect rings down inside its length instead of being cut while it still sounds, and
// carries no offset that would thump when it starts and stops.
TEST(SoundData, EffectsDieAwayAndStayCentred)
{
    for (const std::string& id : looseGroup("sounds").files) {
        SCOPED_TRACE(id);
        const pf::media::Pcm pcm = load(runDir() / id);
        for (int c = 0; c < pcm.channels; ++c) {
            const std::vector<int> x = channel(pcm, c);
            EXPECT_LT(tailDrop(x, static_cast<std::size_t>(pcm.rate / 20)), -40.0) << "last 50 ms against the loudest";
            EXPECT_LT(std::fabs(meanOf(x)), 0.001) << "offset from zero, of full scale";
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
        EXPECT_GT(rms, -25.0) << "far quieter than the other themes";
        EXPECT_LT(rms, -15.0) << "far louder than the other themes";
        for (int c = 0; c < 2; ++c) {
            EXPECT_TRUE(seamIsSmooth(channel(pcm, c))) << "a click where the loop starts again, channel " << c;
        }
    }
}

// Every theme at the same loudness, heard at a new player's music volume about where the
// effects are. Not a drone: most of the weight sits where melodies and chords are, above the
// bass, and nothing rumbles under 50 Hz.
TEST(SoundData, ThemesShareOneLoudnessAndKeepTheirWeightAboveTheBass)
{
    for (const std::string& id : looseGroup("music").files) {
        SCOPED_TRACE(id);
        const pf::media::Pcm& pcm = load(runDir() / id);
        EXPECT_NEAR(heardLufs(id, Sound::MEDIUM), -39.0, 1.0);
        for (int c = 0; c < pcm.channels; ++c) {
            EXPECT_LT(shareOf(Side::Below, 150.0, channel(pcm, c), pcm.rate), 0.45) << "channel " << c;
            EXPECT_LT(shareOf(Side::Below, 50.0, channel(pcm, c), pcm.rate), 0.01) << "rumble, channel " << c;
        }
    }
}

}  // namespace
