#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace pf::display {

class DisplayObject;

// A picture in memory, 32-bit ARGB. Renderers make their textures from it when they
// first draw it and refresh them after it changes.
class BitmapData
{
public:
    // A blank picture filled with `fillColor` (0xAARRGGBB). An opaque picture ignores
    // the alpha of every colour. Sizes must be 1..16384, else pf::Failure.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFFu);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();

    // Decodes a PNG file; pf::Failure when the bytes are not one, naming `source` (the file
    // they came from) when given.
    static std::shared_ptr<BitmapData> loadFromBytes(std::string_view bytes, std::string_view source = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }

    // 0xAARRGGBB; 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    // Outside the picture does nothing; an opaque picture keeps its alpha at 0xFF.
    void setPixel32(int x, int y, std::uint32_t color);

    // Renders `source` and its children over this picture, in the source's own
    // coordinates: its position, scale, rotation, alpha and visibility are not applied.
    void draw(const DisplayObject& source);

    // pf::Failure when the file cannot be written.
    void savePNG(const std::string& path) const;

    // For renderers: a number that no other picture has, one that changes with every
    // change of the pixels.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // Expires when this picture is destroyed.
    std::weak_ptr<const void> lifeToken() const { return life_; }
    // Grows by one whenever a picture is destroyed, so renderers know when to drop textures.
    static std::uint64_t destroyedCount();

private:
    // The pixels stay inside the display kit, so no code above it needs SDL.
    friend class Renderer;
    friend class Stage;
    SDL_Surface* surface() const { return surface_; }

    // `pixels`, when given, holds the surface's pixels and is freed after it.
    explicit BitmapData(SDL_Surface* adopted, std::unique_ptr<std::uint8_t[]> pixels = nullptr);
    void makeOpaque();
    void premultiply();
    void unpremultiply();

    std::unique_ptr<std::uint8_t[]> pixels_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
    std::shared_ptr<const void> life_;
};

}  // namespace pf::display
