// Reduction of a large finite argument by the bits of 2/pi (Payne and Hanek): x = n * pi/2
// + r with |r| <= pi/4, r to about 100 bits. Pure; any thread; real-time safe.
#pragma once

#include <cstdint>

#include "double_double.h"

namespace maths {

struct ReducedAngle {
    Pair r;
    std::int64_t quadrant;  // n mod 4
};

ReducedAngle reduceLargeAngle(double x);

}  // namespace maths
