#include "tools/synth/Effects.h"

#include "tools/synth/Instruments.h"
#include "tools/synth/Levels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace synth {

namespace {

// Effects are levelled by loudness, not by peak: a sustained tone peaking where a tick does
// would stand far above it. Each is levelled for the volume the game plays it at.
double effectLufs(const std::string& name)
{
    return masteredLufs(kHeardEffectLufs, name == "ShowMask" ? kRevealVolume : kEffectVolume);
}

// Puts a mono sound in the middle of a stereo buffer, with a little room around it: a small
// one, whose echo dies within the effect. A low cut keeps any offset out.
Stereo place(const std::vector<float>& mono, double seconds, double room)
{
    Stereo dry(samplesOf(seconds));
    std::vector<float> centred(mono);
    Biquad offset = Biquad::highpass(25.0, 0.7);
    for (float& x : centred) {
        x = offset.process(x);
    }
    dry.add(centred, 0, 1.0, 0.0);
    if (room > 0.0) {
        dry.addStereo(reverb(dry, 0.25, 0.5), room);
    }
    return dry;
}

// Starts a sound a few milliseconds in, so the encoder's smear of a sharp attack stays off
// the first sample.
std::vector<float> late(std::vector<float> mono)
{
    mono.insert(mono.begin(), samplesOf(0.008), 0.0F);
    return mono;
}

// A wooden tick: a knock of two damped resonances and a breath of noise. It starts a few
// milliseconds in, so the encoder's smear of so sharp an attack stays off the first sample.
Stereo menu()
{
    Rng rng(0x7101);
    const std::size_t lead = samplesOf(0.008);
    std::vector<float> knock(lead + samplesOf(0.24));
    Biquad wood = Biquad::bandpass(1800.0, 3.0);
    for (std::size_t i = lead; i < knock.size(); ++i) {
        const double t = static_cast<double>(i - lead) / kRate;
        const double body = std::exp(-t / 0.034) * (std::sin(2 * kPi * 820 * t) + 0.5 * std::sin(2 * kPi * 2240 * t));
        const double grain = wood.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.006);
        knock[i] = static_cast<float>((body + 1.2 * grain) * std::min(1.0, t / 0.003));
    }
    return place(knock, 0.3, 0.07);
}

// A breathy whoosh: noise through a band that opens and climbs, then settles.
Stereo flame()
{
    Rng rng(0xF1A3);
    std::vector<float> breath(samplesOf(0.8));
    Biquad band = Biquad::bandpass(400.0, 1.4);
    for (std::size_t i = 0; i < breath.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band.setBandpass(400.0 + 1300.0 * std::sin(kPi * std::min(t / 0.6, 1.0) * 0.5), 1.4);
        const double swell = std::sin(kPi * std::min(t / 0.68, 1.0));
        breath[i] = band.process(static_cast<float>(rng.bipolar() * swell * swell));
    }
    return place(breath, 0.85, 0.3);
}

// A rising shimmer: gliding partials with a flutter, and sparks that glint here and there.
Stereo flameup()
{
    Rng rng(0xF1B7);
    std::vector<float> shimmer(samplesOf(1.3));
    const double ratios[] = {1.0, 1.5, 2.0, 3.0};
    double phase[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double base = 500.0 * std::pow(2.0, std::min(t / 0.9, 1.0));
        // Rises for half a second, then dies away well before the end.
        const double rise = std::sin(0.5 * kPi * std::min(t / 0.5, 1.0));
        const double fall = t < 0.5 ? 1.0 : std::max(0.0, 0.5 + 0.5 * std::cos(kPi * std::min((t - 0.5) / 0.55, 1.0)));
        const double envelope = rise * fall * (0.75 + 0.25 * std::sin(2 * kPi * 14 * t));
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            phase[k] += base * ratios[k] / kRate;
            v += std::sin(2 * kPi * phase[k]) / (k + 1);
        }
        shimmer[i] = static_cast<float>(v * envelope);
    }
    // Sparks: short high pings at random moments, thickest at the top of the rise.
    const Wavetable& sine = Wavetable::sine();
    for (int spark = 0; spark < 26; ++spark) {
        const double at = 0.05 + 0.85 * std::sqrt(rng.uniform());
        const double hz = 2500.0 + 4500.0 * rng.uniform();
        const double level = 0.12 + 0.12 * rng.uniform();
        const std::size_t start = samplesOf(at);
        for (std::size_t i = 0; i < samplesOf(0.06) && start + i < shimmer.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            shimmer[start + i] +=
                static_cast<float>(level * std::exp(-t / 0.012) * std::min(1.0, t / 0.001) * sine.at(hz * t));
        }
    }
    return place(shimmer, 1.3, 0.4);
}

// A low dissonant pluck: a minor second and a tritone struck together. Made of partials,
// each higher one dying sooner as on a plucked string, so there is no burst of pick noise.
// The upper partials ring on a little, a wiry edge that small speakers still play.
Stereo mean()
{
    Rng rng(0x3EA7);
    const Wavetable& sine = Wavetable::sine();
    std::vector<float> mixed(samplesOf(0.9));
    for (const double midi : {40.0, 41.0, 46.0}) {
        const double hz = midiHz(midi);
        for (int k = 1; k <= 36; ++k) {
            // Plucked near the end of the string: every partial present.
            const double amplitude = std::fabs(std::sin(kPi * k * 0.18)) / std::pow(k, 0.85);
            const double stretched = hz * k * std::sqrt(1.0 + 0.0004 * k * k);
            const double tau = 0.16 / (1.0 + 0.05 * (k - 1));
            const double phase = rng.uniform();
            for (std::size_t i = 0; i < mixed.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                mixed[i] += static_cast<float>(amplitude * std::exp(-t / tau) * sine.at(phase + stretched * t));
            }
        }
    }
    const std::size_t pick = samplesOf(0.003);
    for (std::size_t i = 0; i < pick; ++i) {
        mixed[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(pick)));
    }
    return place(late(std::move(mixed)), 0.95, 0.2);
}

