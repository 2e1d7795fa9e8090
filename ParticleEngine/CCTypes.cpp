/*
 * Builds colour and grid records field by field, and turns byte colours into number colours by
 * dividing each channel by 255, with alpha 1 when the source has none.
 */
#include "ParticleEngine/CCTypes.h"

ccColor3B CCTypes::ccc3(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return ccColor3B{r, g, b};
}

ccColor4B CCTypes::ccc4(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a)
{
    return ccColor4B{r, g, b, a};
}

ccColor4F CCTypes::ccc4FFromccc3B(const ccColor3B& colour)
{
    // Nothing is clamped: a channel of 510 gives 2.0.
    return ccColor4F{colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1.0};
}

ccColor4F CCTypes::ccc4FFromccc4B(const ccColor4B& colour)
{
    return ccColor4F{colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0};
}

bool CCTypes::ccc4FEqual(const ccColor4F& first, const ccColor4F& second)
{
    return first.r == second.r && first.g == second.g && first.b == second.b && first.a == second.a;
}

ASGridSize CCTypes::ASGridSizeMake(std::int32_t x, std::int32_t y)
{
    return ASGridSize{x, y};
}
