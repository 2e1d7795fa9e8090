// The particle emitter's cost: nanoseconds per particle per step (update and draw) at
// 100, 1,000 and 10,000 particles in both emitter modes, heap allocations per step once warm,
// and the latency of switching a flame on. First, interleaved, a Gravity-mode emitter's step
// at 1,000 and 10,000 particles against its floor: a plain loop over the same particles,
// copied into plain records, moving them the same way and writing the same tile records.
//
//   "Hold" keeps every particle alive (movement and drawing only);
//   "Flow" is a flame in its steady state, where 1/60 of the particles die and are born
//   again at every step (a life of 2 s).
//
//   build/ci/bench/bench_particles [rounds] [benchmark flags]

#include "Interleaved.h"

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/Flame.h"
#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/ParticleTextures.h"
#include "app/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Env.h"
#include "platform/sys/Files.h"
#include "platform/sys/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#pragma GCC diagnostic pop

namespace {

constexpr int kTextureWidth = 64;

// A working folder with a particle texture, set up once for the whole run.
const std::string& runFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "om-bench-particles-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::filesystem::create_directories(pattern + "/assets/assets/particles");
        pf::sys::Env::fakeSystemName("Linux");
        pf::sys::Env::fakeWorkingDirectory(pattern);
        pf::display::BitmapData(kTextureWidth, kTextureWidth, true, 0xFFFFFFFFu)
            .savePNG(pattern + "/assets/assets/particles/fire.png");
        pf::sys::Random::seed(7);
        return pattern;
    }();
    return folder;
}

// Kinds of emitter: a flame in Gravity mode as the shipped ones are, the same with radial
// and tangential pushes (a square root per particle), and a swirl in Radius mode.
enum Kind { kFlame = 0, kPushedFlame = 1, kSwirl = 2 };

std::string flamePlist(int capacity, int kind, double life)
{
    const int mode = kind == kSwirl ? 1 : 0;
    std::string modeKeys = mode == 0 ? "<key>gravityy</key><real>50</real><key>speed</key><real>70</real>"
                                       "<key>speedVariance</key><real>20</real>"
                                     : "<key>maxRadius</key><real>60</real><key>maxRadiusVariance</key><real>10</real>"
                                       "<key>minRadius</key><real>5</real><key>rotatePerSecond</key><real>180</real>";
    if (kind == kPushedFlame)
        modeKeys += "<key>radialAcceleration</key><real>-10</real><key>tangentialAcceleration</key><real>5</real>";
    return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(capacity) +
           "</integer><key>angle</key><real>90</real><key>angleVariance</key><real>10</real>"
           "<key>duration</key><real>-1</real><key>startColorRed</key><real>0.9</real>"
           "<key>startColorGreen</key><real>0.5</real><key>startColorAlpha</key><real>0.4</real>"
           "<key>startColorVarianceAlpha</key><real>0.1</real><key>finishColorRed</key><real>0.5</real>"
           "<key>startParticleSize</key><real>60</real><key>finishParticleSize</key><real>18</real>"
           "<key>positionVariancex</key><real>16</real><key>rotationEnd</key><real>90</real>"
           "<key>emitterType</key><integer>" +
           std::to_string(mode) + "</integer>" + modeKeys + "<key>particleLifespan</key><real>" + std::to_string(life) +
           "</real><key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key>"
           "<integer>1</integer><key>textureFileName</key><string>fire.png</string></dict></plist>";
}

std::shared_ptr<ASParticleSystem> makeEmitter(int capacity, int kind, double life)
{
    runFolder();
    return ASParticleSystem::particleWithDictionnary(
        NSDictionary::dictionaryWithContentsFromFile(flamePlist(capacity, kind, life)), "assets/particles/");
}

