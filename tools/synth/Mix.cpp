#include "tools/synth/Mix.h"

#include "tools/synth/Loudness.h"
#include "tools/synth/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace synth {

void Stereo::add(const std::vector<float>& mono, std::size_t start, double gain, double pan)
{
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    const auto gainLeft = static_cast<float>(gain * std::cos(angle));
    const auto gainRight = static_cast<float>(gain * std::sin(angle));
    for (std::size_t i = 0; i < mono.size() && start + i < frames(); ++i) {
        left[start + i] += mono[i] * gainLeft;
        right[start + i] += mono[i] * gainRight;
    }
}

void Stereo::addStereo(const Stereo& other, double gain)
{
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < std::min(frames(), other.frames()); ++i) {
        left[i] += other.left[i] * g;
        right[i] += other.right[i] * g;
    }
}

void Stereo::scale(double gain)
{
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < frames(); ++i) {
        left[i] *= g;
        right[i] *= g;
    }
}

std::vector<float> Stereo::interleaved() const
{
    std::vector<float> out(frames() * 2);
    for (std::size_t i = 0; i < frames(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

namespace {

class Comb
{
public:
    Comb(std::size_t length, double feedback, double damping)
        : line_(length, 0.0F), feedback_(feedback), damping_(damping)
    {}
    float process(float x)
    {
        const float out = line_[index_];
        store_ = static_cast<float>(out * (1.0 - damping_) + store_ * damping_);
        line_[index_] = static_cast<float>(x + store_ * feedback_);
        index_ = (index_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t index_ = 0;
    float store_ = 0.0F;
    double feedback_;
    double damping_;
};

class AllPass
{
public:
    explicit AllPass(std::size_t length) : line_(length, 0.0F) {}
    float process(float x)
    {
        const float delayed = line_[index_];
        const float out = delayed - x;
        line_[index_] = x + delayed * 0.5F;
        index_ = (index_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t index_ = 0;
};

// Delay lengths tuned at 44.1 kHz; the right channel is a little longer for width.
constexpr std::array<std::size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses{556, 441, 341, 225};
constexpr std::size_t kSpread = 23;

std::vector<float> reverbChannel(const std::vector<float>& in, double size, double damping, std::size_t spread)
{
    std::vector<Comb> combs;
    for (const std::size_t length : kCombs) {
        combs.emplace_back(length + spread, 0.7 + 0.28 * size, damping);
    }
    std::vector<AllPass> passes;
    for (const std::size_t length : kAllPasses) {
        passes.emplace_back(length + spread);
    }
    std::vector<float> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float x = in[i] * 0.015F;
        float sum = 0.0F;
        for (Comb& comb : combs) {
            sum += comb.process(x);
        }
        for (AllPass& pass : passes) {
            sum = pass.process(sum);
        }
        out[i] = sum;
    }
    return out;
}

}  // namespace

Stereo reverb(const Stereo& send, double size, double damping)
{
    Stereo wet;
    wet.left = reverbChannel(send.left, size, damping, 0);
    wet.right = reverbChannel(send.right, size, damping, kSpread);
    return wet;
}

void wrapTail(Stereo& sound, std::size_t loopFrames)
{
    for (std::size_t i = loopFrames; i < sound.frames(); ++i) {
        sound.left[i % loopFrames] += sound.left[i];
        sound.right[i % loopFrames] += sound.right[i];
    }
    sound.left.resize(loopFrames);
    sound.right.resize(loopFrames);
}

double loudness(const Stereo& sound)
{
    return integratedLoudness(sound.interleaved(), 2, kRate);
}

double peak(const Stereo& sound)
{
    return truePeak(sound.interleaved(), 2);
}

namespace {

// The true peak of each frame. A loop is read with its end before its start and its start
// after its end, as it plays; a single play with silence around it.
std::vector<double> framePeaks(const Stereo& sound, Playback playback)
{
    if (playback == Playback::Once) {
        return truePeaks(sound.interleaved(), 2);
    }
    const std::size_t n = sound.frames();
    const std::size_t context = std::min(n, samplesOf(0.002));
    Stereo around(n + 2 * context);
    for (std::size_t i = 0; i < around.frames(); ++i) {
        const std::size_t from = (i + n - context) % n;
        around.left[i] = sound.left[from];
        around.right[i] = sound.right[from];
    }
    std::vector<double> levels = truePeaks(around.interleaved(), 2);
    levels.erase(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(context));
    levels.resize(n);
    return levels;
}

}  // namespace

void limit(Stereo& sound, double ceiling, Playback playback)
{
    const std::size_t n = sound.frames();
    if (n == 0) {
        return;
    }
    const bool looped = playback == Playback::Looped;
    // The gain each frame wants, followed by what comes after the end: the start again for a
    // loop, nothing to hold down for a single play.
    const std::size_t ahead = std::min(n, samplesOf(0.005));
    // Levels between the samples count too: a player's converter rebuilds the wave there.
    const std::vector<double> levels = framePeaks(sound, playback);
    std::vector<double> wanted(n + ahead, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        wanted[i] = levels[i] > ceiling ? ceiling / levels[i] : 1.0;
    }
    if (looped) {
        std::copy_n(wanted.begin(), ahead, wanted.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The lowest wanted gain over the next few milliseconds, so the gain is already down
    // when a peak arrives.
    std::vector<double> held(n);
    std::deque<std::size_t> window;
    for (std::size_t j = 0; j < n + ahead; ++j) {
        while (!window.empty() && wanted[window.back()] >= wanted[j]) {
            window.pop_back();
        }
        window.push_back(j);
        if (j >= ahead) {
            const std::size_t i = j - ahead;
            while (window.front() < i) {
                window.pop_front();
            }
            held[i] = wanted[window.front()];
        }
    }
    // Smooth release; a loop runs two laps so the state at the seam is the steady one.
    const double release = std::exp(-1.0 / (0.08 * kRate));
    const double attack = std::exp(-1.0 / (0.002 * kRate));
    double gain = 1.0;
    std::vector<double> smooth(n);
    for (int lap = 0; lap < (looped ? 2 : 1); ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            const double coefficient = held[i] < gain ? attack : release;
            gain = held[i] + (gain - held[i]) * coefficient;
            smooth[i] = gain;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The smoothed gain may lag a sharp peak by a sample or two; never pass the ceiling.
        const double g = std::min(smooth[i], levels[i] > 0.0 ? ceiling / levels[i] : 1.0);
        sound.left[i] = static_cast<float>(sound.left[i] * g);
        sound.right[i] = static_cast<float>(sound.right[i] * g);
    }
}

void cutBelow(Stereo& sound, double hz, Playback playback)
{
    // Two sections of a Butterworth response: flat above, no bump at the corner.
    for (std::vector<float>* channel : {&sound.left, &sound.right}) {
        std::array<Biquad, 2> sections{Biquad::highpass(hz, 0.5412), Biquad::highpass(hz, 1.3066)};
        const auto run = [&sections](float x) {
            for (Biquad& section : sections) {
                x = section.process(x);
            }
            return x;
        };
        // A first lap leaves the filters as the loop's end leaves them when it starts again.
        if (playback == Playback::Looped) {
            for (const float x : *channel) {
                run(x);
            }
        }
        for (float& x : *channel) {
            x = run(x);
        }
    }
}

void levelTo(Stereo& sound, double targetLufs, double ceiling, Playback playback)
{
    // The limiter takes a little loudness off the peaks; further rounds make it up.
    for (int round = 0; round < 6; ++round) {
        const double level = loudness(sound);
        if (level <= -200.0 || std::fabs(level - targetLufs) < 0.05) {
            return;
        }
        sound.scale(std::pow(10.0, (targetLufs - level) / 20.0));
        limit(sound, ceiling, playback);
    }
}

void fadeEnds(Stereo& sound, double inSeconds, double outSeconds)
{
    const std::size_t n = sound.frames();
    const std::size_t in = std::min(n, samplesOf(inSeconds));
    const std::size_t out = std::min(n, samplesOf(outSeconds));
    for (std::size_t i = 0; i < in; ++i) {
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in)));
        sound.left[i] *= g;
        sound.right[i] *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        const auto g =
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out)));
        sound.left[n - 1 - i] *= g;
        sound.right[n - 1 - i] *= g;
    }
}

}  // namespace synth
