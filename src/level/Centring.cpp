/*
 * Centres one length on another, e.g. 10 on 40 gives 15.
 */
#include "level/Centring.h"

double centredOn(double outerSize, double innerSize)
{
    return outerSize * 0.5 - innerSize * 0.5;
}
