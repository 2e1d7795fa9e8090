/*
 * Stores the six coefficients as given; clone builds a new transform from the same six.
 */
#include "ParticleEngine/CGAffineTransform.h"

CGAffineTransform::CGAffineTransform(double a, double b, double c, double d, double tx, double ty)
    : a_(a), b_(b), c_(c), d_(d), tx_(tx), ty_(ty)
{}

CGAffineTransform CGAffineTransform::clone() const
{
    return CGAffineTransform(a_, b_, c_, d_, tx_, ty_);
}
