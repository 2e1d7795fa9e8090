/*
 * Turns a written score into one rendered lap of a stereo loop. line and repeat store one
 * ScoreNote per pitch under a voice index from addVoice, and render checks that index only when it
 * looks it up with at. render plays each note into a dry buffer and a reverb send, both longer
 * than the loop by kTailSeconds. It then adds the reverb, folds the tail onto the start, cuts the
 * low end and levels the result.
 */
#include "tools/synth/Score.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// Tail time rendered past the loop's end: the longest release plus the room's decay.
constexpr double kTailSeconds = 8.0;

// Under 50 Hz a theme only rumbles: small speakers cannot play it and large ones make it
// boom. The cut's corner sits a little above, so what is under 50 Hz is well down.
constexpr double kLowestHz = 60.0;

// Splits on `separator` and drops empty pieces, so repeated or trailing separators do no harm: "D4
// E4 " gives "D4" and "E4". The views point into `text` and live only as long as it does.
std::vector<std::string_view> words(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string_view word =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!word.empty()) {
            out.push_back(word);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

// The letter gives the semitones above C, an accidental moves one step, and each octave adds 12
// counting from C-1 = 0. So "C4" is 12 × 5 + 0 = 60 and "Bb2" is 12 × 3 + 10 = 46.
double noteNumber(std::string_view name)
{
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::runtime_error("not a note: " + std::string(name));
    }
    int pitch = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++pitch;
        ++i;
    } else if (name[i] == 'b') {
        --pitch;
        ++i;
    }
    const std::string octave(name.substr(i));
    if (octave.empty() || octave.find_first_not_of("-0123456789") != std::string::npos) {
        throw std::runtime_error("not a note: " + std::string(name));
    }
    return 12.0 * (std::stoi(octave) + 1) + pitch;
}

Score::Score(double bpm, int beatsPerBar, int bars, std::uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), seed_(seed)
{}

std::size_t Score::addVoice(Voice voice)
{
    voices_.push_back(std::move(voice));
    return voices_.size() - 1;
}

double Score::line(std::size_t voice, double beat, std::string_view notes, double velocity)
{
    for (const std::string_view token : words(notes, ' ')) {
        const std::size_t colon = token.find(':');
        const std::string_view pitches = token.substr(0, colon);
        // A token with no colon keeps the whole token as its pitches and lasts one beat; "F#3:2"
        // gives pitches "F#3" and 2 beats.
        const double beats = colon == std::string_view::npos ? 1.0 : std::stod(std::string(token.substr(colon + 1)));
        if (pitches != "r") {
            for (const std::string_view pitch : words(pitches, '+')) {
                notes_.push_back({voice, beat, beats, noteNumber(pitch), velocity});
            }
        }
        beat += beats;
    }
    return beat;
}

double Score::repeat(std::size_t voice, double beat, int times, std::string_view notes, double velocity)
{
    for (int i = 0; i < times; ++i) {
        beat = line(voice, beat, notes, velocity);
    }
    return beat;
}

void Score::setReverb(double size, double damping, double wet)
{
    reverbSize_ = size;
    reverbDamping_ = damping;
    reverbWet_ = wet;
}

Stereo Score::render(double targetLufs, double ceiling) const
{
    const std::size_t loopFrames = samplesOf(secondsOf(loopBeats()));
    Stereo dry(loopFrames + samplesOf(kTailSeconds));
    Stereo send(dry.frames());
    // One generator, seeded afresh on each render, feeds both the timing jitter and every
    // instrument, in note order. Adding or reordering a note therefore changes the randomness of
    // every note after it.
    Rng rng(seed_);
    for (const ScoreNote& note : notes_) {
        // A note may ring past the loop's end, since the tail buffer holds it, but it must start
        // inside the loop.
        if (note.beat >= loopBeats()) {
            throw std::runtime_error("a note starts after the loop's end");
        }
        const Voice& voice = voices_.at(note.voice);
        // A player's small unevenness in time and touch.
        const double start = std::max(0.0, secondsOf(note.beat) + 0.006 * rng.bipolar());
        const NoteSpec spec{midiHz(note.midi), secondsOf(note.beats), note.velocity * (1.0 + 0.08 * rng.bipolar())};
        std::vector<float> sound = voice.instrument(spec, rng);
        if (voice.lowCut > 0.0) {
            Biquad cut = Biquad::highpass(voice.lowCut, 0.7071);
            for (float& x : sound) {
                x = cut.process(x);
            }
        }
        dry.add(sound, samplesOf(start), voice.gain, voice.pan);
        send.add(sound, samplesOf(start), voice.gain * voice.reverbSend, voice.pan);
    }
    // The reverb goes in before wrapTail so its decay also folds over the start. The cut and the
    // leveling run as Looped afterwards, so they treat the seam as continuous.
    dry.addStereo(reverb(send, reverbSize_, reverbDamping_), reverbWet_);
    wrapTail(dry, loopFrames);
    cutBelow(dry, kLowestHz, Playback::Looped);
    levelTo(dry, targetLufs, ceiling, Playback::Looped);
    return dry;
}

}  // namespace synth
