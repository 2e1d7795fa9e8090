/*
 * Hooks Sound's recorder for its own lifetime and answers queries over the playbacks it collected,
 * in the order they happened.
 */
#include "tests/support/SoundRecorder.h"

#include <algorithm>

SoundRecorder::SoundRecorder()
{
    // The hook captures this, which is why copying is deleted; constructing a second recorder
    // replaces the first one's hook.
    Sound::recorder = [this](const Sound::Played& sound) { played_.push_back(sound); };
}

SoundRecorder::~SoundRecorder()
{
    Sound::recorder = nullptr;
}

int SoundRecorder::count(const std::string& name) const
{
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&name](const Sound::Played& sound) { return sound.name == name; }));
}

std::vector<std::string> SoundRecorder::effects() const
{
    std::vector<std::string> names;
    for (const Sound::Played& sound : played_)
        if (!sound.music)
            names.push_back(sound.name);
    return names;
}

std::vector<std::string> SoundRecorder::themes() const
{
    std::vector<std::string> names;
    for (const Sound::Played& sound : played_)
        if (sound.music)
            names.push_back(sound.name);
    return names;
}

std::string SoundRecorder::currentTheme() const
{
    const std::vector<std::string> all = themes();
    // Returns empty when Sound reports no theme playing, even if themes were played earlier.
    return Sound::isPlayinTheme() && !all.empty() ? all.back() : std::string();
}
