#pragma once

#include "tools/synth/Dsp.h"

#include <vector>

namespace synth {

// Two channels of float samples of equal length.
struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0F), right(frames, 0.0F) {}
    std::size_t frames() const { return left.size(); }
    // Adds a mono sound at `start`, panned -1 (left) .. 1 (right) at constant power.
    // Samples past the end are dropped.
    void add(const std::vector<float>& mono, std::size_t start, double gain, double pan);
    void addStereo(const Stereo& other, double gain);
    void scale(double gain);
    std::vector<float> interleaved() const;
};

// A small stereo room (parallel combs into all-passes, as in the classic Schroeder design).
// `size` 0..1 sets the decay, `damping` 0..1 darkens the tail.
Stereo reverb(const Stereo& send, double size, double damping);

// Folds everything after `loopFrames` back onto the start, so the loop's end flows into
// its start, and cuts the buffer to `loopFrames`.
void wrapTail(Stereo& sound, std::size_t loopFrames);

// Integrated loudness in LUFS (see Loudness.h).
double loudness(const Stereo& sound);
// The true peak (between the samples too), linear.
double peak(const Stereo& sound);

// How a sound is played: once, or over and over (its end flows into its start).
enum class Playback { Once, Looped };

// Keeps true peaks under `ceiling` with a smooth gain that looks ahead a few milliseconds.
// For a loop the gain is computed around it, so the start and end still meet without a step.
void limit(Stereo& sound, double ceiling, Playback playback);

// Takes out everything under `hz` (a fourth-order high-pass). A loop is filtered around
// itself, so its end still flows into its start.
void cutBelow(Stereo& sound, double hz, Playback playback);

// Brings the sound to `targetLufs`, its true peaks held under `ceiling` by the limiter.
void levelTo(Stereo& sound, double targetLufs, double ceiling, Playback playback);

// Raised-cosine fades at both ends (for effects, not loops).
void fadeEnds(Stereo& sound, double inSeconds, double outSeconds);

}  // namespace synth
