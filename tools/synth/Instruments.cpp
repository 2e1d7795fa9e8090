/*
 * Instrument factories: each returns a closure that captures its parameters and renders one note
 * as mono samples. Every closure except thump's draws its random phases and noise from the
 * caller's Rng, so the same seed and the same order of calls give the same audio. fadeTail is the
 * shared helper that silences a note's end.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace synth {

namespace {

// Fades the last `seconds` to zero so a cut note ends without a click.
void fadeTail(std::vector<float>& samples, double seconds)
{
    // n is capped at the buffer size, so a buffer shorter than the fade is faded along its whole
    // length. At i = 0 the factor is 0, so the last sample becomes exactly zero.
    const std::size_t n = std::min(samples.size(), samplesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        samples[samples.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

}  // namespace

std::vector<double> sawHarmonics(int count)
{
    std::vector<double> amplitudes;
    for (int k = 1; k <= count; ++k) {
        amplitudes.push_back(1.0 / k);
    }
    return amplitudes;
}

std::vector<double> hollowHarmonics(int count)
{
    std::vector<double> amplitudes;
    for (int k = 1; k <= count; ++k) {
        amplitudes.push_back(k % 2 == 1 ? 1.0 / (k * k) * 2.0 : 0.04 / k);
    }
    // The fundamental is set to 1 rather than the 2 the formula gives. count must be at least 1,
    // because this line writes element 0.
    amplitudes[0] = 1.0;
    return amplitudes;
}

Instrument pluck(double brightness, double ring)
{
    return [brightness, ring](const NoteSpec& note, Rng& rng) {
        // This is the period in samples: 220 Hz gives about 200.45. The delay line is that period
        // rounded up plus 2 (203 here), so the read point with its fraction stays inside the line.
        const double period = kRate / note.hz;
        const auto delay = static_cast<std::size_t>(std::ceil(period)) + 2;
        const double length = std::min(ring, note.seconds + 0.35);
        std::vector<float> out(samplesOf(length), 0.0F);
        std::vector<double> line(delay, 0.0);
        // The pick: a burst of noise, low-passed for a softer string.
        double smooth = 0.0;
        // Brightness 1 gives a smoothing of 0.15, so the noise passes almost unfiltered;
        // brightness 0 gives 0.95, a heavily low-passed burst.
        const double pickSmoothing = 0.15 + 0.8 * (1.0 - brightness);
        for (double& v : line) {
            smooth += (rng.bipolar() - smooth) * (1.0 - pickSmoothing);
            v = smooth;
        }
        // The string rings on whatever mean the burst has: take it out, or the note carries
        // an offset for its whole length.
        double mean = 0.0;
        for (const double v : line) {
            mean += v / static_cast<double>(delay);
        }
        for (double& v : line) {
            v -= mean;
        }
        // This gain is applied once per trip around the loop. After hz × ring trips, which is ring
        // seconds, the sample has fallen to 0.001 (-60 dB). For example, 220 Hz with a ring of 2 s
        // is 440 trips, so the gain is about 0.9844.
        const double gain = std::pow(0.001, 1.0 / (note.hz * ring));
        std::size_t write = 0;
        double previous = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The read point trails the write point by the fractional period, taken modulo the
            // delay. The fraction then interpolates linearly between two neighbouring cells.
            const double readPos = static_cast<double>(write) + static_cast<double>(delay) - period;
            const double wrapped = std::fmod(readPos, static_cast<double>(delay));
            const auto index = static_cast<std::size_t>(wrapped);
            const double fraction = wrapped - static_cast<double>(index);
            const double a = line[index];
            const double b = line[(index + 1) % delay];
            const double sample = a + (b - a) * fraction;
            // Averaging each sample with the one before is a gentle low-pass. It is fed back into
            // the line, so higher partials die faster than the fundamental.
            const double filtered = gain * (0.5 * sample + 0.5 * previous);
            previous = sample;
            line[write] = filtered;
            write = (write + 1) % delay;
            // The output is the read sample before the feedback filter, scaled by velocity.
            out[i] = static_cast<float>(sample * note.velocity);
        }
        // A soft pick: 3 ms rise.
        const std::size_t rise = std::min(out.size(), samplesOf(0.003));
        for (std::size_t i = 0; i < rise; ++i) {
            out[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(rise));
        }
        fadeTail(out, 0.3);
        return out;
    };
}

Instrument pad(const std::vector<double>& harmonics, double detuneCents, double cutoff, Envelope envelope)
{
    // The table is built once, when the factory runs, and every copy of the returned Instrument
    // shares it.
    const auto wave = std::make_shared<Wavetable>(harmonics);
    return [wave, detuneCents, cutoff, envelope](const NoteSpec& note, Rng& rng) {
        std::vector<float> out(samplesOf(envelope.length(note.seconds)), 0.0F);
        // The three oscillators sit at -d, 0 and +d cents, each with a random start phase. A
        // spread of 8 cents multiplies the frequency by 2^(8/1200), about 1.0046.
        const double spread[3] = {-detuneCents, 0.0, detuneCents};
        double phase[3] = {rng.uniform(), rng.uniform(), rng.uniform()};
        double step[3];
        for (int k = 0; k < 3; ++k) {
            step[k] = note.hz * std::pow(2.0, spread[k] / 1200.0) / kRate;
        }
        // The cutoff follows the pitch: a 220 Hz note with a cutoff of 3 is filtered at 660 Hz,
        // within the clamp in setLowpass.
        Biquad filter = Biquad::lowpass(note.hz * cutoff, 0.7);
        // The swell's rate is random, between 0.11 and 0.21 Hz.
        const double lfoRate = 0.11 + 0.1 * rng.uniform();
        const double lfoPhase = rng.uniform();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            double v = 0.0;
            for (int k = 0; k < 3; ++k) {
                v += wave->at(phase[k]);
                phase[k] += step[k];
            }
            // A slow swell keeps long chords alive.
            const double breath = 0.85 + 0.15 * std::sin(2.0 * kPi * (lfoRate * t + lfoPhase));
            out[i] =
                filter.process(static_cast<float>(v / 3.0 * breath * envelope.at(t, note.seconds) * note.velocity));
        }
        return out;
    };
}

Instrument bell(const std::vector<double>& ratios, const std::vector<double>& amplitudes,
                const std::vector<double>& decays)
{
    return [ratios, amplitudes, decays](const NoteSpec& note, Rng& rng) {
        // decays must not be empty, and amplitudes and decays need at least as many entries as
        // ratios. The buffer lasts the shorter of 1.2 × the longest decay and the held time plus
        // the longest decay.
        const double longest = *std::max_element(decays.begin(), decays.end());
        std::vector<float> out(samplesOf(std::min(longest * 1.2, note.seconds + longest)), 0.0F);
        const Wavetable& sine = Wavetable::sine();
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            const double hz = note.hz * ratios[p];
            // Partials above 0.45 of the rate (19845 Hz) are skipped, so none of them alias.
            if (hz > kRate * 0.45) {
                continue;
            }
            double phase = rng.uniform();
            const double step = hz / kRate;
            // Time constant so the partial falls 60 dB over its decay.
            const double tau = decays[p] / 6.9;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                out[i] += static_cast<float>(amplitudes[p] * std::exp(-t / tau) * sine.at(phase) * note.velocity);
                phase += step;
            }
        }
        const std::size_t strike = std::min(out.size(), samplesOf(0.002));
        for (std::size_t i = 0; i < strike; ++i) {
            out[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(strike));
        }
        fadeTail(out, 0.05);
        return out;
    };
}

Instrument lead(const std::vector<double>& harmonics, Envelope envelope, double vibratoCents)
{
    const auto wave = std::make_shared<Wavetable>(harmonics);
    return [wave, envelope, vibratoCents](const NoteSpec& note, Rng& rng) {
        std::vector<float> out(samplesOf(envelope.length(note.seconds)), 0.0F);
        double phase = rng.uniform();
        const double vibratoRate = 4.8 + 0.6 * rng.uniform();
        // The filter opens to six times the pitch but never above 9000 Hz.
        Biquad filter = Biquad::lowpass(std::min(note.hz * 6.0, 9000.0), 0.6);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Vibrato grows in after the attack, as a player's would.
            const double depth = vibratoCents * std::clamp((t - 0.25) / 0.6, 0.0, 1.0);
            // The pitch is recomputed on every sample and summed into the phase, so the vibrato
            // bends smoothly. The phase is never wrapped here, because Wavetable::at wraps it.
            const double hz = note.hz * std::pow(2.0, depth * std::sin(2.0 * kPi * vibratoRate * t) / 1200.0);
            out[i] = filter.process(static_cast<float>(wave->at(phase) * envelope.at(t, note.seconds) * note.velocity));
            phase += hz / kRate;
        }
        return out;
    };
}

Instrument thump(double decay)
{
    // The Rng is not used, so repeated notes with the same spec come out identical.
    return [decay](const NoteSpec& note, Rng&) {
        std::vector<float> out(samplesOf(decay * 1.5), 0.0F);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The pitch starts at 2.5 times the note and falls back toward it with a 25 ms time
            // constant.
            const double hz = note.hz * (1.0 + 1.5 * std::exp(-t / 0.025));
            // The loudness decays with a time constant of decay/4 after a 4 ms rise, so the 1.5 ×
            // decay buffer ends near exp(-6).
            const double amp = std::exp(-t / (decay / 4.0)) * std::min(1.0, t / 0.004);
            out[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * amp * note.velocity);
            phase += hz / kRate;
        }
        fadeTail(out, 0.05);
        return out;
    };
}

Instrument shaker(double centreHz, double decay)
{
    return [centreHz, decay](const NoteSpec& note, Rng& rng) {
        std::vector<float> out(samplesOf(decay * 2.0), 0.0F);
        Biquad band = Biquad::bandpass(centreHz, 1.2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The noise rises over 6 ms, then decays with a time constant of decay/3 across a
            // buffer of 2 × decay.
            const double amp = std::min(1.0, t / 0.006) * std::exp(-t / (decay / 3.0));
            out[i] = band.process(static_cast<float>(rng.bipolar() * amp * note.velocity));
        }
        fadeTail(out, 0.02);
        return out;
    };
}

Instrument bass(Envelope envelope)
{
    return [envelope](const NoteSpec& note, Rng& rng) {
        std::vector<float> out(samplesOf(envelope.length(note.seconds)), 0.0F);
        double phase = rng.uniform();
        const double step = note.hz / kRate;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v =
                std::sin(2.0 * kPi * phase) + 0.4 * std::sin(4.0 * kPi * phase) + 0.15 * std::sin(6.0 * kPi * phase);
            out[i] = static_cast<float>(v * envelope.at(t, note.seconds) * note.velocity);
            phase += step;
            // Wrapping keeps the phase small, so long notes lose no precision in sin().
            phase -= std::floor(phase);
        }
        return out;
    };
}

}  // namespace synth
