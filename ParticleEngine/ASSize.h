#pragma once

#include <string>

// A width and a height.
class ASSize
{
public:
    explicit ASSize(double w = 0, double h = 0) : height(h), width(w) {}

    // "[ASSize width=32, height=16.5]": each number with at most ten significant digits.
    std::string toString() const;

    double height;
    double width;
};
