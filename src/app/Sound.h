#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pf::media {
class Sound;
class SoundChannel;
}  // namespace pf::media

// The game's sound effects by name and its looping music themes; the theme started last
// is the current theme, which the fades move. Silent until init.
//
// Music stays centred: the fades keep the pan at 0 whatever pan they are given. A theme
// channel stops when playTheme replaces it, and when a fade of a theme that is no longer
// current ends, so a theme the game has let go of does not play on for ever.
class Sound
{
public:
    static constexpr double LOW = 0.05;
    static constexpr double MEDIUM = 0.1;
    static constexpr double MAX = 0.25;
    static constexpr double STEP = 0.01;

    static inline bool muteSound = true;
    static inline std::map<std::string, std::shared_ptr<pf::media::Sound>> soundBank;
    static inline std::shared_ptr<pf::media::SoundChannel> currentTheme;
    static inline double currentMusicVolume = 0.0;
    static inline double currentSoundVolume = 0.0;

    // One playback the game asked for while not muted: the effect's or theme's name, its
    // volume, its loop count (-1: without end) and whether it is music.
    struct Played
    {
        std::string name;
        double volume = 0.0;
        int loops = 0;
        bool music = false;
    };
    // Told of every playback before the sound is loaded, whether it then plays or fails
    // (tests record what the game played through it).
    static inline std::function<void(const Played&)> recorder;

    Sound() = delete;

    static void init(double musicVolume, double soundVolume, bool mute = false);
    // A negative volume plays at the current volume of its kind; loops -1 repeats without
    // end. Null while muted, and when the sound cannot be loaded or played (traced).
    static std::shared_ptr<pf::media::SoundChannel> play(const std::string& name, double volume = -1.0, int loops = 0,
                                                         bool music = false);
    static void playTheme(const std::string& name, double volume = -1.0);
    static std::shared_ptr<pf::media::SoundChannel> infiniteLoop(const std::string& name, double volume = -1.0);
    // `pan` has no effect: music stays centred.
    static void fadeInTheme(double duration = 2.0, double pan = 0.5, double delay = 1.0);
    static void fadeOutTheme(bool remove = false, double duration = 2.0, double pan = 0.5, double volume = 0.0,
                             double delay = 0.0);
    static void fadeTheme(double volume = 0.0, double duration = 1.0);
    static void removeTheme();
    static bool isPlayinTheme();
    static void setSoundVolume(double volume);
    static void up();
    static void down();

    static void lose();
    static void flameup();
    static void start();
    static void mean();
    static void haiku();
    static void showmask();
    static void menu();
    static void flame();

    // The relative path of an effect or a theme.
    static std::string pathOf(const std::string& name, bool music);
    // Back to the values the program starts with (for test fixtures).
    static void resetState();

private:
    static void fade(double volume, double duration, double delay);
};
