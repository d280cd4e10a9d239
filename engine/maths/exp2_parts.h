// 2^y for y carried as a pair of doubles, kept as 2^k times a pair, shared by the
// exponential, the power and the hyperbolic tangent. Pure; any thread; real-time safe.
#pragma once

#include <cstdint>
#include <cstring>

#include "double_double.h"

namespace maths {

constexpr Pair log2OfE = {0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};

struct Scaled {
    int k;
    Pair value;  // in [2^-1/128, 2^1/128) times 2^(j/64)
};

// |y.hi| < 1100.
Scaled exp2Parts(Pair y);

// 2^k for -1022 <= k <= 1023, exactly.
inline double powerOfTwo(int k) {
    const auto bits = static_cast<std::uint64_t>(k + 1023) << 52;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// x * log2(e) as a pair.
inline Pair timesLog2OfE(double x) {
    const Pair p = twoProduct(x, log2OfE.hi);
    return quickTwoSum(p.hi, p.lo + x * log2OfE.lo);
}

}  // namespace maths
