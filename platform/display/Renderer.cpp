#include "platform/display/Renderer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Tilesheet.h"
#include "platform/display/TilesheetData.h"
#include "platform/sys/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf::display {

namespace {

// Far beyond any window; keeps the rasteriser away from values it cannot convert.
constexpr double kCoordinateLimit = 1.0e7;

// Rounded to the nearest level; NaN reads 0. Added and truncated rather than std::lround,
// a library call, four times for every quad drawn.
Uint8 channel(double unit)
{
    const double level = unit > 0.0 ? (unit < 1.0 ? unit * 255.0 : 255.0) : 0.0;
    return static_cast<Uint8>(level + 0.5);
}

// The same for a value already in 0..1.
Uint8 inRangeChannel(double unit)
{
    return static_cast<Uint8>(unit * 255.0 + 0.5);
}

// Only moved, by whole pixels: a picture drawn under it at its own size puts each texel on
// one pixel, where smoothing would read that texel alone, at the cost of four.
bool onWholePixels(const Matrix& world)
{
    return world.a == 1.0 && world.b == 0.0 && world.c == 0.0 && world.d == 1.0 && std::floor(world.tx) == world.tx &&
           std::floor(world.ty) == world.ty;
}

struct CachedTexture
{
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::weak_ptr<const void> life;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
};

}  // namespace

struct Renderer::State
{
    SDL_Renderer* target = nullptr;
    std::unordered_map<std::uint64_t, CachedTexture> textures;
    std::uint64_t destroyedSeen = 0;

    // The batch is the first `quads` quads of these: four vertices and six indices each. They
    // keep their size from frame to frame, so a quad is written in place, and quad n's indices
    // never change, so they are written once, when the room for it is made.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::size_t quads = 0;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    bool batchSmooth = false;
    int batches = 0;
    int smoothBatches = 0;

    void flush()
    {
        if (quads == 0)
            return;
        if (batchTexture != nullptr)
            SDL_SetTextureBlendMode(batchTexture, batchBlend);
        else
            SDL_SetRenderDrawBlendMode(target, batchBlend);
        SDL_RenderGeometry(target, batchTexture, vertices.data(), static_cast<int>(quads * 4), indices.data(),
                           static_cast<int>(quads * 6));
        quads = 0;
        ++batches;
        if (batchSmooth)
            ++smoothBatches;
    }

    void use(SDL_Texture* texture, SDL_BlendMode blend, CachedTexture* entry, bool smooth)
    {
        const SDL_ScaleMode mode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        const bool modeChange = entry != nullptr && entry->scale != mode;
        if (texture != batchTexture || blend != batchBlend || modeChange)
            flush();
        if (modeChange) {
            // Queued draws of this texture must keep the filtering they were made with.
            SDL_RenderFlush(target);
            SDL_SetTextureScaleMode(texture, mode);
            entry->scale = mode;
        }
        batchTexture = texture;
        batchBlend = blend;
        batchSmooth = entry != nullptr && smooth;
    }

    // Makes room for `more` quads after those batched, so that quad() need not check.
    void reserve(std::size_t more)
    {
        if ((quads + more) * 4 > vertices.size())
            grow(quads + more);
    }

    // Skipped when a corner is out of range; room for it must be reserved.
    void quad(const double* xs, const double* ys, float u0, float v0, float u1, float v1, SDL_Color color)
    {
        for (int i = 0; i < 4; ++i)
            if (!(std::fabs(xs[i]) < kCoordinateLimit) || !(std::fabs(ys[i]) < kCoordinateLimit))
                return;
        SDL_Vertex* const v = &vertices[quads * 4];
        v[0] = {{static_cast<float>(xs[0]), static_cast<float>(ys[0])}, color, {u0, v0}};
        v[1] = {{static_cast<float>(xs[1]), static_cast<float>(ys[1])}, color, {u1, v0}};
        v[2] = {{static_cast<float>(xs[2]), static_cast<float>(ys[2])}, color, {u1, v1}};
        v[3] = {{static_cast<float>(xs[3]), static_cast<float>(ys[3])}, color, {u0, v1}};
        ++quads;
    }

    // Room for at least `needed` quads, and at least twice as many as are batched, their
    // indices written.
    void grow(std::size_t needed)
    {
        const std::size_t room = std::max({std::size_t{64}, quads * 2, needed});
        vertices.resize(room * 4);
        indices.resize(room * 6);
        for (std::size_t n = quads; n < room; ++n) {
            const int first = static_cast<int>(n * 4);
            int* const index = &indices[n * 6];
            index[0] = first;
            index[1] = first + 1;
            index[2] = first + 2;
            index[3] = first;
            index[4] = first + 2;
            index[5] = first + 3;
        }
    }

