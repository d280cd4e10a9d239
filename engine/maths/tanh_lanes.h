// The hyperbolic tangent of a vector of doubles that come from floats, to well within a
// float's rounding, the same operations in every lane (see lanes.h).
#pragma once

#include "lanes.h"
#include "polynomial.h"

namespace maths {
namespace {  // each instruction set's object file keeps its own copy

// An odd Taylor polynomial below 1/32, else 1 - 2 / (e^2a + 1) with e^2a from
// its Taylor series on |r| <= ln2 / 2 times 2^n. Saturates from 20 on; keeps the sign.
constexpr double ln2Part1 = 0x1.62e42feep-1;  // 32 significant bits: n * part1 exact
constexpr double ln2Part2 = 0x1.a39ef35793c76p-33;
constexpr double inverseLn2 = 0x1.71547652b82fep+0;

// e^r = 1 + r + r^2/2 + ... + r^11/11!
constexpr double expSeries[] = {1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
                                1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0};
// tanh(a) = a + a^3 (-1/3 + 2/15 z - 17/315 z^2 + ...), z = a^2
constexpr double tanhSeries[] = {21844.0 / 6081075.0, -1382.0 / 155925.0, 62.0 / 2835.0,
                                 -17.0 / 315.0, 2.0 / 15.0, -1.0 / 3.0};

template <class V>
inline V expLanesForTanh(V y) {  // 0 <= y <= 40
    const Rounded<V> n = roundLanes(y * inverseLn2);
    const V r = (y - n.value * ln2Part1) - n.value * ln2Part2;
    return horner(r, expSeries) * fromBits<V>((n.integer + 1023) << 52);
}

template <class V>
inline V tanhLanes(V x) {
    const LaneMask<V> sign = bitsOf(x) & static_cast<std::int64_t>(0x8000000000000000ULL);
    const V a = fromBits<V>(bitsOf(x) & static_cast<std::int64_t>(0x7FFFFFFFFFFFFFFFULL));
    const V z = a * a;
    const V small = a + (a * z) * horner(z, tanhSeries);
    const V e = expLanesForTanh((a > 20.0 ? lanesOf<V>(20.0) : a) * 2.0);
    const V large = 1.0 - 2.0 / (e + 1.0);
    const V t = a < 0.03125 ? small : large;
    return fromBits<V>(bitsOf(t) | sign);
}

}  // namespace
}  // namespace maths
