#pragma once

// Where a picture `innerSize` long stands, along one axis, to be centred on one `outerSize`
// long; not rounded, so it may fall between pixels.
double centredOn(double outerSize, double innerSize);
