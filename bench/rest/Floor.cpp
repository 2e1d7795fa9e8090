/*
 * Filters and regroups a recorded frame: of() walks each call's triangles, drops those seen()
 * finds invisible, switches a triangle to nearest sampling when oneToOne() finds its texels land
 * one to one on pixels, and appends the rest to output calls that hold plain vertices, three per
 * triangle. A run of kept triangles with the same texture, blend and scale shares one output call.
 * count_ only grows across calls to of(). visibleTexels_ caches, per texture pointer, a
 * summed-area table of non-clear texels, built on first use from pixelsOf_.
 */
#include "bench/rest/Floor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rest {

namespace {

// A texel-to-pixel map is taken as exact within these: float vertices far inside the screen.
constexpr double kScaleTolerance = 1e-4;
// Example: an offset of 3.0004 counts as whole, 3.002 does not.
constexpr double kOffsetTolerance = 1e-3;

// Only under these modes do seen() and samplesOnlyClearTexels() treat alpha 0 as drawing nothing;
// other modes are never culled for alpha.
bool blendsAway(SDL_BlendMode blend)
{
    return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD || blend == SDL_BLENDMODE_MUL;
}

bool whole(double value)
{
    return std::fabs(value - std::round(value)) < kOffsetTolerance;
}

}  // namespace

Floor::Floor(int width, int height, PixelsOf pixelsOf) : width_(width), height_(height), pixelsOf_(std::move(pixelsOf))
{}

Frame Floor::of(const Frame& game)
{
    Frame floor;
    floor.background = game.background;
    for (const Call& call : game.calls) {
        // Indices, when present, define the triangles; a trailing one or two leftovers are ignored
        // (7 indices give triangles at 0 and 3, and index 6 is dropped).
        const std::size_t count = call.indices.empty() ? call.vertices.size() : call.indices.size();
        for (std::size_t first = 0; first + 3 <= count; first += 3) {
            const SDL_Vertex* corner[3];
            bool inRange = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t at =
                    call.indices.empty() ? first + k : static_cast<std::size_t>(call.indices[first + k]);
                // A negative index becomes a huge size_t and fails here; once false, the flag
                // stays false, so the whole triangle is skipped and is not counted in triangles.
                inRange = inRange && at < call.vertices.size();
                corner[k] = inRange ? &call.vertices[at] : nullptr;
            }
            if (!inRange)
                continue;
            ++count_.triangles;
            if (!seen(call, corner))
                continue;
            ++count_.drawn;
            SDL_ScaleMode scale = call.scale;
            if (call.texture != nullptr && oneToOne(call.texture, corner)) {
                ++count_.oneToOne;
                if (scale != SDL_ScaleModeNearest)
                    ++count_.madeNearest;
                scale = SDL_ScaleModeNearest;
            }
            // Merging looks only at the last output call, so two game calls split only by culled
            // triangles can end up in one.
            if (floor.calls.empty() || floor.calls.back().texture != call.texture ||
                floor.calls.back().blend != call.blend || floor.calls.back().scale != scale)
                floor.calls.push_back(Call{call.texture, call.blend, scale, {}, {}});
            for (const SDL_Vertex* vertex : corner)
                floor.calls.back().vertices.push_back(*vertex);
        }
    }
    return floor;
}

// Tests run in a fixed order and a rejected triangle is counted once, under the first test it
// fails.
bool Floor::seen(const Call& call, const SDL_Vertex* const (&corner)[3])
{
    const SDL_Vertex& a = *corner[0];
    const SDL_Vertex& b = *corner[1];
    const SDL_Vertex& c = *corner[2];
    const bool transparent = a.color.a == 0 && b.color.a == 0 && c.color.a == 0;
    const auto black = [](const SDL_Color& k) { return k.r == 0 && k.g == 0 && k.b == 0; };
    if ((blendsAway(call.blend) && transparent) ||
        (call.blend == SDL_BLENDMODE_ADD && black(a.color) && black(b.color) && black(c.color))) {
        ++count_.addsNothing;
        return false;
    }
    const float left = std::min({a.position.x, b.position.x, c.position.x});
    const float right = std::max({a.position.x, b.position.x, c.position.x});
    const float top = std::min({a.position.y, b.position.y, c.position.y});
    const float bottom = std::max({a.position.y, b.position.y, c.position.y});
    // Bounding-box test: a box touching an edge exactly, such as right == 0, counts as off-screen,
    // while a triangle whose box overlaps the screen but whose own area does not is kept.
    if (right <= 0.0f || bottom <= 0.0f || left >= static_cast<float>(width_) || top >= static_cast<float>(height_)) {
        ++count_.offScreen;
        return false;
    }
    // Twice the signed area, so either winding is kept and only an exact zero is culled.
    const double area =
        (static_cast<double>(b.position.x) - a.position.x) * (static_cast<double>(c.position.y) - a.position.y) -
        (static_cast<double>(c.position.x) - a.position.x) * (static_cast<double>(b.position.y) - a.position.y);
    if (area == 0.0) {
        ++count_.noArea;
        return false;
    }
    // Runs last because it may build a texture's table the first time.
    if (call.texture != nullptr && blendsAway(call.blend) && samplesOnlyClearTexels(call.texture, corner)) {
        ++count_.clearTexels;
        return false;
    }
    return true;
}

