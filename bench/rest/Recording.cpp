/*
 * Defines SDL_UpdateTexture, SDL_RenderGeometry and SDL_RenderClear in the program itself; each
 * records what it is given into file-scope state and then calls the next definition, found through
 * dlsym(RTLD_NEXT). start() only arms recording: a frame begins at the next SDL_RenderClear, and
 * geometry drawn before that clear is dropped. Whole ARGB8888 uploads are kept whenever keeping is
 * on, whether or not recording is, and pixelsOf() serves them to a Floor.
 */
#include "bench/rest/Recording.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// True between start() and stop(); gates the upload count and the frames.
bool inRecording = false;
bool keeping = true;
std::vector<rest::Frame> frames;
std::size_t uploadCount = 0;
SDL_Renderer* drawnBy = nullptr;
// Keyed by texture pointer; an entry is overwritten by each later whole upload to the same
// pointer.
std::unordered_map<SDL_Texture*, rest::Pixels> texturePixels;

template <class F> F real(const char* name)
{
    // Any hook aborts the process when the next definition can't be found; each hook resolves it
    // once, through its own function-local static.
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr)
        std::abort();
    return reinterpret_cast<F>(found);
}

}  // namespace

namespace rest::recording {

void reset()
{
    inRecording = false;
    keeping = true;
    // Unlike start(), this also forgets kept pixels and the renderer and turns keeping back on.
    frames.clear();
    uploadCount = 0;
    drawnBy = nullptr;
    texturePixels.clear();
}

void start()
{
    frames.clear();
    uploadCount = 0;
    inRecording = true;
}

std::vector<Frame> stop()
{
    inRecording = false;
    // Leaves frames empty for the next start().
    return std::exchange(frames, {});
}

std::size_t uploads()
{
    return uploadCount;
}

SDL_Renderer* renderer()
{
    return drawnBy;
}

const Pixels* pixelsOf(SDL_Texture* texture)
{
    const auto found = texturePixels.find(texture);
    return found == texturePixels.end() ? nullptr : &found->second;
}

void keepPixels(bool on)
{
    keeping = on;
}

}  // namespace rest::recording

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    static const auto update = real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    // Counts every upload while recording, partial or in any format.
    if (inRecording)
        ++uploadCount;
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    // Only whole-texture updates in ARGB8888 are kept; a partial update leaves the kept copy as it
    // was.
    if (keeping && rect == nullptr && SDL_QueryTexture(texture, &format, nullptr, &width, &height) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888) {
        rest::Pixels& kept = texturePixels[texture];
        kept.width = width;
        kept.height = height;
        kept.data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Copies row by row because the source pitch may exceed width * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(&kept.data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                        static_cast<const char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<std::size_t>(width) * 4);
    }
    return update(texture, rect, pixels, pitch);
}

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int num_vertices, const int* indices, int num_indices)
{
    static const auto draw =
        real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>("SDL_RenderGeometry");
    // Also needs a frame already begun by a clear; otherwise the call is passed on unrecorded.
    if (inRecording && !frames.empty()) {
        rest::Call call;
        call.texture = texture;
        if (texture != nullptr) {
            SDL_GetTextureBlendMode(texture, &call.blend);
            SDL_GetTextureScaleMode(texture, &call.scale);
        } else {
            // An untextured call takes the renderer's draw blend mode and keeps the default
            // nearest scale.
            SDL_GetRenderDrawBlendMode(renderer, &call.blend);
        }
        call.vertices.assign(vertices, vertices + num_vertices);
        if (indices != nullptr)
            call.indices.assign(indices, indices + num_indices);
        frames.back().calls.push_back(std::move(call));
    }
    return draw(renderer, texture, vertices, num_vertices, indices, num_indices);
}

extern "C" int SDL_RenderClear(SDL_Renderer* renderer)
{
    static const auto clear = real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (inRecording) {
        // The last renderer cleared while recording is the one reported.
        drawnBy = renderer;
        frames.emplace_back();
        SDL_Color& c = frames.back().background;
        // The background is the draw colour at the moment of the clear.
        SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
    }
    return clear(renderer);
}
