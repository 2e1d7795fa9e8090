/*
 * Plays effects and looping themes through the media layer, caching each loaded sound by path.
 * Volumes, the mute flag and the current theme channel are shared static state. Nothing sounds
 * until init clears the mute flag, and the fades move only the current theme.
 */
#include "app/Sound.h"

#include <algorithm>
#include <exception>

#include "app/NME.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Actuate.h"

namespace {

// Diagnostic lines keep the line numbers players' logs already know them by.
constexpr int PLAY_FAILURE_LINE = 158;
constexpr int PLAY_FAILED_PATH_LINE = 159;

// Our pan runs from -1 to 1; music stays in the middle.
constexpr double CENTRE = 0.0;

}  // namespace

void Sound::init(double musicVolume, double soundVolume, bool mute)
{
    muteSound = mute;
    currentSoundVolume = soundVolume;
    currentMusicVolume = musicVolume;
}

std::string Sound::pathOf(const std::string& name, bool music)
{
    return (music ? "assets/music/" : "assets/sounds/") + name + ".ogg";
}

std::shared_ptr<pf::media::SoundChannel> Sound::play(const std::string& name, double volume, int loops, bool music)
{
    const std::string path = pathOf(name, music);
    if (muteSound)
        return nullptr;
    // A negative volume picks the current volume of its kind: play("x", -1, 0, true) uses
    // currentMusicVolume.
    const double level = volume >= 0 ? volume : (music ? currentMusicVolume : currentSoundVolume);
    if (recorder)
        recorder(Played{name, level, loops, music});
    try {
        // operator[] adds an empty entry on the first play of a path, and the load below fills it.
        std::shared_ptr<pf::media::Sound>& sound = soundBank[path];
        if (!sound) {
            try {
                sound = std::make_shared<pf::media::Sound>(NME::getAssetPath(path), music);
            } catch (...) {
                // A failed load removes the empty entry again, so the bank holds only loaded
                // sounds and the next play tries the load anew.
                soundBank.erase(path);
                throw;
            }
        }
        return sound->play(0, loops, pf::media::SoundTransform{level, CENTRE});
    } catch (const std::exception& failure) {
        // A sound that cannot be loaded or played is left out; the game goes on.
        pf::sys::trace("Sound", PLAY_FAILURE_LINE, failure.what());
        pf::sys::trace("Sound", PLAY_FAILED_PATH_LINE, "SOUND " + path + "FAILED TO PLAY");
        return nullptr;
    }
}

void Sound::playTheme(const std::string& name, double volume)
{
    const std::shared_ptr<pf::media::SoundChannel> old = currentTheme;
    // Capping keeps a negative volume negative: min(MAX, -1) is -1, so the theme still plays at
    // the current music volume.
    currentTheme = play(name, std::min(MAX, volume), -1, true);
    // When the new theme is muted or fails, currentTheme becomes null and the old channel still
    // stops.
    if (old && old != currentTheme)
        old->stop();
}

std::shared_ptr<pf::media::SoundChannel> Sound::infiniteLoop(const std::string& name, double volume)
{
    return play(name, volume, -1, true);
}

void Sound::fade(double volume, double duration, double delay)
{
    if (!currentTheme)
        return;
    // Fades belong to the game, not to the screen that asked: a screen switch must not
    // freeze a theme half-way.
    const std::shared_ptr<pf::media::SoundChannel> channel = currentTheme;
    pf::tween::Actuate::transform(channel, duration)
        .sound(volume, CENTRE)
        .delay(delay)
        .owner(nullptr)
        .onComplete([channel] {
            // This is checked when the fade ends. fadeOutTheme with remove clears currentTheme at
            // once, so its channel stops here.
            if (channel != currentTheme)
                channel->stop();
        });
}

void Sound::fadeInTheme(double duration, double, double delay)
{
    fade(currentMusicVolume, duration, delay);
}

void Sound::fadeOutTheme(bool remove, double duration, double, double volume, double delay)
{
    // The fade starts before currentTheme is cleared; in the other order, fade would find no theme
    // and return.
    fade(volume, duration, delay);
    if (remove)
        currentTheme = nullptr;
}

void Sound::fadeTheme(double volume, double duration)
{
    fade(volume, duration, 0.0);
}

void Sound::removeTheme()
{
    currentTheme = nullptr;
}

bool Sound::isPlayinTheme()
{
    return currentTheme != nullptr;
}

void Sound::setSoundVolume(double volume)
{
    currentSoundVolume = volume;
}

void Sound::up()
{
    // Volumes rise by STEP and stop at MAX, so 0.245 gives 0.25. The theme then fades to the new
    // music volume over a duration of 0.1.
    currentSoundVolume = std::min(MAX, currentSoundVolume + STEP);
    currentMusicVolume = std::min(MAX, currentMusicVolume + STEP);
    fadeInTheme(0.1, 0.5, 0.0);
}

void Sound::down()
{
    // Volumes fall by STEP and stop at 0, and the theme fades to the lowered music volume without
    // being removed.
    currentSoundVolume = std::max(0.0, currentSoundVolume - STEP);
    currentMusicVolume = std::max(0.0, currentMusicVolume - STEP);
    fadeOutTheme(false, 0.1, 0.5, currentMusicVolume, 0.0);
}

void Sound::lose()
{
    play("lose");
}

void Sound::flameup()
{
    play("flameup");
}

void Sound::start()
{
    play("start");
}

void Sound::mean()
{
    play("mean");
}

void Sound::haiku()
{
    play("haiku");
}

void Sound::showmask()
{
    play("ShowMask");
}

void Sound::menu()
{
    play("menu");
}

void Sound::flame()
{
    play("flame");
}

void Sound::resetState()
{
    // Mute is set again, as at start, so a test must call init before sounds play.
    muteSound = true;
    soundBank.clear();
    currentTheme = nullptr;
    currentMusicVolume = 0.0;
    currentSoundVolume = 0.0;
    recorder = nullptr;
}
