// Time per frame of the display list's batched tiles, beside a bare SDL loop that submits the
// same quads in one SDL_RenderGeometry call. Both draw on the software renderer of SDL's dummy
// video driver, so they pay the same rasterising. The two run interleaved for a steady ratio,
// with 8-pixel tiles and with tiles of a pixel or so, whose rasterising costs next to nothing
// and leaves our own cost per quad in view; the Google Benchmark cases after it give each
// side's absolute time.
// Usage: bench_render [rounds] [benchmark flags]

#include "Interleaved.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using namespace pf::display;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kTexture = 8;

// Tiles of 8 pixels, or of one to one and a half.
constexpr double kFullSize = 1.0;
constexpr double kPixelSize = 1.0 / kTexture;

// x, y, index, scale, rotation, red, green, blue, alpha: spread over the stage.
std::vector<double> tileData(int count, double size)
{
    std::vector<double> data;
    data.reserve(static_cast<std::size_t>(count) * 9);
    for (int i = 0; i < count; ++i) {
        data.insert(data.end(), {std::fmod(i * 37.0, kWidth), std::fmod(i * 53.0, kHeight), 0.0,
                                 size * (1.0 + (i % 3) * 0.25), i * 7.0, 1.0, 0.6, 0.3, 0.7});
    }
    return data;
}

// The display list's side: as a particle emitter does every frame, clear, hand the graphics the
// records it keeps, then the frame.
class StageTiles
{
public:
    StageTiles(int count, double size)
        : stage_(options()), sheet_(std::make_shared<BitmapData>(kTexture, kTexture, true, 0xFFFFFFFFu)),
          layer_(stage_.addChild(std::make_shared<Sprite>())),
          data_(std::make_shared<const std::vector<double>>(tileData(count, size)))
    {
        sheet_.addTileRect(Rectangle(0, 0, kTexture, kTexture), Point(kTexture / 2.0, kTexture / 2.0));
    }

    void frame()
    {
        layer_->graphics().clear();
        sheet_.drawTiles(layer_->graphics(), data_, false, kFlags);
        stage_.step();
    }

    int batches() const { return stage_.renderBatches(); }

private:
    static constexpr int kFlags =
        Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;

    static StageOptions options()
    {
        StageOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        return options;
    }

    Stage stage_;
    Tilesheet sheet_;
    std::shared_ptr<Sprite> layer_;
    std::shared_ptr<const std::vector<double>> data_;
};

// The baseline: the same quads computed each frame from the same records, drawn in one call.
class BareTiles
{
public:
    BareTiles(int count, double size) : data_(tileData(count, size))
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
        std::vector<Uint32> white(kTexture * kTexture, 0xFFFFFFFFu);
        SDL_UpdateTexture(texture_, nullptr, white.data(), kTexture * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        const std::size_t quads = data_.size() / 9;
        vertices_.resize(quads * 4);
        indices_.resize(quads * 6);
    }
    BareTiles(const BareTiles&) = delete;
    BareTiles& operator=(const BareTiles&) = delete;
    ~BareTiles()
    {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void frame()
    {
        const std::size_t count = data_.size() / 9;
        for (std::size_t i = 0; i < count; ++i) {
            const double* r = &data_[i * 9];
            const double a = r[4] * std::numbers::pi / 180.0;
            const double c = std::cos(a) * r[3];
            const double s = std::sin(a) * r[3];
            const double h = kTexture / 2.0;
            const double cx[4] = {-h, h, h, -h};
            const double cy[4] = {-h, -h, h, h};
            const SDL_Color color{255, 153, 77, 179};
            for (int k = 0; k < 4; ++k) {
                vertices_[i * 4 + static_cast<std::size_t>(k)] =
                    SDL_Vertex{{static_cast<float>(r[0] + c * cx[k] - s * cy[k]),
                                static_cast<float>(r[1] + s * cx[k] + c * cy[k])},
                               color,
                               {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}};
            }
            const int base = static_cast<int>(i * 4);
            const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        SDL_RenderPresent(renderer_);
    }

private:
    std::vector<double> data_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

void Stage_Tiles(benchmark::State& state)
{
    StageTiles tiles(static_cast<int>(state.range(0)), kFullSize);
    for (auto _ : state)
        tiles.frame();
    state.counters["batches"] = tiles.batches();
}

void Bare_Tiles(benchmark::State& state)
{
    BareTiles tiles(static_cast<int>(state.range(0)), kFullSize);
    for (auto _ : state)
        tiles.frame();
}

}  // namespace

BENCHMARK(Stage_Tiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Tiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Frames per round: long enough to dwarf the clock reads, short enough for many rounds.
constexpr int kFramesPerRound = 5;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    for (const auto& [size, name] : {std::pair{kFullSize, "tiles "}, std::pair{kPixelSize, "pixel tiles "}})
        for (const int count : {1000, 10000}) {
            StageTiles stage(count, size);
            BareTiles bare(count, size);
            const bench::RatioReport report = bench::interleave(
                rounds,
                [&] {
                    for (int frame = 0; frame < kFramesPerRound; ++frame)
                        stage.frame();
                },
                [&] {
                    for (int frame = 0; frame < kFramesPerRound; ++frame)
                        bare.frame();
                });
            bench::print(std::cout, std::string("stage/bare ") + name + std::to_string(count), report);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
