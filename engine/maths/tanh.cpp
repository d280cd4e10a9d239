// Hyperbolic tangent: in double through e^2a - 1 in pairs of doubles (no cancellation for
// small a); in float as lane 0 of the vector form (tanh_lanes.h), so that both agree.
#include <cmath>

#include "exp2_parts.h"
#include "maths.h"
#include "tanh_lanes.h"

namespace maths {
namespace {

// e^y - 1 for 2^-27 <= y <= 44 as a pair: the pair of e^y minus 1, which keeps the
// small difference whole.
Pair expMinusOne(double y) {
    const Scaled s = exp2Parts(timesLog2OfE(y));
    const double scale = powerOfTwo(s.k);
    return add({s.value.hi * scale, s.value.lo * scale}, -1.0);
}

}  // namespace

double tanh(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    if (a < 0x1p-28) return x;
    if (a > 22.0) return x < 0.0 ? -1.0 : 1.0;
    const Pair e = expMinusOne(a + a);
    const Pair t = divide(e, add(e, 2.0));  // (e^2a - 1) / (e^2a + 1)
    const double v = t.hi + t.lo;
    return x < 0.0 ? -v : v;
}

float tanh(float x) {
    return static_cast<float>(tanhLanes(Doubles2{static_cast<double>(x), 0.0})[0]);
}

}  // namespace maths
