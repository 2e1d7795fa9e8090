#pragma once

#include <cstdint>

// A colour of bytes 0..255.
struct ccColor3B
{
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
};

// A colour of bytes 0..255 with alpha.
struct ccColor4B
{
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
    std::int32_t a = 0;
};

// A colour of numbers, 0..1 when it is a colour to draw; the emitter also keeps the
// property list's numbers in it as they are.
struct ccColor4F
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

struct ASGridSize
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Colour constructors, conversions and named colours.
class CCTypes
{
public:
    CCTypes() = delete;

    static constexpr ccColor3B ccWHITE{255, 255, 255};
    static constexpr ccColor3B ccYELLOW{255, 255, 0};
    static constexpr ccColor3B ccBLUE{0, 0, 255};
    static constexpr ccColor3B ccGREEN{0, 255, 0};
    static constexpr ccColor3B ccRED{255, 0, 0};
    static constexpr ccColor3B ccMAGENTA{255, 0, 255};
    static constexpr ccColor3B ccBLACK{0, 0, 0};
    static constexpr ccColor3B ccORANGE{255, 127, 0};
    static constexpr ccColor3B ccGRAY{166, 166, 166};

    static ccColor3B ccc3(std::int32_t r, std::int32_t g, std::int32_t b);
    static ccColor4B ccc4(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
    // Each byte divided by 255; a colour without alpha is opaque.
    static ccColor4F ccc4FFromccc3B(const ccColor3B& colour);
    static ccColor4F ccc4FFromccc4B(const ccColor4B& colour);
    static bool ccc4FEqual(const ccColor4F& first, const ccColor4F& second);
    static ASGridSize ASGridSizeMake(std::int32_t x, std::int32_t y);
};
