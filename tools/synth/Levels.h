#pragma once

#include <cmath>

namespace synth {

// The volumes the game plays its sounds at, as linear gains: effects and music at a new
// player's settings, and the title's reveal, which plays at the volume ceiling.
constexpr double kEffectVolume = 0.05;
constexpr double kMusicVolume = 0.1;
constexpr double kRevealVolume = 0.25;

// How loud the music is heard at its volume, and the effects a little under it: they speak
// over the music without drowning it.
constexpr double kHeardMusicLufs = -39.0;
constexpr double kHeardEffectLufs = -40.0;

// The loudness a file is mastered to so that it is heard at `heardLufs` when played at `volume`.
inline double masteredLufs(double heardLufs, double volume)
{
    return heardLufs - 20.0 * std::log10(volume);
}

// The highest true peak of every file: a decibel under what a player's converter takes
// cleanly, left for the encoder, whose rounding of sharp attacks lifts them a little.
constexpr double kCeiling = 0.794;  // -2 dBTP

}  // namespace synth
