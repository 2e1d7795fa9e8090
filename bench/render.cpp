// CPU time per frame of the display list's batched tiles, beside a bare SDL loop that
// submits the same quads in one SDL_RenderGeometry call. Both draw on the software
// renderer of SDL's dummy video driver, so they pay the same rasterising.

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace pf::display;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kTexture = 8;

// x, y, index, scale, rotation, red, green, blue, alpha: spread over the stage.
std::vector<double> tileData(int count)
{
    std::vector<double> data;
    data.reserve(static_cast<std::size_t>(count) * 9);
    for (int i = 0; i < count; ++i) {
        data.insert(data.end(), {std::fmod(i * 37.0, kWidth), std::fmod(i * 53.0, kHeight), 0.0, 1.0 + (i % 3) * 0.25,
                                 i * 7.0, 1.0, 0.6, 0.3, 0.7});
    }
    return data;
}

void Stage_Tiles(benchmark::State& state)
{
    StageOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    Stage stage(options);
    Tilesheet sheet(std::make_shared<BitmapData>(kTexture, kTexture, true, 0xFFFFFFFFu));
    sheet.addTileRect(Rectangle(0, 0, kTexture, kTexture), Point(kTexture / 2.0, kTexture / 2.0));
    auto layer = stage.addChild(std::make_shared<Sprite>());
    const std::vector<double> data = tileData(static_cast<int>(state.range(0)));
    const int flags = Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
    for (auto _ : state) {
        // As a particle emitter does every frame: clear, record the batch, then the frame.
        layer->graphics().clear();
        sheet.drawTiles(layer->graphics(), data, false, flags);
        stage.step();
    }
    state.counters["batches"] = stage.renderBatches();
}

void Bare_Tiles(benchmark::State& state)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
    std::vector<Uint32> white(kTexture * kTexture, 0xFFFFFFFFu);
    SDL_UpdateTexture(texture, nullptr, white.data(), kTexture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const std::vector<double> data = tileData(static_cast<int>(state.range(0)));
    const std::size_t count = data.size() / 9;
    std::vector<SDL_Vertex> vertices(count * 4);
    std::vector<int> indices(count * 6);
    for (auto _ : state) {
        // The same quads, computed each frame from the same records, one call.
        for (std::size_t i = 0; i < count; ++i) {
            const double* r = &data[i * 9];
            const double a = r[4] * std::numbers::pi / 180.0;
            const double c = std::cos(a) * r[3];
            const double s = std::sin(a) * r[3];
            const double h = kTexture / 2.0;
            const double cx[4] = {-h, h, h, -h};
            const double cy[4] = {-h, -h, h, h};
            const SDL_Color color{255, 153, 77, 179};
            for (int k = 0; k < 4; ++k) {
                vertices[i * 4 + static_cast<std::size_t>(k)] = SDL_Vertex{
                    {static_cast<float>(r[0] + c * cx[k] - s * cy[k]), static_cast<float>(r[1] + s * cx[k] + c * cy[k])},
                    color,
                    {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}};
            }
            const int base = static_cast<int>(i * 4);
            const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(Stage_Tiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Tiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
