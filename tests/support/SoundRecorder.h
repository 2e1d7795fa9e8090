#pragma once

#include <string>
#include <vector>

#include "app/Sound.h"

// Records every sound effect and theme the game's Sound service plays while it lives.
class SoundRecorder
{
public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // Every playback in order, effects and themes.
    const std::vector<Sound::Played>& played() const { return played_; }
    // How many times the effect or theme of that name was played.
    int count(const std::string& name) const;
    // The effects' names in order, without the themes.
    std::vector<std::string> effects() const;
    // The themes' names in order.
    std::vector<std::string> themes() const;
    // The theme played last while Sound still holds a current theme; "" otherwise.
    std::string currentTheme() const;
    void clear() { played_.clear(); }

private:
    std::vector<Sound::Played> played_;
};