bool Floor::samplesOnlyClearTexels(SDL_Texture* texture, const SDL_Vertex* const (&corner)[3])
{
    const VisibleTexels* known = visibleTexelsOf(texture);
    // Without known pixels the triangle is kept.
    if (known == nullptr)
        return false;
    // Starting low at 1 and high at 0 means coordinates within [0, 1] give exactly their span.
    double uLow = 1.0;
    double uHigh = 0.0;
    double vLow = 1.0;
    double vHigh = 0.0;
    for (const SDL_Vertex* vertex : corner) {
        uLow = std::min(uLow, static_cast<double>(vertex->tex_coord.x));
        uHigh = std::max(uHigh, static_cast<double>(vertex->tex_coord.x));
        vLow = std::min(vLow, static_cast<double>(vertex->tex_coord.y));
        vHigh = std::max(vHigh, static_cast<double>(vertex->tex_coord.y));
    }
    // One texel more on every side: whatever either filter may read.
    const auto texel = [](double at, int size) { return std::clamp(static_cast<int>(std::floor(at)), 0, size - 1); };
    // Example: width 64 with uLow 0.25 gives floor(15) = 15, and uHigh 0.5 gives 33 + 1 = 34;
    // texels 15 to 33 are summed, clamped to the texture.
    const int x0 = texel(uLow * known->width - 1.0, known->width);
    const int x1 = texel(uHigh * known->width + 1.0, known->width) + 1;
    const int y0 = texel(vLow * known->height - 1.0, known->height);
    const int y1 = texel(vHigh * known->height + 1.0, known->height) + 1;
    const auto sum = [known](int x, int y) {
        return known->sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(known->width + 1) +
                           static_cast<std::size_t>(x)];
    };
    // Inclusion-exclusion over sums[Y][X], the count of visible texels with y < Y and x < X; zero
    // means none is visible in the rectangle.
    return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0) == 0;
}

// Whether the triangle's texels land on pixels one to one, unrotated, on whole pixels.
bool Floor::oneToOne(SDL_Texture* texture, const SDL_Vertex* const (&corner)[3]) const
{
    int w = 0;
    int h = 0;
    // When the size can't be queried, the triangle keeps its scale mode.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
        return false;
    double s[3];
    double t[3];
    double x[3];
    double y[3];
    for (int k = 0; k < 3; ++k) {
        s[k] = static_cast<double>(corner[k]->tex_coord.x) * w;
        t[k] = static_cast<double>(corner[k]->tex_coord.y) * h;
        x[k] = corner[k]->position.x;
        y[k] = corner[k]->position.y;
    }
    // The map from texels to pixels: [x y] = A [s t] + offset, from two edges.
    const double ds1 = s[1] - s[0];
    const double dt1 = t[1] - t[0];
    const double ds2 = s[2] - s[0];
    const double dt2 = t[2] - t[0];
    // Collinear texture coordinates leave the map unsolvable, so the triangle is treated as not
    // one to one.
    const double det = ds1 * dt2 - ds2 * dt1;
    if (std::fabs(det) < 1e-9)
        return false;
    const double dx1 = x[1] - x[0];
    const double dy1 = y[1] - y[0];
    const double dx2 = x[2] - x[0];
    const double dy2 = y[2] - y[0];
    // Cramer's rule on [dx1 dx2; dy1 dy2] = A [ds1 ds2; dt1 dt2].
    const double axs = (dx1 * dt2 - dx2 * dt1) / det;
    const double axt = (dx2 * ds1 - dx1 * ds2) / det;
    const double ays = (dy1 * dt2 - dy2 * dt1) / det;
    const double ayt = (dy2 * ds1 - dy1 * ds2) / det;
    const bool identity = std::fabs(axs - 1.0) < kScaleTolerance && std::fabs(axt) < kScaleTolerance &&
                          std::fabs(ays) < kScaleTolerance && std::fabs(ayt - 1.0) < kScaleTolerance;
    // With A near the identity, one vertex fixes the offset. Example: x = 100 at s = 36 gives 64,
    // which is whole; x = 100.5 does not.
    return identity && whole(x[0] - s[0]) && whole(y[0] - t[0]);
}

// Each texture's table is built once and not rebuilt on later lookups; a missing or empty picture
// is not cached, so it is asked for again each time.
const Floor::VisibleTexels* Floor::visibleTexelsOf(SDL_Texture* texture)
{
    const auto found = visibleTexels_.find(texture);
    if (found != visibleTexels_.end())
        return &found->second;
    const Pixels* pixels = pixelsOf_(texture);
    if (pixels == nullptr || pixels->width <= 0 || pixels->height <= 0)
        return nullptr;
    // References into an unordered_map stay valid as it grows, so returned pointers last as long
    // as the Floor.
    VisibleTexels& made = visibleTexels_[texture];
    made.width = pixels->width;
    made.height = pixels->height;
    const auto stride = static_cast<std::size_t>(made.width + 1);
    // Row 0 and column 0 stay zero, so the sums need no bounds checks at x or y 0.
    made.sums.assign(stride * static_cast<std::size_t>(made.height + 1), 0);
    for (int y = 0; y < made.height; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < made.width; ++x) {
            // The top byte of ARGB8888 is alpha.
            row += (pixels->data[static_cast<std::size_t>(y) * static_cast<std::size_t>(made.width) +
                                 static_cast<std::size_t>(x)] >>
                    24) != 0
                       ? 1
                       : 0;
            // Each entry is the entry above it plus this row's running count up to x.
            made.sums[(static_cast<std::size_t>(y) + 1) * stride + static_cast<std::size_t>(x) + 1] =
                made.sums[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) + 1] + row;
        }
    }
    return &made;
}

}  // namespace rest
