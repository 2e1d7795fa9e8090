/*
 * Keeps pixels in an SDL ARGB8888 surface with blending off, made blank or decoded from PNG bytes,
 * where the fast plain reader is tried before libpng. Pixel writes and draw raise version_, and
 * each picture takes a fresh id and a life token that expires in the destructor, which also raises
 * the process-wide destroyed count. Drawing goes through a software SDL renderer on the surface,
 * with premultiplication around it for transparent pictures.
 */
#include "platform/display/BitmapData.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/PlainPng.h"
#include "platform/display/Renderer.h"
#include "platform/sys/Failure.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <optional>
#include <string>

namespace pf::display {

namespace {

// The same limit holds for blank pictures and decoded files.
constexpr int kMaxSide = 16384;

// Ids start at 1, and each picture made takes the next one.
std::uint64_t nextId()
{
    static std::uint64_t last = 0;
    return ++last;
}

std::uint64_t& destroyed()
{
    static std::uint64_t count = 0;
    return count;
}

// Rows are found by pitch in bytes, which can be more than width × 4.
std::uint32_t* row(SDL_Surface* s, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// "image" and the file it came from, when the caller names one, for failure messages.
std::string namedImage(std::string_view source)
{
    return source.empty() ? "image" : "image " + std::string(source);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent), id_(nextId()), life_(std::make_shared<char>())
{
    // Checked before any SDL surface is made, so a bad size throws with nothing to free.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw pf::Failure("BitmapData: invalid size " + std::to_string(width) + " x " + std::to_string(height));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr)
        throw pf::Failure(std::string("BitmapData: ") + SDL_GetError());
    // With blending off, copying this surface elsewhere replaces pixels instead of mixing them.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    // An opaque picture forces alpha to 0xFF: 0x00336699 fills as 0xFF336699.
    SDL_FillRect(surface_, nullptr, transparent ? fillColor : (fillColor | 0xFF000000u));
}

BitmapData::BitmapData(SDL_Surface* adopted, std::unique_ptr<std::uint8_t[]> pixels)
    : pixels_(std::move(pixels)), surface_(adopted), width_(adopted->w), height_(adopted->h), id_(nextId()),
      life_(std::make_shared<char>())
{
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
}

BitmapData::~BitmapData()
{
    // The token expires first, so a renderer watching it never sees a live token on a picture
    // being torn down.
    life_.reset();
    ++destroyed();
    SDL_FreeSurface(surface_);
}

std::uint64_t BitmapData::destroyedCount()
{
    return destroyed();
}

std::shared_ptr<BitmapData> BitmapData::loadFromBytes(std::string_view bytes, std::string_view source)
{
    if (std::optional<PlainPng> plain = decodePlainPng(bytes, kMaxSide)) {
        // This surface borrows the plain reader's buffer, which moves into pixels_; the destructor
        // frees the surface in its body, before pixels_ is released.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(plain->pixels.get(), plain->width, plain->height, 32,
                                                                  plain->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr)
            throw pf::Failure(std::string("BitmapData: ") + SDL_GetError());
        return std::shared_ptr<BitmapData>(new BitmapData(surface, std::move(plain->pixels)));
    }
    // libpng alone: a general image loader would map decoders for formats we never ship
    // into every start-up.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        throw pf::Failure("BitmapData: cannot decode " + namedImage(source) + ": " + image.message);
    // ARGB8888 words are B, G, R, A in memory on the little-endian machines we build for.
    image.format = PNG_FORMAT_BGRA;
    // A 16-bit picture that does not say its gamma is sRGB like any other, not the linear
    // light libpng assumes for it otherwise (which would read it lighter).
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // begin_read has allocated libpng state, so every early exit from here must free it.
    if (image.width > static_cast<png_uint_32>(kMaxSide) || image.height > static_cast<png_uint_32>(kMaxSide)) {
        png_image_free(&image);
        throw pf::Failure("BitmapData: " + namedImage(source) + " too large");
    }
    SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (decoded == nullptr) {
        png_image_free(&image);
        throw pf::Failure(std::string("BitmapData: ") + SDL_GetError());
    }
    if (png_image_finish_read(&image, nullptr, decoded->pixels, decoded->pitch, nullptr) == 0) {
        SDL_FreeSurface(decoded);
        throw pf::Failure("BitmapData: cannot decode " + namedImage(source) + ": " + image.message);
    }
    return std::shared_ptr<BitmapData>(new BitmapData(decoded));
}

// Outside the picture reads as 0, the same as a fully transparent black pixel.
std::uint32_t BitmapData::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return row(surface_, y)[x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    row(surface_, y)[x] = transparent_ ? color : color | 0xFF000000u;
    // Renderers compare this with the version their texture was made at.
    ++version_;
}

void BitmapData::draw(const DisplayObject& source)
{
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface_);
    if (target == nullptr)
        throw pf::Failure(std::string("BitmapData.draw: ") + SDL_GetError());
    // SDL blends straight-alpha sources as if the target were premultiplied: it keeps
    // colour and alpha right only on a premultiplied target.
    if (transparent_)
        premultiply();
    {
        // The inner scope destroys the Renderer before the SDL renderer it uses.
        Renderer renderer(target);
        renderer.drawContentTree(source);
    }
    SDL_DestroyRenderer(target);
    if (transparent_)
        unpremultiply();
    else
        makeOpaque();
    ++version_;
}

// Restores full alpha after drawing into an opaque picture, where blending can lower it.
void BitmapData::makeOpaque()
{
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* p = row(surface_, y);
        for (int x = 0; x < width_; ++x)
            p[x] |= 0xFF000000u;
    }
}

void BitmapData::premultiply()
{
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* p = row(surface_, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t a = p[x] >> 24;
            // Rounded to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            p[x] =
                (a << 24) | (scale((p[x] >> 16) & 0xFF) << 16) | (scale((p[x] >> 8) & 0xFF) << 8) | scale(p[x] & 0xFF);
        }
    }
}

void BitmapData::unpremultiply()
{
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* p = row(surface_, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t a = p[x] >> 24;
            // Colour under zero alpha cannot be recovered, so the pixel becomes 0.
            if (a == 0) {
                p[x] = 0;
                continue;
            }
            // Rounded to nearest and capped at 255: colour 100 at alpha 128 gives (25500 + 64) /
            // 128 = 199, so a round trip can lose a step.
            const auto scale = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            p[x] =
                (a << 24) | (scale((p[x] >> 16) & 0xFF) << 16) | (scale((p[x] >> 8) & 0xFF) << 8) | scale(p[x] & 0xFF);
        }
    }
}

void BitmapData::savePNG(const std::string& path) const
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_BGRA;
    // Written straight from the surface rows, using its pitch.
    if (png_image_write_to_file(&image, path.c_str(), 0, surface_->pixels, surface_->pitch, nullptr) == 0)
        throw pf::Failure("BitmapData: cannot write " + path + ": " + image.message);
}

}  // namespace pf::display
