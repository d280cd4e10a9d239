#include "sine_reduction.h"

#include <cstring>

namespace maths {
namespace {

constexpr int windowWords = 6;        // 192 bits of 2/pi around the argument's exponent
constexpr int productWords = windowWords + 2;
constexpr Pair halfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// The bits [from, from + count) of a little-endian number of 32-bit words, count <= 64.
std::uint64_t bitsAt(const std::uint32_t* words, int from, int count) {
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        const int bit = from + i;
        const std::uint64_t b = bit < 0 ? 0 : (words[bit / 32] >> (bit % 32)) & 1u;
        v = (v << 1) | b;
    }
    return v;
}

// The 126 bits of a fraction (top: its first 62 bits, low: the next 64) as a pair.
Pair fractionPair(std::uint64_t top, std::uint64_t low) {
    const double a = static_cast<double>(top >> 20) * 0x1p-42;
    const double b = static_cast<double>(top & 0xFFFFF) * 0x1p-62;
    const double c = static_cast<double>(low >> 11) * 0x1p-115;
    return add(quickTwoSum(a, b), c);
}

}  // namespace

ReducedAngle reduceLargeAngle(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;  // |x| = m * 2^e
    const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFULL) | (1ULL << 52);
    // Words wholly above bit e - 2 of 2/pi add multiples of 4 to x * 2/pi: skipped.
    const int first = e >= 34 ? (e - 2) / 32 : 0;
    std::uint32_t window[windowWords];  // little-endian
    for (int i = 0; i < windowWords; ++i) window[i] = twoOverPiWords[first + windowWords - 1 - i];

    std::uint32_t product[productWords] = {};
    const std::uint32_t halves[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    for (int h = 0; h < 2; ++h) {
        std::uint64_t carry = 0;
        for (int i = 0; i < windowWords; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(halves[h]) * window[i] + product[h + i] + carry;
            product[h + i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[h + windowWords] = static_cast<std::uint32_t>(carry);
    }
    // product * 2^(e - 32 * (first + windowWords)) = x * 2/pi mod 4 (to the window's end).
    const int point = 32 * (first + windowWords) - e;  // bits after the binary point
    std::uint64_t quadrant = bitsAt(product, point, 2);
    std::uint64_t top = bitsAt(product, point - 62, 62);
    std::uint64_t low = bitsAt(product, point - 126, 64);
    bool negativeFraction = false;
    if ((top >> 61) != 0) {  // fraction >= 1/2: take n + 1 and the fraction 1 - f, negated
        quadrant += 1;
        negativeFraction = true;
        low = ~low + 1;
        top = (~top + (low == 0 ? 1 : 0)) & ((1ULL << 62) - 1);
    }
    Pair r = multiply(fractionPair(top, low), halfPi);
    if (negativeFraction) r = negate(r);
    std::int64_t q = static_cast<std::int64_t>(quadrant & 3);
    if (negative) {
        r = negate(r);
        q = (4 - q) & 3;
    }
    return {r, q};
}

}  // namespace maths
