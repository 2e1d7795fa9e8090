#pragma once

#include <SDL_mixer.h>

#include <string>

namespace pf::media {

// SDL_mixer's functions, loaded on the first sound rather than at start: the game
// decodes its sounds itself and only mixes, yet linking the library would map it and
// its many codec libraries before the first frame.
struct MixerLibrary
{
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;

    // The library, loaded by the first call; null when it cannot be loaded, with the
    // reason in `error`.
    static const MixerLibrary* get(std::string& error);
};

}  // namespace pf::media
