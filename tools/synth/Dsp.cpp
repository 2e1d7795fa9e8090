/*
 * Basic building blocks for the synth tools: converting pitch and duration into samples, seeded
 * noise, second-order filters, a wavetable oscillator and an attack-decay-sustain-release
 * envelope. Filters, oscillators and envelopes keep no shared state, and each Biquad keeps its own
 * history between calls. Wavetable::sine is one table that is built on first use and then shared.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double midiHz(double midi)
{
    // MIDI note 69 is 440 Hz and each semitone multiplies by 2^(1/12), so note 81 gives 880 Hz and
    // note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::size_t samplesOf(double seconds)
{
    // Negative durations count as zero, and the result is rounded to the nearest sample: 0.008 s
    // is 352.8 samples, which becomes 353.
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

double Rng::uniform()
{
    // xorshift64*
    state_ ^= state_ >> 12;
    // A nonzero state stays nonzero under these shifts, which is why the constructor replaces a
    // zero seed.
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t out = state_ * 0x2545F4914F6CDD1DULL;
    // Shifting by 11 keeps the top 53 bits, which a double holds exactly, so the quotient lies in
    // [0, 1).
    return static_cast<double>(out >> 11) / 9007199254740992.0;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing everything by a0 lets process() run without a division; a0 must not be zero.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::setLowpass(double hz, double q)
{
    // The cutoff is clamped to between 10 Hz and 0.45 of the rate (19845 Hz), so w stays under the
    // Nyquist frequency.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setBandpass(double hz, double q)
{
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::lowpass(double hz, double q)
{
    Biquad f;
    f.setLowpass(hz, q);
    return f;
}

Biquad Biquad::highpass(double hz, double q)
{
    Biquad f;
    const double w = 2.0 * kPi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::bandpass(double hz, double q)
{
    Biquad f;
    f.setBandpass(hz, q);
    return f;
}

Biquad Biquad::highShelf(double hz, double q, double gainDb)
{
    Biquad f;
    // a is the square root of the linear shelf gain, so +6 dB gives a of about 1.41.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = 2.0 * kPi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double s = 2.0 * std::sqrt(a) * alpha;
    f.set(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - s),
          (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s);
    return f;
}

float Biquad::process(float x)
{
    // History persists across calls and across setLowpass/setBandpass, so a sweep retunes the
    // filter without a jump.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// The table holds 4096 points of one cycle plus a guard copy of the first point, so at() can read
// index + 1 without wrapping.
Wavetable::Wavetable(const std::vector<double>& amplitudes) : table_(4097, 0.0F)
{
    const std::size_t size = table_.size() - 1;
    for (std::size_t i = 0; i < size; ++i) {
        double v = 0.0;
        for (std::size_t k = 0; k < amplitudes.size(); ++k) {
            v += amplitudes[k] *
                 std::sin(2.0 * kPi * static_cast<double>(k + 1) * static_cast<double>(i) / static_cast<double>(size));
        }
        table_[i] = static_cast<float>(v);
    }
    table_[size] = table_[0];
}

const Wavetable& Wavetable::sine()
{
    static const Wavetable table({1.0});
    return table;
}

float Wavetable::at(double phase) const
{
    const double size = static_cast<double>(table_.size() - 1);
    // Only the fractional part of the phase is used, so any phase works, negative ones included: a
    // phase of 2.25 reads position 1024.
    const double position = (phase - std::floor(phase)) * size;
    const auto index = static_cast<std::size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return table_[index] + (table_[index + 1] - table_[index]) * fraction;
}

double Envelope::at(double t, double hold) const
{
    if (t < 0.0) {
        return 0.0;
    }
    const auto held = [this](double u) {
        if (u < attack) {
            // Raised-cosine attack: no corner at the start, so no click.
            return 0.5 - 0.5 * std::cos(kPi * u / attack);
        }
        if (u < attack + decay) {
            return 1.0 + (sustain - 1.0) * (u - attack) / decay;
        }
        return sustain;
    };
    // The release starts from the level reached at `hold`, so a note let go during its attack
    // fades from there instead of jumping to sustain.
    if (t < hold) {
        return held(t);
    }
    if (t >= hold + release) {
        return 0.0;
    }
    const double x = (t - hold) / release;
    return held(hold) * (0.5 + 0.5 * std::cos(kPi * x));
}

}  // namespace synth
