// Loading the shipped packs of the run folder, beside the floor of reading and inflating the
// same files: fread into a buffer of the file's size, then libdeflate (the game's inflater)
// into a buffer of the exact inflated size, known beforehand, with one decompressor kept for
// the whole run. Whatever the game spends above it is parsing and building the entries. The
// two run interleaved and the median ratio with its quartiles is printed for all packs
// together and for each, then the Google Benchmark cases give each side's absolute time.
// Usage: bench_packs [rounds] [benchmark flags]
#include "Interleaved.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetManager.h"

namespace {

struct Pack
{
    std::string path;
    std::string name;  // asset path, as the game names it
    std::size_t inflatedSize = 0;
};

struct CloseFile
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::vector<char> readWithFread(const std::string& path)
{
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        std::abort();
    std::fseek(file.get(), 0, SEEK_END);
    std::vector<char> bytes(static_cast<std::size_t>(std::ftell(file.get())));
    std::fseek(file.get(), 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        std::abort();
    return bytes;
}

libdeflate_decompressor* decompressor()
{
    static libdeflate_decompressor* const kept = libdeflate_alloc_decompressor();
    if (kept == nullptr)
        std::abort();
    return kept;
}

// The floor's whole load of one pack: read, then inflate into the exact room.
std::size_t floorLoad(const Pack& pack)
{
    const std::vector<char> bytes = readWithFread(pack.path);
    const auto out = std::make_unique_for_overwrite<char[]>(pack.inflatedSize);
    std::size_t size = 0;
    if (libdeflate_zlib_decompress(decompressor(), bytes.data(), bytes.size(), out.get(), pack.inflatedSize, &size) !=
        LIBDEFLATE_SUCCESS)
        std::abort();
    benchmark::DoNotOptimize(out.get());
    return size;
}

std::size_t gameLoad(const Pack& pack)
{
    const AssetManager::Paths entries = AssetManager::readPack(pack.path, pack.name);
    benchmark::DoNotOptimize(entries);
    return entries.size();
}

// The run folder's packs, largest last as the folder lists them sorted by name.
const std::vector<Pack>& packs()
{
    static const std::vector<Pack> found = [] {
        std::vector<Pack> list;
        for (const auto& entry : std::filesystem::directory_iterator(OM_RUN_ASSETS)) {
            if (entry.path().extension() != ".sfk")
                continue;
            list.push_back({entry.path().string(), "assets/" + entry.path().filename().string(), 0});
        }
        std::sort(list.begin(), list.end(), [](const Pack& a, const Pack& b) { return a.name < b.name; });
        for (Pack& pack : list) {
            const std::vector<char> bytes = readWithFread(pack.path);
            constexpr std::size_t room = std::size_t{256} << 20;
            const auto out = std::make_unique_for_overwrite<char[]>(room);
            if (libdeflate_zlib_decompress(decompressor(), bytes.data(), bytes.size(), out.get(), room,
                                           &pack.inflatedSize) != LIBDEFLATE_SUCCESS)
                std::abort();
        }
        if (list.empty()) {
            std::cerr << "No packs in " << OM_RUN_ASSETS << ": build the run_folder target first\n";
            std::exit(1);
        }
        return list;
    }();
    return found;
}

template <class Load> void loadAll(Load load)
{
    for (const Pack& pack : packs())
        load(pack);
}

void BM_GameLoadsPacks(benchmark::State& state)
{
    for (auto _ : state)
        loadAll(gameLoad);
}
BENCHMARK(BM_GameLoadsPacks)->Unit(benchmark::kMillisecond);

void BM_FloorLoadsPacks(benchmark::State& state)
{
    for (auto _ : state)
        loadAll(floorLoad);
}
BENCHMARK(BM_FloorLoadsPacks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    packs();  // found and measured before any timing
    bench::print(std::cout, "game/floor all packs",
                 bench::interleave(
                     rounds, [] { loadAll(gameLoad); }, [] { loadAll(floorLoad); }));
    for (const Pack& pack : packs()) {
        const auto report = bench::interleave(
            rounds, [&] { gameLoad(pack); }, [&] { floorLoad(pack); });
        bench::print(std::cout, "game/floor " + pack.name + " (" + std::to_string(pack.inflatedSize >> 10) + " KiB)",
                     report);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
