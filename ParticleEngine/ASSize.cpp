/*
 * Builds the text of toString, writing each dimension with "%.10g" into a 40-byte buffer, which is
 * ample for that format.
 */
#include "ParticleEngine/ASSize.h"

#include <cstdio>

namespace {

std::string shortNumber(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

std::string ASSize::toString() const
{
    return "[ASSize width=" + shortNumber(width) + ", height=" + shortNumber(height) + "]";
}
