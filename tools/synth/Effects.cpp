#include "tools/synth/Effects.h"

#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace synth {

namespace {

constexpr double kEffectPeak = 0.708; // -3 dBFS
// A sustained tone at that peak would stand far above the short ones.
constexpr double kEffectMaxLufs = -14.0;

// Puts a mono sound in the middle of a stereo buffer, with a little room around it.
Stereo place(const std::vector<float>& mono, double seconds, double room) {
    Stereo dry(samplesOf(seconds));
    dry.add(mono, 0, 1.0, 0.0);
    if (room > 0.0) {
        dry.addStereo(reverb(dry, 0.6, 0.5), room);
    }
    return dry;
}

// A wooden tick: a knock of two damped resonances and a breath of noise.
Stereo menu() {
    Rng rng(0x7101);
    std::vector<float> knock(samplesOf(0.12));
    Biquad wood = Biquad::bandpass(1800.0, 3.0);
    for (std::size_t i = 0; i < knock.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double body = std::exp(-t / 0.018) * (std::sin(2 * kPi * 820 * t) + 0.5 * std::sin(2 * kPi * 2240 * t));
        const double grain = wood.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.006);
        knock[i] = static_cast<float>((body + 1.5 * grain) * std::min(1.0, t / 0.0015));
    }
    return place(knock, 0.14, 0.15);
}

// A breathy whoosh: noise through a band that opens and climbs, then settles.
Stereo flame() {
    Rng rng(0xF1A3);
    std::vector<float> breath(samplesOf(0.8));
    Biquad band = Biquad::bandpass(400.0, 1.4);
    for (std::size_t i = 0; i < breath.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band.setBandpass(400.0 + 1300.0 * std::sin(kPi * std::min(t / 0.6, 1.0) * 0.5), 1.4);
        const double swell = std::sin(kPi * std::min(t / 0.8, 1.0));
        breath[i] = band.process(static_cast<float>(rng.bipolar() * swell * swell));
    }
    return place(breath, 0.85, 0.3);
}

// A rising shimmer: gliding partials with a flutter, and a thin bright noise.
Stereo flameup() {
    Rng rng(0xF1B7);
    std::vector<float> shimmer(samplesOf(1.2));
    const double ratios[] = {1.0, 1.5, 2.0, 3.0};
    double phase[4] = {0, 0, 0, 0};
    Biquad air = Biquad::highpass(5000.0, 0.7);
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double base = 500.0 * std::pow(2.0, std::min(t / 0.9, 1.0));
        const double envelope = std::sin(kPi * std::min(t / 1.2, 1.0)) * (0.75 + 0.25 * std::sin(2 * kPi * 14 * t));
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            phase[k] += base * ratios[k] / kRate;
            v += std::sin(2 * kPi * phase[k]) / (k + 1);
        }
        v += 0.6 * air.process(static_cast<float>(rng.bipolar()));
        shimmer[i] = static_cast<float>(v * envelope);
    }
    return place(shimmer, 1.3, 0.4);
}

// A low dissonant pluck: a minor second and a tritone struck together.
Stereo mean() {
    Rng rng(0x3EA7);
    const Instrument string = pluck(0.5, 1.6);
    std::vector<float> mixed(samplesOf(0.9));
    for (const double midi : {40.0, 41.0, 46.0}) {
        const std::vector<float> note = string({midiHz(midi), 0.6, 1.0}, rng);
        for (std::size_t i = 0; i < std::min(note.size(), mixed.size()); ++i) {
            mixed[i] += note[i];
        }
    }
    return place(mixed, 0.95, 0.2);
}

// A bright bell with its octave.
Stereo start() {
    Rng rng(0x57A2);
    const Instrument struck = bell({1.0, 2.0, 2.76, 5.40, 8.93}, {1.0, 0.4, 0.5, 0.2, 0.1}, {1.3, 0.9, 0.7, 0.4, 0.25});
    std::vector<float> mixed = struck({midiHz(84), 0.1, 1.0}, rng);
    const std::vector<float> octave = struck({midiHz(96), 0.1, 0.35}, rng);
    for (std::size_t i = 0; i < std::min(mixed.size(), octave.size()); ++i) {
        mixed[i] += octave[i];
    }
    return place(mixed, 1.4, 0.35);
}

