// Loading an asset pack of a few MB, beside a raw inflate of the same file's bytes.
// Both rates count the pack file's (compressed) bytes; "assets" counts the asset bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/AssetManager.h"
#include "platform/sys/Files.h"
#include "platform/sys/Zlib.h"

namespace {

// Pictures make up most of the packs: bytes that barely compress, plus some text.
struct BenchPack {
    std::string folder;
    std::string path;
    std::string bytes;
    double assetBytes = 0;

    BenchPack()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        std::mt19937 random(7);
        for (int file = 0; file < 6; ++file) {
            std::string content(512 * 1024, '\0');
            for (char& byte : content)
                byte = static_cast<char>(random() & 0xFF);
            const std::string name = folder + "/media/gfx/sheet" + std::to_string(file) + ".png";
            std::filesystem::create_directories(folder + "/media/gfx");
            pf::sys::Files::write(name, std::string_view(content));
            AssetManager::add(name, "media/gfx/sheet" + std::to_string(file) + ".png");
            assetBytes += static_cast<double>(content.size());
        }
        std::string catalogue;
        while (catalogue.size() < 256 * 1024)
            catalogue += "<level key=\"12\" time=\"40\">SS NN red TT1 blue NN red TT1 blue</level>\n";
        pf::sys::Files::write(folder + "/chapters.chap", std::string_view(catalogue));
        AssetManager::add(folder + "/chapters.chap", "media/levels/chapters.chap");
        assetBytes += static_cast<double>(catalogue.size());
        path = folder + "/bench.sfk";
        AssetManager::write(path);
        AssetManager::resetState();
        bytes = pf::sys::Files::readText(path);
    }
    ~BenchPack()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const BenchPack& pack()
{
    static const BenchPack made;
    return made;
}

void BM_LoadPack(benchmark::State& state)
{
    const BenchPack& source = pack();
    for (auto _ : state) {
        AssetManager::Paths entries = AssetManager::readPack(source.path, "assets/bench.sfk");
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes.size()));
    state.counters["assets"] = benchmark::Counter(source.assetBytes * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate, benchmark::Counter::kIs1024);
    state.SetLabel(std::to_string(source.bytes.size() / 1024) + " KiB pack, " +
                   std::to_string(static_cast<long>(source.assetBytes) / 1024) + " KiB of assets");
}
BENCHMARK(BM_LoadPack)->Unit(benchmark::kMillisecond);

void BM_RawInflate(benchmark::State& state)
{
    const BenchPack& source = pack();
    for (auto _ : state) {
        std::string text = pf::sys::inflate(source.bytes);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes.size()));
}
BENCHMARK(BM_RawInflate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
