/*
 * Builds the game's music themes. Each one is a function that sets up a Score, adds its voices,
 * writes every part and renders it to kThemeLufs with true peaks under kCeiling. themes() maps a
 * name to each builder; themeNames lists those names and renderTheme runs one by name. Nothing is
 * cached, so every renderTheme call builds and renders its theme from scratch.
 */
#include "tools/synth/Themes.h"

#include "tools/synth/Levels.h"
#include "tools/synth/Score.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace synth {

namespace {

// Every theme is brought to one loudness, for the volume the game plays music at.
const double kThemeLufs = masteredLufs(kHeardMusicLufs, kMusicVolume);

// Bell partials of a small struck bar: bright, slightly inharmonic.
Instrument glassBell(double decay)
{
    // The three lists pair up by position into five partials. The third list is `decay` times
    // fixed fractions, so one argument stretches the whole ring while the higher partials stay
    // shorter.
    return bell({1.0, 2.0, 2.76, 5.40, 8.93}, {1.0, 0.35, 0.45, 0.18, 0.08},
                {decay, decay * 0.6, decay * 0.5, decay * 0.3, decay * 0.2});
}

// Title and menus: a drone on D with a plucked zither in the Hijaz mode above it.
Stereo spaceKanun()
{
    // At 66 bpm, 4 beats a bar and 16 bars, the loop is 64 beats, about 58 s. Voices are given as
    // {instrument, gain, pan, reverbSend, lowCut}, and the drone's 200 Hz cut leaves its low D
    // mostly as harmonics.
    Score score(66, 4, 16, 0x5ACE);
    const std::size_t drone =
        score.addVoice({pad(sawHarmonics(10), 7.0, 3.0, {2.0, 0.5, 0.9, 3.0}), 0.3, 0.0, 0.35, 200.0});
    const std::size_t strings = score.addVoice({pluck(0.55, 2.6), 0.7, -0.35, 0.35, 130.0});
    const std::size_t melody = score.addVoice({pluck(0.75, 3.2), 1.4, 0.2, 0.45});
    const std::size_t chime = score.addVoice({glassBell(3.5), 0.12, 0.5, 0.8});
    score.setReverb(0.75, 0.45, 1.0);

    // Eight 8-beat chords fill all 64 beats.
    score.repeat(drone, 0, 8, "D2+A2+D3:8");
    // Each pattern is eight half-beat notes, which makes one 4-beat bar.
    const std::map<char, const char*> bars{
        {'A', "D3:0.5 A3:0.5 D4:0.5 Eb4:0.5 F#4:0.5 Eb4:0.5 D4:0.5 A3:0.5"},
        {'B', "C3:0.5 G3:0.5 C4:0.5 D4:0.5 Eb4:0.5 D4:0.5 C4:0.5 G3:0.5"},
        {'C', "G2:0.5 D3:0.5 G3:0.5 Bb3:0.5 D4:0.5 Bb3:0.5 G3:0.5 D3:0.5"},
        {'D', "D3:0.5 A3:0.5 C4:0.5 Eb4:0.5 F#4:0.5 A4:0.5 F#4:0.5 Eb4:0.5"},
    };
    double beat = 0;
    // Sixteen letters of 4 beats each make 64 beats; at throws if a letter is missing from the
    // map.
    for (const char bar : std::string("AABACCDAABCDCBDA")) {
        beat = score.line(strings, beat, bars.at(bar), 0.45);
    }
    // The tune comes in on beat 4 and has three phrases of 16 beats each. It ends on beat 52, so
    // the last 12 beats carry only the accompaniment.
    double tune = 4;
    tune = score.line(melody, tune, "A4:2 Bb4 A4 G4:1.5 F#4:0.5 G4 A4 F#4:3 Eb4 D4:4", 0.8);
    tune = score.line(melody, tune, "r:2 D5 C5 Bb4:2 A4:2 G4 A4 Bb4 C5 A4:4", 0.8);
    score.line(melody, tune, "F#4:2 G4:2 A4:1.5 G4:0.5 F#4 Eb4 D4:2 Eb4 F#4 D4:4", 0.75);
    // The rests place the second bell note at beat 32, half a loop after the first.
    score.line(chime, 0, "D6:4 r:28 A5:4", 0.6);
    return score.render(kThemeLufs, kCeiling);
}

// The labyrinths: open Lydian chords, a slow harp, a flute's tune and a few bell notes, wide
// in the room.
Stereo mainTheme()
{
    // At 76 bpm with 18 bars of 4 beats, the loop is 72 beats, which the nine 8-beat chords below
    // fill exactly.
    Score score(76, 4, 18, 0x3A17);
    const Envelope slow{2.5, 1.0, 0.85, 3.5};
    // Both pads play the same chords with different harmonic sets and share the slow envelope.
    // They are panned to opposite sides for width.
    const std::size_t padLeft = score.addVoice({pad(sawHarmonics(8), 9.0, 2.5, slow), 0.3, -0.65, 0.5, 140.0});
    const std::size_t padRight = score.addVoice({pad(hollowHarmonics(9), 5.0, 3.0, slow), 0.3, 0.65, 0.5, 140.0});
    const std::size_t low = score.addVoice({bass({0.4, 0.5, 0.8, 1.5}), 0.22, 0.0, 0.1});
    const std::size_t harp = score.addVoice({pluck(0.6, 3.5), 0.7, 0.4, 0.55});
    const std::size_t flute = score.addVoice({lead(hollowHarmonics(9), {0.15, 0.3, 0.85, 0.6}, 12.0), 0.4, -0.15, 0.6});
    const std::size_t sparkle = score.addVoice({glassBell(4.0), 0.16, -0.3, 0.9});
    score.setReverb(0.85, 0.35, 1.2);

    struct Chord
    {
        const char* pad;
        const char* bass;
        const char* harp;
    };
    const Chord chords[] = {
        {"F3+C4+E4+A4:8", "F2:8", "F4 A4 C5 E5 G5 E5 C5 A4"}, {"F3+B3+D4+G4:8", "F2:8", "G4 B4 D5 F5 A5 F5 D5 B4"},
        {"A3+C4+E4+G4:8", "A2:8", "A4 C5 E5 G5 B5 G5 E5 C5"}, {"E3+B3+D4+G4:8", "E2:8", "E4 G4 B4 D5 E5 D5 B4 G4"},
        {"F3+C4+E4+A4:8", "F2:8", "F4 C5 E5 A5 B5 A5 E5 C5"}, {"D3+A3+C4+F4:8", "D2:8", "D4 F4 A4 C5 F5 C5 A4 F4"},
        {"G3+B3+D4+A4:8", "G2:8", "G4 B4 D5 A5 B5 A5 D5 B4"}, {"C3+G3+B3+E4:8", "C2:8", "C4 G4 B4 E5 G5 E5 B4 G4"},
        {"F3+C4+E4+A4:8", "F2:8", "F4 A4 C5 E5 B5 E5 C5 A4"},
    };
    double beat = 0;
    // The pad and bass lines also last 8 beats, so only the beat the harp line returns is kept to
    // step to the next chord.
    for (const Chord& chord : chords) {
        score.line(padLeft, beat, chord.pad, 0.6);
        score.line(padRight, beat, chord.pad, 0.55);
        score.line(low, beat, chord.bass, 0.6);
        beat = score.line(harp, beat, chord.harp, 0.4);
    }
    // Double blanks mark the 8-beat bars for the reader and words() drops the empty tokens. The
    // nine bars span all 72 beats.
    score.line(flute, 0,
               "A4:3 C5 E5:2 D5 C5  B4:4 D5:2 G5:2  E5:3 D5 C5:2 A4:2  B4:6 r:2  A4:2 C5 F5 E5:3 C5  "
               "D5:3 C5 A4:2 F4:2  G4:2 B4:2 D5:2 A5:2  G5:4 E5:2 B4:2  C5:3 B4 A4:4",
               0.7);
    // The rests and notes add up to 72 beats, so the bell pattern spans the whole loop.
    score.line(sparkle, 0, "r:6 B5:2 r:14 E6:2 r:12 A5:4 r:10 B5:2 r:6 C6:2 r:4 G5:4 r:4", 0.6);
    return score.render(kThemeLufs, kCeiling);
}

// The gathering: a steady pulse, a driving ostinato in A Phrygian and a rising call.
Stereo timeToWakeUp()
{
    // At 112 bpm with 20 bars, the loop is 80 beats. The drum pattern (1+1+0.5+0.5+1) is one
    // 4-beat bar played 20 times. The hat's rest-then-hit pattern, played 80 times, lands on every
    // offbeat.
    Score score(112, 4, 20, 0x71AE);
    const std::size_t drum = score.addVoice({thump(0.45), 0.5, 0.0, 0.1, 60.0});
    const std::size_t hat = score.addVoice({shaker(7000, 0.06), 0.25, 0.3, 0.15});
    const std::size_t ostinato = score.addVoice({pluck(0.7, 1.2), 0.5, -0.3, 0.25});
    const std::size_t tension =
        score.addVoice({pad(sawHarmonics(12), 12.0, 2.0, {0.8, 0.5, 0.8, 1.0}), 0.3, 0.2, 0.4, 150.0});
    const std::size_t low = score.addVoice({bass({0.01, 0.2, 0.7, 0.15}), 0.3, 0.0, 0.05});
    const std::size_t call = score.addVoice({lead(hollowHarmonics(11), {0.12, 0.2, 0.8, 0.3}, 14.0), 0.6, 0.35, 0.4});
    score.setReverb(0.55, 0.5, 0.8);

    score.repeat(drum, 0, 20, "A2:1 A2:1 A2:0.5 A2:0.5 A2:1", 0.9);
    score.repeat(hat, 0, 80, "r:0.5 C8:0.5", 0.5);
    struct Bar
    {
        const char* ostinato;
        const char* pad;
        const char* bass;
    };
    // Every Bar part lasts 4 beats: eight half-beat ostinato notes, one 4-beat pad chord, and a
    // bass of 1.5+0.5+1+1.
    const Bar am{"A3:0.5 E4:0.5 A3:0.5 Bb3:0.5 A3:0.5 E4:0.5 A3:0.5 C4:0.5", "A2+E3+A3:4", "A1:1.5 A1:0.5 A1:1 E2:1"};
    const Bar bb{"Bb3:0.5 F4:0.5 Bb3:0.5 C4:0.5 Bb3:0.5 F4:0.5 Bb3:0.5 D4:0.5", "Bb2+F3+Bb3:4",
                 "Bb1:1.5 Bb1:0.5 Bb1:1 F2:1"};
    const Bar fm{"F3:0.5 C4:0.5 F3:0.5 A3:0.5 F3:0.5 C4:0.5 F3:0.5 E4:0.5", "F2+C3+A3:4", "F1:1.5 F1:0.5 F1:1 C2:1"};
    const Bar em{"E3:0.5 B3:0.5 E3:0.5 G#3:0.5 E3:0.5 B3:0.5 E3:0.5 D4:0.5", "E2+B2+G#3:4", "E1:1.5 E1:0.5 E1:1 B1:1"};
    // Twenty bars of 4 beats each match the 20-bar loop.
    const Bar* bars[] = {&am, &am, &am, &am, &bb, &bb, &am, &am, &fm, &fm,
                         &em, &em, &am, &am, &bb, &bb, &fm, &fm, &em, &em};
    double beat = 0;
    for (const Bar* bar : bars) {
        score.line(ostinato, beat, bar->ostinato, 0.55);
        score.line(tension, beat, bar->pad, 0.5);
        beat = score.line(low, beat, bar->bass, 0.7);
    }
    // The call comes in with the pulse: the countdown is running from its first beat.
    score.line(call, 0,
               "A4:1.5 C5:0.5 E5:2  D5 C5 E5:2  A5:3 G5  E5:4  F5:1.5 D5:0.5 Bb4:2  C5 D5 F5:2  E5:3 C5  A4:4  "
               "A4:1.5 C5:0.5 F5:2  E5 F5 A5:2  G#5:3 F5  E5:4  C5:1.5 D5:0.5 E5:2  A5:2 E5:2  F5:1.5 E5:0.5 D5:2  "
               "Bb4:4  C5 F5 A5:2  G5 F5 E5:2  D5 B4 G#4:2  B4:2 E5:2",
               0.7);
    return score.render(kThemeLufs, kCeiling);
}

// A slow lament in C minor: a singing line over dark chords.
Stereo angelosLament()
{
    // At 56 bpm with 12 bars, the loop is 48 beats. The chord and voice lines start at explicit
    // beats 0, 16 and 32 rather than being chained, and each lasts 16 beats, so they meet end to
    // end.
    Score score(56, 4, 12, 0xA6E1);
    const std::size_t chords =
        score.addVoice({pad(sawHarmonics(9), 8.0, 2.2, {1.5, 1.0, 0.8, 2.5}), 0.45, -0.2, 0.5, 120.0});
    const std::size_t low = score.addVoice({bass({0.6, 0.8, 0.7, 1.5}), 0.3, 0.0, 0.15});
    const std::size_t voice = score.addVoice({lead(hollowHarmonics(13), {0.35, 0.4, 0.8, 0.9}, 18.0), 0.6, 0.2, 0.55});
    const std::size_t harp = score.addVoice({pluck(0.4, 3.0), 0.4, 0.45, 0.5});
    score.setReverb(0.85, 0.5, 1.1);

    score.line(chords, 0, "C3+G3+Eb4:4 Ab2+Eb3+C4:4 F3+Ab3+C4:4 G2+D3+B3:4", 0.7);
    score.line(chords, 16, "C3+G3+Eb4:4 Eb3+G3+Bb3:4 F3+Ab3+C4:4 G2+F3+B3:4", 0.7);
    score.line(chords, 32, "Ab2+Eb3+C4:4 F2+C3+Ab3:4 G2+D3+B3:4 C3+G3+C4:4", 0.7);
    score.line(low, 0, "C2:4 Ab1:4 F1:4 G1:4 C2:4 Eb2:4 F1:4 G1:4 Ab1:4 F1:4 G1:4 C2:4", 0.6);
    score.line(voice, 0, "G4:3 Ab4 G4:2 F4 Eb4 F4:3 Eb4 D4:4", 0.7);
    score.line(voice, 16, "Eb4:2 F4 G4 Bb4:3 Ab4 G4:2 F4:2 D4:4", 0.7);
    score.line(voice, 32, "C5:3 Bb4 Ab4:2 G4 F4 Eb4:2 D4:2 C4:4", 0.7);
    // Twelve 4-beat arpeggios, each opening on a rest, span the 48 beats.
    score.repeat(harp, 0, 12, "r:1 G3:1 C4:1 Eb4:1", 0.35);
    return score.render(kThemeLufs, kCeiling);
}

// The ending: warm G major, a harp rising under a bell tune, every phrase coming home.
Stereo endOfWar()
{
    // At 70 bpm with 16 bars, the loop is 64 beats, filled by the sixteen 4-beat chords below.
    Score score(70, 4, 16, 0xE0D5);
    const std::size_t warm =
        score.addVoice({pad(hollowHarmonics(11), 6.0, 3.0, {1.2, 0.8, 0.85, 2.0}), 0.4, -0.1, 0.45, 120.0});
    const std::size_t low = score.addVoice({bass({0.3, 0.6, 0.75, 1.0}), 0.25, 0.0, 0.1});
    const std::size_t harp = score.addVoice({pluck(0.6, 3.0), 0.45, 0.4, 0.45, 120.0});
    const std::size_t tune = score.addVoice({glassBell(2.8), 0.45, 0.0, 0.5});
    score.setReverb(0.7, 0.4, 1.0);

    struct Chord
    {
        const char* pad;
        const char* bass;
        const char* harp;
    };
    const Chord g{"G3+B3+D4:4", "G2:4", "G3:0.5 D4:0.5 G4:0.5 B4:0.5 D5:0.5 B4:0.5 G4:0.5 D4:0.5"};
    const Chord d{"F#3+A3+D4:4", "D2:4", "D3:0.5 A3:0.5 D4:0.5 F#4:0.5 A4:0.5 F#4:0.5 D4:0.5 A3:0.5"};
    const Chord em{"E3+G3+B3:4", "E2:4", "E3:0.5 B3:0.5 E4:0.5 G4:0.5 B4:0.5 G4:0.5 E4:0.5 B3:0.5"};
    const Chord c{"E3+G3+C4:4", "C2:4", "C3:0.5 G3:0.5 C4:0.5 E4:0.5 G4:0.5 E4:0.5 C4:0.5 G3:0.5"};
    const Chord am{"E3+A3+C4:4", "A1:4", "A2:0.5 E3:0.5 A3:0.5 C4:0.5 E4:0.5 C4:0.5 A3:0.5 E3:0.5"};
    const Chord* bars[] = {&g, &d, &em, &c, &g, &d, &c, &d, &em, &c, &g, &d, &am, &c, &d, &g};
    double beat = 0;
    for (const Chord* chord : bars) {
        score.line(warm, beat, chord->pad, 0.6);
        score.line(low, beat, chord->bass, 0.6);
        beat = score.line(harp, beat, chord->harp, 0.4);
    }
    // The bell tune has four 16-beat phrases that start at 0, 16, 32 and 48 and together cover the
    // loop.
    score.line(tune, 0, "B5:2 A5 G5 A5:2 F#5:2 G5:1.5 A5:0.5 B5 G5 E5:4", 0.7);
    score.line(tune, 16, "D5:2 G5 B5 A5:3 G5 E5:2 G5:2 F#5:4", 0.7);
    score.line(tune, 32, "G5:2 B5 D6 D6:2 A5:2 B5:1.5 A5:0.5 G5 E5 C5:4", 0.7);
    score.line(tune, 48, "E5:2 A5 C6 B5:2 G5:2 A5:2 F#5:2 G5:4", 0.7);
    return score.render(kThemeLufs, kCeiling);
}

// The table is a function-local static built on first use. std::map keeps its keys in sorted
// order, and themeNames inherits that order.
const std::map<std::string, std::function<Stereo()>>& themes()
{
    static const std::map<std::string, std::function<Stereo()>> table{
        {"space_kanun", spaceKanun},       {"main", mainTheme},      {"time_to_wake_up", timeToWakeUp},
        {"angelos_lament", angelosLament}, {"end_of_war", endOfWar},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& themeNames()
{
    // Built once from the map's keys, so the list is alphabetical rather than in the order the
    // table is written.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : themes()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

// Builds and renders the theme afresh on each call; an unknown name throws runtime_error.
Stereo renderTheme(const std::string& name)
{
    const auto found = themes().find(name);
    if (found == themes().end()) {
        throw std::runtime_error("no theme named " + name);
    }
    return found->second();
}

}  // namespace synth
