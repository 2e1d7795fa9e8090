// A frame at rest: the real start-game menu waiting for a choice, and quest level 12 halfway
// through with the player still, each drawn by the software renderer of SDL's dummy driver,
// against a bare SDL program that draws the same textures at the same places.
//
// The game runs in this process on the test harness (fake clock, 62 frames a second). Every
// SDL_RenderClear, SDL_RenderGeometry and SDL_UpdateTexture it makes passes through this
// program's own definitions of them, which hand on to SDL's: while recording, one second of
// the game's frames is kept (a clear starts a frame; each texture's pixels, each call's
// vertices, indices and modes). The bare
// side is a second window with its own software renderer and its own copies of those
// textures, replaying the recorded frames: clear, the same geometry calls, present.
//
// The two then run interleaved, one second of frames (62) a round each, and the ratio is of
// the CPU time this thread spent on each side.
//
//   cmake --build build/dev --target bench_rest
//   taskset -c 3 build/dev/bench/bench_rest [--rounds=N]   (20 rounds by default)

#include "Interleaved.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "app/Com.h"
#include "tests/frames/RestingScenes.h"

namespace {

// One geometry call as the game made it.
struct Call
{
    SDL_Texture* texture = nullptr;  // the game's; null for plain colour
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct Frame
{
    SDL_Color background{};
    std::vector<Call> calls;
};

struct Pixels
{
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int width = 0;
    int height = 0;
    std::vector<Uint32> data;  // rows packed
};

bool recording = false;
std::vector<Frame> recorded;
// The last pixels handed to each of the game's textures.
std::unordered_map<SDL_Texture*, Pixels> texturePixels;

template <class F> F real(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr)
        std::abort();
    return reinterpret_cast<F>(found);
}

}  // namespace

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    static const auto update = real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    Pixels& kept = texturePixels[texture];
    SDL_QueryTexture(texture, &kept.format, nullptr, &kept.width, &kept.height);
    if (rect == nullptr && SDL_BYTESPERPIXEL(kept.format) == 4) {
        kept.data.resize(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height));
        for (int y = 0; y < kept.height; ++y)
            std::memcpy(&kept.data[static_cast<std::size_t>(y * kept.width)],
                        static_cast<const char*>(pixels) + y * pitch, static_cast<std::size_t>(kept.width) * 4);
    }
    return update(texture, rect, pixels, pitch);
}

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int num_vertices, const int* indices, int num_indices)
{
    static const auto draw =
        real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>("SDL_RenderGeometry");
    if (recording && !recorded.empty()) {
        Call call;
        call.texture = texture;
        if (texture != nullptr) {
            SDL_GetTextureBlendMode(texture, &call.blend);
            SDL_GetTextureScaleMode(texture, &call.scale);
        } else {
            SDL_GetRenderDrawBlendMode(renderer, &call.blend);
        }
        call.vertices.assign(vertices, vertices + num_vertices);
        call.indices.assign(indices, indices + num_indices);
        recorded.back().calls.push_back(std::move(call));
    }
    return draw(renderer, texture, vertices, num_vertices, indices, num_indices);
}

extern "C" int SDL_RenderClear(SDL_Renderer* renderer)
{
    static const auto clear = real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (recording) {
        recorded.emplace_back();
        SDL_Color& c = recorded.back().background;
        SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
    }
    return clear(renderer);
}

namespace {

constexpr int FRAMES_PER_ROUND = 62;

int rounds = 20;

double threadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class F> double cpuOf(F&& run)
{
    const double start = threadCpuSeconds();
    run();
    return threadCpuSeconds() - start;
}

// The bare program: a window and a software renderer of its own, the recorded textures, the
// recorded frames in turn.
class BareReplay
{
public:
    explicit BareReplay(const std::vector<Frame>& frames) : frames_(frames)
    {
        window_ = SDL_CreateWindow("bare", 0, 0, 1280, 800, 0);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (window_ == nullptr || renderer_ == nullptr)
            std::abort();
        for (const Frame& frame : frames_)
            for (const Call& call : frame.calls)
                if (call.texture != nullptr && !textures_.contains(call.texture))
                    textures_[call.texture] = copyOf(texturePixels.at(call.texture));
    }
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;
    ~BareReplay()
    {
        for (const auto& [game, own] : textures_)
            SDL_DestroyTexture(own);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }

    void frame()
    {
        const Frame& frame = frames_[next_++ % frames_.size()];
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, frame.background.r, frame.background.g, frame.background.b, 255);
        SDL_RenderClear(renderer_);
        for (const Call& call : frame.calls) {
            SDL_Texture* texture = call.texture == nullptr ? nullptr : textures_.at(call.texture);
            if (texture != nullptr) {
                SDL_SetTextureBlendMode(texture, call.blend);
                SDL_SetTextureScaleMode(texture, call.scale);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, call.blend);
            }
            SDL_RenderGeometry(renderer_, texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                               call.indices.data(), static_cast<int>(call.indices.size()));
        }
        SDL_RenderPresent(renderer_);
    }

private:
    const std::vector<Frame>& frames_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<SDL_Texture*, SDL_Texture*> textures_;
    std::size_t next_ = 0;

    SDL_Texture* copyOf(const Pixels& pixels)
    {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, pixels.format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
        if (texture == nullptr)
            std::abort();
        SDL_UpdateTexture(texture, nullptr, pixels.data.data(), pixels.width * 4);
        return texture;
    }
};

class FrameAtRest : public RestingScenes
{
protected:
    // One second recorded, then the game's seconds against the bare program's replay of it.
    void measure(const std::string& scene)
    {
        advance(2.0);
        const std::string shown = shownScreenName();
        recorded.clear();
        recording = true;
        advance(1.0);
        recording = false;
        const std::size_t calls = recorded.empty() ? 0 : recorded.front().calls.size();
        BareReplay bare(recorded);
        for (int warm = 0; warm < FRAMES_PER_ROUND; ++warm)
            bare.frame();
        const bench::RatioReport report = bench::interleaveCpu(
            rounds,
            [&] {
                return cpuOf([&] {
                    for (int frame = 0; frame < FRAMES_PER_ROUND; ++frame)
                        this->frame();
                });
            },
            [&] {
                return cpuOf([&] {
                    for (int frame = 0; frame < FRAMES_PER_ROUND; ++frame)
                        bare.frame();
                });
            });
        ASSERT_EQ(shownScreenName(), shown) << "the screen changed while measuring";
        bench::print(std::cout, scene + " CPU a second: game / bare SDL", report);
        std::printf("  %zu frames recorded, %zu geometry calls in the first; game %.2f ms, bare %.2f ms CPU a frame\n",
                    recorded.size(), calls, report.cpuSecondsA / (rounds * FRAMES_PER_ROUND) * 1e3,
                    report.cpuSecondsB / (rounds * FRAMES_PER_ROUND) * 1e3);
    }
};

TEST_F(FrameAtRest, StartGameMenu)
{
    ASSERT_NO_FATAL_FAILURE(reachStartGameMenu());
    measure("start-game menu");
}

TEST_F(FrameAtRest, QuestLevel12)
{
    ASSERT_NO_FATAL_FAILURE(playMidQuestLevelHalfway(Com::EASY));
    measure("quest level 12");
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--rounds="))
            rounds = std::max(1, std::atoi(argv[i] + 9));
    return RUN_ALL_TESTS();
}
