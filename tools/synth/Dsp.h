#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

double midiHz(double midi);
std::size_t samplesOf(double seconds);

// A small seeded generator, so every bake gives the same files.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {}
    double uniform();  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// RBJ biquad sections.
class Biquad
{
public:
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    static Biquad bandpass(double hz, double q);
    static Biquad highShelf(double hz, double q, double gainDb);

    float process(float x);
    // Retunes a lowpass or bandpass in place (for sweeps) keeping its state.
    void setLowpass(double hz, double q);
    void setBandpass(double hz, double q);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One cycle of a periodic wave made of harmonics, read with linear interpolation.
class Wavetable
{
public:
    // amplitudes[k] is the amplitude of harmonic k + 1.
    explicit Wavetable(const std::vector<double>& amplitudes);
    static const Wavetable& sine();
    float at(double phase) const;  // phase in cycles

private:
    std::vector<float> table_;
};

// Attack, decay to sustain, release after `hold` seconds; all times in seconds.
struct Envelope
{
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.2;

    double at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

}  // namespace synth