// A descending low tone with a slow waver.
Stereo lose() {
    std::vector<float> tone(samplesOf(1.3));
    double phase = 0.0;
    Biquad dark = Biquad::lowpass(900.0, 0.7);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 220.0 * std::pow(0.5, std::min(t / 1.1, 1.0)) * (1.0 + 0.01 * std::sin(2 * kPi * 5 * t));
        phase += hz / kRate;
        const double wave = std::sin(2 * kPi * phase) + 0.35 * std::sin(6 * kPi * phase) + 0.2 * std::sin(4 * kPi * phase);
        const double envelope = std::min(1.0, t / 0.06) * std::exp(-t / 0.4);
        tone[i] = dark.process(static_cast<float>(wave * envelope));
    }
    return place(tone, 1.3, 0.25);
}

// One temple bowl: inharmonic partials, each a pair of close tones that beat slowly.
Stereo haiku() {
    Rng rng(0x4A1C);
    std::vector<float> bowl(samplesOf(1.5));
    const double ratios[] = {1.0, 2.71, 5.15, 8.1};
    const double amplitudes[] = {1.0, 0.55, 0.25, 0.1};
    const double decays[] = {1.6, 1.1, 0.7, 0.4};
    for (int p = 0; p < 4; ++p) {
        const double hz = 262.0 * ratios[p];
        const double beat = 1.5 + p * 0.9;
        for (std::size_t i = 0; i < bowl.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double pair = std::sin(2 * kPi * hz * t) + std::sin(2 * kPi * (hz + beat) * t);
            bowl[i] += static_cast<float>(0.5 * amplitudes[p] * pair * std::exp(-t * 6.9 / (decays[p] * 2.5)) * std::min(1.0, t / 0.008));
        }
    }
    return place(bowl, 1.5, 0.3);
}

// A slow swell that opens on a chime: the mask shows itself.
Stereo showMask() {
    Rng rng(0x5405);
    const Instrument swell = pad(sawHarmonics(8), 8.0, 3.0, {0.9, 0.1, 1.0, 0.5});
    Stereo out(samplesOf(1.5));
    for (const double midi : {50.0, 57.0, 62.0}) {
        out.add(swell({midiHz(midi), 0.95, 0.6}, rng), 0, 0.8, midi == 57.0 ? -0.4 : 0.4);
    }
    const Instrument chime = bell({1.0, 2.0, 2.76, 5.40}, {1.0, 0.35, 0.4, 0.15}, {1.0, 0.7, 0.5, 0.3});
    out.add(chime({midiHz(86), 0.1, 0.8}, rng), samplesOf(0.85), 0.8, 0.2);
    out.add(chime({midiHz(93), 0.1, 0.5}, rng), samplesOf(0.95), 0.6, -0.2);
    out.addStereo(reverb(out, 0.7, 0.4), 0.5);
    return out;
}

const std::map<std::string, std::function<Stereo()>>& effects() {
    static const std::map<std::string, std::function<Stereo()>> table{
        {"menu", menu},   {"flame", flame}, {"flameup", flameup}, {"mean", mean},
        {"start", start}, {"lose", lose},   {"haiku", haiku},     {"ShowMask", showMask},
    };
    return table;
}

} // namespace

const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : effects()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

Stereo renderEffect(const std::string& name) {
    const auto found = effects().find(name);
    if (found == effects().end()) {
        throw std::runtime_error("no effect named " + name);
    }
    Stereo sound = found->second();
    // A short fade at each end: no click where the sound starts or is cut.
    fadeEnds(sound, 0.002, 0.03);
    const double highest = peak(sound);
    if (highest > 0.0) {
        sound.scale(kEffectPeak / highest);
    }
    const double level = loudness(sound);
    if (level > kEffectMaxLufs) {
        sound.scale(std::pow(10.0, (kEffectMaxLufs - level) / 20.0));
    }
    return sound;
}

} // namespace synth
