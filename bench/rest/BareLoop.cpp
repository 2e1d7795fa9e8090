/*
 * Replays recorded frames in a window and renderer of its own, copying each game texture it draws
 * from the pixels `pixelsOf` hands back. The constructor makes every copy the frames need up
 * front, so `frame` and `picture` never create textures. Copies are keyed by game texture and
 * scale mode, so one texture drawn with two filters gets two copies. `frames_` is only a
 * reference, so the caller's vector must outlive the loop.
 */
#include "bench/rest/BareLoop.h"

#include <cstdio>
#include <cstdlib>

namespace rest {

BareLoop::BareLoop(Kind kind, int width, int height, const std::vector<Frame>& frames, PixelsOf pixelsOf)
    : frames_(frames), pixelsOf_(std::move(pixelsOf)), width_(width), height_(height)
{
    window_ = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    if (window_ != nullptr)
        renderer_ =
            SDL_CreateRenderer(window_, -1, kind == Kind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "bare loop: no window or renderer: %s\n", SDL_GetError());
        std::abort();
    }
    // Creating the copies here keeps texture creation and uploads out of the timed frames.
    for (const Frame& frame : frames_)
        for (const Call& call : frame.calls)
            if (call.texture != nullptr)
                textureFor(call.texture, call.scale);
}

BareLoop::~BareLoop()
{
    // The copies go first, while the renderer that made them still exists.
    for (const auto& [game, own] : textures_)
        SDL_DestroyTexture(own);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void BareLoop::frame()
{
    SDL_Event event;
    // Events are drained each frame, as in any SDL loop.
    while (SDL_PollEvent(&event) != 0) {
    }
    // Frames are drawn in turn and wrap around: with 62 recorded, the 63rd call draws the first
    // again.
    draw(frames_[next_++ % frames_.size()]);
    SDL_RenderPresent(renderer_);
}

std::vector<Uint32> BareLoop::picture(const Frame& frame)
{
    draw(frame);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // The pitch is `width_ * 4` because ARGB8888 has four bytes a pixel. On failure the vector is
    // emptied, which the caller checks for.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
        pixels.clear();
    return pixels;
}

std::string BareLoop::rendererName() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void BareLoop::draw(const Frame& frame)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Alpha is 255 whatever was recorded, so the cleared picture is opaque.
    SDL_SetRenderDrawColor(renderer_, frame.background.r, frame.background.g, frame.background.b, 255);
    SDL_RenderClear(renderer_);
    for (const Call& call : frame.calls) {
        SDL_Texture* texture = call.texture == nullptr ? nullptr : textureFor(call.texture, call.scale);
        if (texture != nullptr)
            SDL_SetTextureBlendMode(texture, call.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer_, call.blend);
        SDL_RenderGeometry(renderer_, texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                           call.indices.empty() ? nullptr : call.indices.data(), static_cast<int>(call.indices.size()));
    }
}

SDL_Texture* BareLoop::textureFor(SDL_Texture* game, SDL_ScaleMode scale)
{
    const auto found = textures_.find({game, scale});
    if (found != textures_.end())
        return found->second;
    const Pixels* pixels = pixelsOf_(game);
    if (pixels == nullptr) {
        std::fprintf(stderr, "bare loop: a texture the game drew was never handed its pixels whole\n");
        std::abort();
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->width, pixels->height);
    if (made == nullptr) {
        std::fprintf(stderr, "bare loop: cannot make a texture: %s\n", SDL_GetError());
        std::abort();
    }
    // Each copy's filter is set once here, so drawing never has to change it.
    SDL_SetTextureScaleMode(made, scale);
    SDL_UpdateTexture(made, nullptr, pixels->data.data(), pixels->width * 4);
    textures_.emplace(std::make_pair(game, scale), made);
    return made;
}

}  // namespace rest
