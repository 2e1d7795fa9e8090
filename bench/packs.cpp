// Loading the shipped packs of the run folder, beside plain zlib reading and inflating the same
// files: fread into a buffer of the file's size, then uncompress into a buffer of the exact
// inflated size, known beforehand (the best plain zlib can do). The two run interleaved and the
// median ratio with its quartiles is printed for all packs together and for each, then the
// Google Benchmark cases give each side's absolute time.
// Usage: bench_packs [rounds] [benchmark flags]
#include "Interleaved.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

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

// Plain zlib's whole load of one pack: read, then inflate into the exact room.
std::size_t zlibLoad(const Pack& pack)
{
    const std::vector<char> bytes = readWithFread(pack.path);
    const auto out = std::make_unique_for_overwrite<Bytef[]>(pack.inflatedSize);
    uLongf size = pack.inflatedSize;
    if (::uncompress(out.get(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK)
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
            uLongf size = 64u << 20;
            std::vector<Bytef> out(size);
            if (::uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK)
                std::abort();
            pack.inflatedSize = size;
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

void BM_ZlibLoadsPacks(benchmark::State& state)
{
    for (auto _ : state)
        loadAll(zlibLoad);
}
BENCHMARK(BM_ZlibLoadsPacks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    packs();  // found and measured before any timing
    bench::print(std::cout, "game/zlib all packs",
                 bench::interleave(
                     rounds, [] { loadAll(gameLoad); }, [] { loadAll(zlibLoad); }));
    for (const Pack& pack : packs()) {
        const auto report = bench::interleave(
            rounds, [&] { gameLoad(pack); }, [&] { zlibLoad(pack); });
        bench::print(std::cout, "game/zlib " + pack.name + " (" + std::to_string(pack.inflatedSize >> 10) + " KiB)",
                     report);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