// A bright bell with its octave.
Stereo start()
{
    Rng rng(0x57A2);
    const Instrument struck = bell({1.0, 2.0, 2.76, 5.40, 8.93}, {1.0, 0.4, 0.5, 0.2, 0.1}, {1.3, 0.9, 0.7, 0.4, 0.25});
    std::vector<float> mixed = struck({midiHz(84), 0.1, 1.0}, rng);
    const std::vector<float> octave = struck({midiHz(96), 0.1, 0.35}, rng);
    for (std::size_t i = 0; i < std::min(mixed.size(), octave.size()); ++i) {
        mixed[i] += octave[i];
    }
    return place(late(std::move(mixed)), 1.4, 0.35);
}

// A descending low tone with a slow waver, fading out as it reaches the bottom: a reed's
// hollow voice, darkened as it falls, with enough of its upper harmonics that small speakers
// still carry it.
Stereo lose()
{
    std::vector<float> tone(samplesOf(1.3));
    double phase = 0.0;
    Biquad dark = Biquad::lowpass(2400.0, 0.7);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 220.0 * std::pow(0.5, std::min(t / 1.0, 1.0)) * (1.0 + 0.01 * std::sin(2 * kPi * 5 * t));
        phase += hz / kRate;
        double wave = std::sin(2 * kPi * phase) + 0.2 * std::sin(4 * kPi * phase);
        for (int k = 3; k <= 15; ++k) {
            wave += (k % 2 == 1 ? 0.9 : 0.3) / k * std::sin(2 * kPi * k * phase);
        }
        const double fade = 0.5 + 0.5 * std::cos(kPi * std::clamp((t - 0.6) / 0.5, 0.0, 1.0));
        const double envelope = std::min(1.0, t / 0.06) * std::exp(-t / 0.5) * fade;
        dark.setLowpass(11.0 * hz, 0.7);
        tone[i] = dark.process(static_cast<float>(wave * envelope));
    }
    return place(tone, 1.3, 0.25);
}

// One temple bowl: inharmonic partials, each a pair of close tones that beat slowly. It rings
// for a while, then a hand on the rim stills it before the sound's end.
Stereo haiku()
{
    std::vector<float> bowl(samplesOf(1.5));
    const double ratios[] = {1.0, 2.71, 5.15, 8.1};
    const double amplitudes[] = {1.0, 0.55, 0.25, 0.1};
    const double rings[] = {0.55, 0.4, 0.25, 0.15};
    constexpr double kStill = 0.6;
    for (int p = 0; p < 4; ++p) {
        const double hz = 262.0 * ratios[p];
        const double beat = 1.5 + p * 0.9;
        for (std::size_t i = 0; i < bowl.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double ring = std::exp(-std::min(t, kStill) / rings[p] - std::max(0.0, t - kStill) / 0.11);
            const double pair = std::sin(2 * kPi * hz * t) + std::sin(2 * kPi * (hz + beat) * t);
            bowl[i] += static_cast<float>(0.5 * amplitudes[p] * pair * ring * std::min(1.0, t / 0.008));
        }
    }
    return place(bowl, 1.5, 0.3);
}

// A slow swell that opens on a chime: the mask shows itself. Both are gone before the end.
Stereo showMask()
{
    Rng rng(0x5405);
    const Instrument swell = pad(sawHarmonics(8), 8.0, 3.0, {0.7, 0.1, 1.0, 0.45});
    Stereo out(samplesOf(1.5));
    for (const double midi : {50.0, 57.0, 62.0}) {
        out.add(swell({midiHz(midi), 0.75, 0.6}, rng), 0, 0.8, midi == 57.0 ? -0.4 : 0.4);
    }
    const Instrument chime = bell({1.0, 2.0, 2.76, 5.40}, {1.0, 0.35, 0.4, 0.15}, {0.75, 0.55, 0.4, 0.25});
    out.add(chime({midiHz(86), 0.1, 0.8}, rng), samplesOf(0.6), 0.8, 0.2);
    out.add(chime({midiHz(93), 0.1, 0.5}, rng), samplesOf(0.7), 0.6, -0.2);
    out.addStereo(reverb(out, 0.4, 0.4), 0.5);
    return out;
}

const std::map<std::string, std::function<Stereo()>>& effects()
{
    static const std::map<std::string, std::function<Stereo()>> table{
        {"menu", menu},   {"flame", flame}, {"flameup", flameup}, {"mean", mean},
        {"start", start}, {"lose", lose},   {"haiku", haiku},     {"ShowMask", showMask},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& effectNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : effects()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

Stereo renderEffect(const std::string& name)
{
    const auto found = effects().find(name);
    if (found == effects().end()) {
        throw std::runtime_error("no effect named " + name);
    }
    Stereo sound = found->second();
    // A short fade at each end: no click where the sound starts or its room is cut.
    fadeEnds(sound, 0.002, 0.03);
    levelTo(sound, effectLufs(name), kCeiling, Playback::Once);
    return sound;
}

}  // namespace synth
