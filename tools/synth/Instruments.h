#pragma once

#include "tools/synth/Dsp.h"

#include <functional>
#include <vector>

namespace synth {

// What a score asks of an instrument: pitch, how long the note is held, how hard.
struct NoteSpec
{
    double hz = 440.0;
    double seconds = 1.0;
    double velocity = 1.0;
};

// Renders one note, from its attack to the end of its release, as mono samples.
using Instrument = std::function<std::vector<float>(const NoteSpec&, Rng&)>;

// A plucked string (Karplus-Strong): `brightness` 0..1 colours the pick, `ring` is the
// time to fade by 60 dB.
Instrument pluck(double brightness, double ring);

// A sustained pad of detuned band-limited waves through a low-pass filter.
//   harmonics: harmonic amplitudes of one oscillator; detuneCents: spread of the three
//   oscillators; cutoff: filter frequency as a multiple of the note's pitch.
Instrument pad(const std::vector<double>& harmonics, double detuneCents, double cutoff, Envelope envelope);

// A struck metal voice: partials at `ratios` of the pitch, each fading in `decays` seconds.
Instrument bell(const std::vector<double>& ratios, const std::vector<double>& amplitudes,
                const std::vector<double>& decays);

// A singing lead with delayed vibrato.
Instrument lead(const std::vector<double>& harmonics, Envelope envelope, double vibratoCents);

// A soft low drum: a sine that falls in pitch.
Instrument thump(double decay);

// A brushed shaker: filtered noise.
Instrument shaker(double centreHz, double decay);

// A round bass: sine with a little of its second and third harmonics, which carry its pitch
// where the lowest notes are cut.
Instrument bass(Envelope envelope);

// Harmonic profiles for pads and leads.
std::vector<double> sawHarmonics(int count);
std::vector<double> hollowHarmonics(int count);  // odd harmonics, softer

}  // namespace synth