    CachedTexture* texture(const BitmapData& bitmap)
    {
        auto found = textures.find(bitmap.id());
        if (found == textures.end()) {
            SDL_Texture* made = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                  bitmap.width(), bitmap.height());
            if (made == nullptr) {
                pf::sys::trace("Renderer", __LINE__, std::string("cannot make a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
            const SDL_Surface* pixels = bitmap.surface();
            SDL_UpdateTexture(made, nullptr, pixels->pixels, pixels->pitch);
            found = textures.emplace(bitmap.id(), CachedTexture{made, bitmap.version(), bitmap.lifeToken()}).first;
        } else if (found->second.version != bitmap.version()) {
            flush();
            const SDL_Surface* pixels = bitmap.surface();
            SDL_UpdateTexture(found->second.texture, nullptr, pixels->pixels, pixels->pitch);
            found->second.version = bitmap.version();
        }
        return &found->second;
    }

    // Textures of pictures destroyed since the last frame.
    void dropDeadTextures()
    {
        if (destroyedSeen == BitmapData::destroyedCount())
            return;
        destroyedSeen = BitmapData::destroyedCount();
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.life.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void begin()
    {
        batches = 0;
        smoothBatches = 0;
        batchTexture = nullptr;
        batchBlend = SDL_BLENDMODE_BLEND;
        dropDeadTextures();
    }
};

Renderer::Renderer(SDL_Renderer* target) : state_(std::make_unique<State>())
{
    state_->target = target;
    state_->destroyedSeen = BitmapData::destroyedCount();
}

Renderer::~Renderer()
{
    for (auto& [id, entry] : state_->textures)
        SDL_DestroyTexture(entry.texture);
}

int Renderer::batchCount() const
{
    return state_->batches;
}

int Renderer::smoothBatchCount() const
{
    return state_->smoothBatches;
}

void Renderer::drawFrame(const DisplayObject& root, std::uint32_t background)
{
    state_->begin();
    SDL_SetRenderDrawBlendMode(state_->target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(state_->target, static_cast<Uint8>(background >> 16), static_cast<Uint8>(background >> 8),
                           static_cast<Uint8>(background), 255);
    SDL_RenderClear(state_->target);
    visit(root, Matrix{}, 1.0);
    state_->flush();
}

void Renderer::drawContentTree(const DisplayObject& root)
{
    state_->begin();
    root.drawContent(*this, Matrix{}, 1.0);
    drawChildren(root, Matrix{}, 1.0);
    state_->flush();
    SDL_RenderFlush(state_->target);
}

void Renderer::visit(const DisplayObject& object, const Matrix& parentWorld, double parentAlpha)
{
    if (!object.visible())
        return;
    const double alpha = parentAlpha * std::clamp(object.alpha(), 0.0, 1.0);
    if (!(alpha > 0.0))
        return;
    const Matrix world = parentWorld * object.localTransform();
    object.drawContent(*this, world, alpha);
    drawChildren(object, world, alpha);
}

void Renderer::drawChildren(const DisplayObject& object, const Matrix& world, double alpha)
{
    for (const auto& child : object.childList())
        visit(*child, world, alpha);
}

void Renderer::drawBitmap(const BitmapData& bitmap, const Matrix& world, double alpha, bool smooth)
{
    const Uint8 opacity = channel(alpha);
    if (opacity == 0)
        return;
    CachedTexture* entry = state_->texture(bitmap);
    if (entry == nullptr)
        return;
    state_->use(entry->texture, SDL_BLENDMODE_BLEND, entry, smooth && !onWholePixels(world));
    state_->reserve(1);
    const double w = bitmap.width();
    const double h = bitmap.height();
    const double xs[4] = {world.mapX(0, 0), world.mapX(w, 0), world.mapX(w, h), world.mapX(0, h)};
    const double ys[4] = {world.mapY(0, 0), world.mapY(w, 0), world.mapY(w, h), world.mapY(0, h)};
    state_->quad(xs, ys, 0.0f, 0.0f, 1.0f, 1.0f, SDL_Color{255, 255, 255, opacity});
}

void Renderer::drawGraphics(const Graphics& graphics, const Matrix& world, double alpha)
{
    // A quad at alpha 0 shows nothing, blended or added; a tile's own alpha is at most 1.
    const bool tilesShow = channel(alpha) != 0;
    for (const Graphics::Command& command : graphics.commands_) {
        if (command.kind == Graphics::Kind::Rect) {
            const Uint8 opacity = channel(command.alpha * alpha);
            if (opacity == 0)
                continue;
            const Rectangle& r = command.rect;
            state_->use(nullptr, SDL_BLENDMODE_BLEND, nullptr, false);
            state_->reserve(1);
            const double l = r.x;
            const double t = r.y;
            const double rt = r.x + r.width;
            const double b = r.y + r.height;
            const double xs[4] = {world.mapX(l, t), world.mapX(rt, t), world.mapX(rt, b), world.mapX(l, b)};
            const double ys[4] = {world.mapY(l, t), world.mapY(rt, t), world.mapY(rt, b), world.mapY(l, b)};
            const SDL_Color color{static_cast<Uint8>(command.color >> 16), static_cast<Uint8>(command.color >> 8),
                                  static_cast<Uint8>(command.color), opacity};
            state_->quad(xs, ys, 0.0f, 0.0f, 0.0f, 0.0f, color);
            continue;
        }
        const TilesheetData& sheet = *command.sheet;
        if (!sheet.image || !tilesShow)
            continue;
        CachedTexture* entry = state_->texture(*sheet.image);
        if (entry == nullptr)
            continue;
        const bool add = (command.flags & Tilesheet::TILE_BLEND_ADD) != 0;
        const std::span<const double> records = graphics.recordsOf(command);
        // One filter for the whole run: nearest only when every tile of it is at its own size.
        const bool smooth = command.smooth && !tilesOnWholePixels(sheet, records, command.flags, world);
        state_->use(entry->texture, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, entry, smooth);
        const std::size_t stride = tileStride(command.flags);
        state_->reserve(records.size() / stride);
        TileQuad tile;
        for (std::size_t i = 0; i < records.size(); i += stride) {
            if (!decodeTile(sheet, &records[i], command.flags, world, tile))
                continue;
            const Uint8 opacity = channel(tile.alpha * alpha);
            if (opacity == 0)
                continue;
            const SDL_Color color{inRangeChannel(tile.red), inRangeChannel(tile.green), inRangeChannel(tile.blue),
                                  opacity};
            state_->quad(tile.x, tile.y, static_cast<float>(tile.u0), static_cast<float>(tile.v0),
                         static_cast<float>(tile.u1), static_cast<float>(tile.v1), color);
        }
    }
}

}  // namespace pf::display
