// Sine and cosine of a vector of doubles: x = n * pi/2 + r by Cody and Waite's three-part
// pi/2 (exact for |x| below sineLanesLimit), then Taylor polynomials on |r| <= pi/4 with the
// tail of r carried, and the quadrant n mod 4 choosing sine or cosine and the sign. Every
// lane runs the same operations, so the scalar form is lane 0 of the narrowest vector.
#pragma once

#include "lanes.h"
#include "polynomial.h"

namespace maths {
namespace {  // each instruction set's object file keeps its own copy

// Beyond this the scalar forms reduce by the bits of 2/pi (sine_reduction.h).
constexpr double sineLanesLimit = 262144.0;  // 2^18: n * pi2Part1 stays exact

constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 = part1 + part2 + part3 to about 120 bits; parts 1 and 2 have 33 significant bits.
constexpr double pi2Part1 = 0x1.921fb544p+0;
constexpr double pi2Part2 = 0x1.0b4611a6p-34;
constexpr double pi2Part3 = 0x1.3198a2e037073p-69;

// sin and cos of (hi + lo), |hi| <= pi/4 (a little more at a rounding edge), |lo| tiny,
// picked by the quadrant (0: sin, 1: cos, 2: -sin, 3: -cos).
// sin(r) = r + r^3 (-1/3! + z/5! - ... + z^8/19!), z = r^2
constexpr double sineSeries[] = {-1.0 / 121645100408832000.0, 1.0 / 355687428096000.0, -1.0 / 1307674368000.0,
                                 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0,
                                 1.0 / 120.0, -1.0 / 6.0};
// cos(r) = 1 - z/2 + z^2 (1/4! - z/6! + ... - z^7/18!)
constexpr double cosineSeries[] = {-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0, -1.0 / 87178291200.0,
                                   1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0,
                                   1.0 / 24.0};

template <class V>
inline V sineOfQuadrant(V hi, V lo, LaneMask<V> quadrant) {
    const V z = hi * hi;
    // sin(r) with lo * cos(r) for the tail
    const V sine = hi + ((z * hi) * horner(z, sineSeries) + lo * (1.0 - 0.5 * z));
    // cos(r) - lo * r, with r^2 exact and 1 - r^2/2
    // split so that its rounding is kept (as in fdlibm's kernel)
    const LanePair<V> square = twoProductLanes(hi, hi);
    const V half = 0.5 * square.hi;
    const V w = 1.0 - half;
    const V cosine =
        w + (((1.0 - w) - half) + (((z * z) * horner(z, cosineSeries) - 0.5 * square.lo) - hi * lo));
    const V v = (quadrant & 1) == 0 ? sine : cosine;
    return (quadrant & 2) == 0 ? v : -v;
}

// x = n * pi/2 + (hi + lo) for |x| < sineLanesLimit; quadrantOffset 1 turns sine into
// cosine (cos x = sin(x + pi/2)).
template <class V>
inline V sineLanes(V x, int quadrantOffset) {
    const Rounded<V> n = roundLanes(x * twoOverPi);
    const V a = x - n.value * pi2Part1;  // exact
    const LanePair<V> b = twoSumLanes(a, -(n.value * pi2Part2));
    const LanePair<V> c = twoSumLanes(b.hi, -(n.value * pi2Part3));
    const V hi = c.hi + (c.lo + b.lo);
    const V lo = (c.hi - hi) + (c.lo + b.lo);
    const V y = sineOfQuadrant(hi, lo, (n.integer + quadrantOffset) & 3);
    if (quadrantOffset != 0) return y;
    return x == 0.0 ? x : y;  // sin keeps the sign of a zero
}

}  // namespace
}  // namespace maths
