/*
 * Seeded random streams and 2-D value noise. Rng advances a 64-bit state and mixes it into each
 * output. ValueNoise hashes integer lattice points into 0..1, blends the four around a point
 * smoothly, and sums octaves for fractal noise.
 */
#include "tools/picgen/Noise.h"

#include <cmath>

namespace picgen {

std::uint64_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // Each call adds a fixed step to the state and mixes the sum, so each output depends only on
    // the seed and how many calls came before.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ValueNoise::lattice(int x, int y) const
{
    std::uint32_t h = seed_ * 0x27d4eb2dU;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bU;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35U;
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    // Dividing by the largest 32-bit value maps the hash onto 0..1, both ends included.
    return static_cast<double>(h) / 4294967295.0;
}

double ValueNoise::at(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    double tx = x - fx;
    double ty = y - fy;
    // Smoothstep (3t² − 2t³) flattens the blend at lattice points so the noise shows no creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fbm(double x, double y, int octaves) const
{
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += at(x, y) * weight;
        total += weight;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 5.3;
        weight *= 0.5;
    }
    // Dividing by the summed weights keeps the result in 0..1; with 3 octaves the total is 0.875.
    // The offsets added each octave move each layer off the lattice of the one before.
    return sum / total;
}

}  // namespace picgen
