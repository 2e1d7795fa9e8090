// The general reader and writer of serialized text (the save file, and a pack in any layout
// but the pack writer's, which readByteRecords reads: see bench_packs) beside inflating the
// same text, a 4 MiB byte-array record, as MB/s of text. Reading should not be far slower
// than inflating.
//   build/ci/bench/bench_serializer [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Unserializer.h"
#include "platform/sys/Value.h"
#include "platform/sys/Zlib.h"

namespace {

constexpr std::size_t ASSET_BYTES = 4u << 20;
constexpr int PACK_LEVEL = 4;

const std::string& packText()
{
    static const std::string text = [] {
        std::vector<std::uint8_t> bytes(ASSET_BYTES);
        std::mt19937 random(2024);
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        pf::sys::ValueMap pack;
        pack.set("media/gfx/sprites/atlas_hd.png",
                 pf::sys::Value(std::make_shared<pf::sys::ByteArray>(pf::sys::ByteArray::of(std::move(bytes)))));
        return pf::sys::Serializer::run(pf::sys::Value(std::move(pack)));
    }();
    return text;
}

void BM_UnserializePack(benchmark::State& state)
{
    const std::string& text = packText();
    for (auto _ : state) {
        pf::sys::Value pack = pf::sys::Unserializer::run(text);
        benchmark::DoNotOptimize(pack);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_UnserializePack)->Unit(benchmark::kMillisecond);

void BM_InflatePack(benchmark::State& state)
{
    const std::string& text = packText();
    const std::string compressed = pf::sys::deflate(text, PACK_LEVEL);
    for (auto _ : state) {
        std::string inflated = pf::sys::inflate(compressed);
        benchmark::DoNotOptimize(inflated);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_InflatePack)->Unit(benchmark::kMillisecond);

void BM_SerializePack(benchmark::State& state)
{
    const pf::sys::Value pack = pf::sys::Unserializer::run(packText());
    std::size_t written = 0;
    for (auto _ : state) {
        std::string text = pf::sys::Serializer::run(pack);
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}
BENCHMARK(BM_SerializePack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
