/*
 * Draws its random numbers from the platform's uniform generator and exchanges two values by
 * returning them in reverse order.
 */
#include "ParticleEngine/ASMacros.h"

#include "platform/sys/Random.h"

ASMacros::Swapped ASMacros::ASSWAP(double a, double b)
{
    return Swapped{b, a};
}

double ASMacros::RANDOM_MINUS1_1()
{
    const double r = pf::sys::Random::uniform();
    return r + r - 1;
}

double ASMacros::RANDOM_0_1()
{
    return pf::sys::Random::uniform();
}
