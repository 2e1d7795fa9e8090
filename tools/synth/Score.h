#pragma once

#include "tools/synth/Instruments.h"
#include "tools/synth/Mix.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// One instrument of a theme with its place in the mix.
struct Voice
{
    Instrument instrument;
    double gain = 1.0;
    double pan = 0.0;
    double reverbSend = 0.3;
    // A high-pass on the voice, in Hz (0: none). Low notes keep their pitch through their
    // harmonics without piling weight under the melody.
    double lowCut = 0.0;
};

struct ScoreNote
{
    std::size_t voice = 0;
    double beat = 0.0;
    double beats = 1.0;
    double midi = 60.0;
    double velocity = 0.8;
};

// A looping piece: whole bars at a steady tempo; notes may ring past the end of the loop,
// their tails then sound over its start.
class Score
{
public:
    Score(double bpm, int beatsPerBar, int bars, std::uint64_t seed);

    std::size_t addVoice(Voice voice);
    // Writes a line of notes from `beat` on and returns the beat after it. Tokens are
    // separated by blanks: "D4" (one beat), "F#3:2" (two beats), "Bb2+F3+D4:4" (a chord),
    // "r:0.5" (a rest). Octaves follow the usual numbering, C4 = middle C.
    double line(std::size_t voice, double beat, std::string_view notes, double velocity = 0.8);
    // The same line played `times` times in a row.
    double repeat(std::size_t voice, double beat, int times, std::string_view notes, double velocity = 0.8);

    void setReverb(double size, double damping, double wet);
    double loopBeats() const { return static_cast<double>(beatsPerBar_ * bars_); }

    // Renders one lap of the loop, at about `targetLufs`, peaks kept under `ceiling`.
    Stereo render(double targetLufs, double ceiling) const;

private:
    double secondsOf(double beats) const { return beats * 60.0 / bpm_; }

    double bpm_;
    int beatsPerBar_;
    int bars_;
    std::uint64_t seed_;
    double reverbSize_ = 0.7;
    double reverbDamping_ = 0.4;
    double reverbWet_ = 1.0;
    std::vector<Voice> voices_;
    std::vector<ScoreNote> notes_;
};

// The MIDI number of a note name such as "C4", "F#3", "Bb2"; throws on anything else.
double noteNumber(std::string_view name);

}  // namespace synth
