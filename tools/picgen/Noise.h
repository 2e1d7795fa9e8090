#pragma once

#include <cstdint>

namespace picgen {

// Seeded random numbers, so every run draws the same pictures.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }

private:
    std::uint64_t state_;
};

// Smooth value noise in 0..1, one lattice point per unit.
class ValueNoise
{
public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    double at(double x, double y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; still 0..1.
    double fbm(double x, double y, int octaves) const;
    // A hashed value in 0..1 for one lattice point.
    double lattice(int x, int y) const;

private:
    std::uint32_t seed_;
};

}  // namespace picgen
