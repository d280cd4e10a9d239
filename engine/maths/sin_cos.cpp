// The scalar sine and cosine: lane 0 of the vector form, or the large-argument reduction.
#include <cmath>

#include "maths.h"
#include "sine_lanes.h"
#include "sine_reduction.h"

namespace maths {
namespace {

double sineWithOffset(double x, int quadrantOffset) {
    if (std::fabs(x) < sineLanesLimit) return sineLanes(Doubles2{x, 0.0}, quadrantOffset)[0];
    if (!(x - x == 0.0)) return x - x;  // NaN for an infinity or NaN
    const ReducedAngle a = reduceLargeAngle(x);
    const LaneMask<Doubles2> quadrant = {(a.quadrant + quadrantOffset) & 3, 0};
    return sineOfQuadrant(Doubles2{a.r.hi, 0.0}, Doubles2{a.r.lo, 0.0}, quadrant)[0];
}

}  // namespace

double sin(double x) { return sineWithOffset(x, 0); }
double cos(double x) { return sineWithOffset(x, 1); }
float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }

}  // namespace maths
