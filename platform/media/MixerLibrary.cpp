/*
 * Loads the mixer shared library at run time with dlopen and fills a MixerLibrary with its seven
 * entry points, at most once per program. get() keeps both the result and any load error in
 * function-local statics, so a failed load is never retried and every later caller receives the
 * same message.
 */
#include "platform/media/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace pf::media {

namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// Casts the symbol's address to the member's function-pointer type and reports false when the name
// is absent, leaving the member null.
template <class Function> bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Stays loaded to the end of the program: the mixer's thread may still be in it.
std::optional<MixerLibrary> open(std::string& error)
{
    // RTLD_NOW resolves every symbol at once, so a library with unresolvable dependencies fails
    // here rather than on a later call.
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        error = dlerror();
        return std::nullopt;
    }
    MixerLibrary mixer;
    // The chain stops at the first absent symbol and produces the generic message below.
    if (!bind(library, "Mix_OpenAudioDevice", mixer.openAudioDevice) ||
        !bind(library, "Mix_CloseAudio", mixer.closeAudio) ||
        !bind(library, "Mix_AllocateChannels", mixer.allocateChannels) ||
        !bind(library, "Mix_ChannelFinished", mixer.channelFinished) ||
        !bind(library, "Mix_PlayChannel", mixer.playChannel) || !bind(library, "Mix_HaltChannel", mixer.haltChannel) ||
        !bind(library, "Mix_SetPanning", mixer.setPanning)) {
        error = std::string(kSoname) + " lacks a function";
        return std::nullopt;
    }
    return mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error)
{
    static std::string loadError;
    // Initialised once, on the first call; that same call also fills loadError.
    static const std::optional<MixerLibrary> mixer = open(loadError);
    if (!mixer)
        error = loadError;
    return mixer ? &*mixer : nullptr;
}

}  // namespace pf::media