void measure(benchmark::State& state, ASParticleSystem& emitter)
{
    const long long before = allocations.load();
    for (auto _ : state) {
        emitter.update(ASParticleSystem::FRAME_STEP);
        emitter.draw();
        benchmark::DoNotOptimize(emitter.drawList().data());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["particles"] = emitter.particleCount();
    state.counters["allocs_per_step"] = static_cast<double>(allocations.load() - before) / steps;
    // Seconds per particle-step; shown with its unit prefix (n = nanoseconds).
    state.counters["per_particle"] =
        benchmark::Counter(steps * emitter.particleCount(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Hold(benchmark::State& state)
{
    const int capacity = static_cast<int>(state.range(0));
    const auto emitter = makeEmitter(capacity, static_cast<int>(state.range(1)), 1000);
    while (emitter->addParticle()) {
    }
    measure(state, *emitter);
}

void Flow(benchmark::State& state)
{
    const int capacity = static_cast<int>(state.range(0));
    const auto emitter = makeEmitter(capacity, static_cast<int>(state.range(1)), 2);
    for (int i = 0; i < 240; ++i) {  // well past one life: births and deaths balance
        emitter->update(ASParticleSystem::FRAME_STEP);
        emitter->draw();
    }
    measure(state, *emitter);
}

void FlameOn(benchmark::State& state, bool coldTexture)
{
    const std::string folder = runFolder();
    pf::sys::Files::write(folder + "/red.plist", flamePlist(110, kFlame, 1.3));
    AssetManager::add(folder + "/red.plist", "media/particles/plist/red.plist");
    Flame flame;
    for (auto _ : state) {
        if (coldTexture)
            ParticleTextures::resetState();
        flame.off();
        flame.on("red.plist");
    }
    flame.off();
}

void FlameOn_CachedTexture(benchmark::State& state)
{
    FlameOn(state, false);
}

void FlameOn_DecodedTexture(benchmark::State& state)
{
    FlameOn(state, true);
}

// The floor: each particle a plain record of what a Gravity-mode step reads and writes.
class PlainParticles
{
public:
    explicit PlainParticles(const ASParticleSystem& emitter)
        : gravityX_(emitter.mode.A.gravity.x), gravityY_(emitter.mode.A.gravity.y), width_(kTextureWidth)
    {
        for (const ASParticle& p : emitter.particles())
            particles_.push_back({p.pos.x, p.pos.y, p.mode.A.dir.x, p.mode.A.dir.y, p.mode.A.radialAccel,
                                  p.mode.A.tangentialAccel, p.color.r, p.color.g, p.color.b, p.color.a, p.deltaColor.r,
                                  p.deltaColor.g, p.deltaColor.b, p.deltaColor.a, p.size, p.deltaSize, p.rotation,
                                  p.deltaRotation, p.timeToLive});
        records_.resize(particles_.size() * 9);
    }

    void step(double dt)
    {
        double* record = records_.data();
        for (Plain& p : particles_) {
            p.life -= dt;
            double nx = 0;
            double ny = 0;
            if ((p.radial != 0 || p.tangential != 0) && (p.x > 0 || p.y > 0)) {
                const double k = 1 / std::sqrt(p.x * p.x + p.y * p.y);
                nx = p.x * k;
                ny = p.y * k;
            }
            p.dx += (nx * p.radial - ny * p.tangential + gravityX_) * dt;
            p.dy += (ny * p.radial + nx * p.tangential + gravityY_) * dt;
            p.x += p.dx * dt;
            p.y += p.dy * dt;
            p.r += p.dr * dt;
            p.g += p.dg * dt;
            p.b += p.db * dt;
            p.a += p.da * dt;
            p.size = std::max(0.0, p.size + p.dsize * dt);
            p.rotation += p.drotation * dt;
            const double values[9] = {p.x, p.y, 0, p.size / width_, p.rotation, p.r, p.g, p.b, p.a};
            std::copy(values, values + 9, record);
            record += 9;
        }
        benchmark::DoNotOptimize(records_.data());
    }

private:
    struct Plain
    {
        double x, y, dx, dy, radial, tangential;
        double r, g, b, a, dr, dg, db, da;
        double size, dsize, rotation, drotation, life;
    };
    double gravityX_;
    double gravityY_;
    double width_;
    std::vector<Plain> particles_;
    std::vector<double> records_;
};

// Steps per round of the interleaved ratio.
constexpr int kStepsPerRound = 20;

void printFloorRatios(int rounds)
{
    for (const int kind : {kFlame, kPushedFlame}) {
        for (const int capacity : {1000, 10000}) {
            const auto emitter = makeEmitter(capacity, kind, 1000);
            while (emitter->addParticle()) {
            }
            PlainParticles plain(*emitter);
            const bench::RatioReport report = bench::interleave(
                rounds,
                [&] {
                    for (int step = 0; step < kStepsPerRound; ++step) {
                        emitter->update(ASParticleSystem::FRAME_STEP);
                        emitter->draw();
                    }
                },
                [&] {
                    for (int step = 0; step < kStepsPerRound; ++step)
                        plain.step(ASParticleSystem::FRAME_STEP);
                });
            bench::print(std::cout,
                         std::string(kind == kFlame ? "flame" : "pushed flame") + " " + std::to_string(capacity) +
                             " particles: emitter/plain loop",
                         report);
        }
    }
}

}  // namespace

// Arguments: capacity, kind (0 flame, 1 pushed flame: Gravity mode; 2 swirl: Radius mode).
BENCHMARK(Hold)->ArgsProduct({{100, 1000, 10000}, {kFlame, kPushedFlame, kSwirl}});
BENCHMARK(Flow)->ArgsProduct({{100, 1000, 10000}, {kFlame, kPushedFlame, kSwirl}});
BENCHMARK(FlameOn_CachedTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlameOn_DecodedTexture)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printFloorRatios(argc > 1 ? std::atoi(argv[1]) : 200);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
