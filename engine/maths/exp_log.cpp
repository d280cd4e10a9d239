// Exponential, base-2 logarithm and power, carried in pairs of doubles (double_double.h) so
// that the one final rounding decides the result: 2^y from 2^(j/64) and a Taylor series of
// e^s - 1 on |s| <= ln2/128; log2 from log2 of a table point and the series of log(1 + r).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "exp2_parts.h"
#include "maths.h"
#include "polynomial.h"

namespace maths {
namespace {

constexpr Pair ln2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
// (log(1 + x) - x) / -x^2 = 1/2 - x/3 + x^2/4 - ... - x^9/11
constexpr double logSeries[] = {-1.0 / 11.0, 1.0 / 10.0, -1.0 / 9.0, 1.0 / 8.0, -1.0 / 7.0,
                                1.0 / 6.0,  -1.0 / 5.0, 1.0 / 4.0,  -1.0 / 3.0, 1.0 / 2.0};
// (e^h - 1 - h) / h^2 = 1/2 + h/6 + ... + h^4/720
constexpr double expMinusOneSeries[] = {1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5};

std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double fromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// v * 2^k for -1100 < k < 1100, in two exact steps until the last.
double scaleBy(double v, int k) {
    while (k > 1000) {
        v *= 0x1p1000;
        k -= 1000;
    }
    while (k < -1000) {
        v *= 0x1p-1000;
        k += 1000;
    }
    return v * powerOfTwo(k);
}

// log(1 + r) for |r| < 1/128 (r = hi + lo), its series to r^11.
Pair logOnePlus(Pair r) {
    const double x = r.hi;
    const double tail = -((x * x) * horner(x, logSeries)) - x * r.lo;  // -r^2/2 + r^3/3 - ...
    return add(r, tail);
}

// log2 of a positive finite x.
Pair log2Pair(double x) {
    int e = 0;
    if (x < 0x1p-1022) {  // subnormal: make it normal first
        x *= 0x1p64;
        e = -64;
    }
    if (std::fabs(x - 1.0) < 0.0078125) return multiply(logOnePlus({x - 1.0, 0.0}), log2OfE);
    const std::uint64_t b = bitsOf(x);
    e += static_cast<int>(b >> 52) - 1023;
    const double m = fromBits((b & 0xFFFFFFFFFFFFFULL) | (1023ULL << 52));  // in [1, 2)
    const int j = static_cast<int>((b >> 45) & 127);
    const double c = 1.0 + (j + 0.5) / 128.0;
    const double d = m - c;  // exact
    const double q = d / c;
    const Pair qc = twoProduct(q, c);
    const double rest = ((d - qc.hi) - qc.lo) / c;
    const Pair l = multiply(logOnePlus(twoSum(q, rest)), log2OfE);
    return add(add(l, log2Table[j]), static_cast<double>(e));
}

bool isInteger(double y) { return std::fabs(y) >= 0x1p52 || y == static_cast<double>(static_cast<std::int64_t>(y)); }
bool isOddInteger(double y) {
    return std::fabs(y) < 0x1p53 && isInteger(y) && (static_cast<std::int64_t>(y) & 1) != 0;
}

// 2^y for a pair y, with overflow to infinity and underflow to zero.
double exp2OfPair(Pair y) {
    if (y.hi >= 1024.0) return HUGE_VAL;
    if (y.hi < -1080.0) return 0.0;
    const Scaled s = exp2Parts(y);
    return scaleBy(s.value.hi + s.value.lo, s.k);
}

// pow for finite x other than 0 and 1 and finite y other than 0.
double powFinite(double x, double y) {
    const bool negate = x < 0.0 && isOddInteger(y);
    if (x < 0.0 && !isInteger(y)) return (x - x) / (x - x);  // NaN
    const double r = exp2OfPair(multiply(log2Pair(std::fabs(x)), y));
    return negate ? -r : r;
}

// pow when x or y is 0, infinite or NaN, or x is 1: the C standard's special values.
double powSpecial(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x);
    if (std::isinf(y)) {
        if (ax == 1.0) return 1.0;
        return (ax > 1.0) == (y > 0.0) ? HUGE_VAL : 0.0;
    }
    const bool odd = isOddInteger(y);
    const double zeroOrHuge = (x == 0.0) == (y > 0.0) ? 0.0 : HUGE_VAL;  // x is 0 or infinite
    return odd && std::signbit(x) ? -zeroOrHuge : zeroOrHuge;
}

}  // namespace

Scaled exp2Parts(Pair y) {
    const double shift = 6755399441055744.0;  // 1.5 * 2^52: rounds y * 64 to an integer
    const double shifted = y.hi * 64.0 + shift;
    const double n = shifted - shift;
    const auto whole = static_cast<std::int64_t>(n);
    const int j = static_cast<int>(whole & 63);
    const int k = static_cast<int>((whole - j) / 64);
    const Pair r = twoSum(y.hi - n * 0.015625, y.lo);  // |r| <= 1/128; the difference is exact
    const Pair s = multiply(r, ln2);
    const double h = s.hi;
    const double tail = (h * h) * horner(h, expMinusOneSeries) + h * s.lo;
    const Pair p = quickTwoSum(h, s.lo + tail);  // e^s - 1
    const Pair t = exp2Table[j];
    return {k, add(t, multiply(t, p))};
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.8) return HUGE_VAL;
    if (x < -745.2) return 0.0;
    if (std::fabs(x) < 0x1p-54) return 1.0 + x;
    return exp2OfPair(timesLog2OfE(x));
}

double log2(double x) {
    if (std::isnan(x) || x < 0.0) return (x - x) / (x - x);
    if (x == 0.0) return -HUGE_VAL;
    if (std::isinf(x)) return x;
    const std::uint64_t b = bitsOf(x);
    if ((b & 0xFFFFFFFFFFFFFULL) == 0) return static_cast<double>(static_cast<int>(b >> 52) - 1023);
    const Pair l = log2Pair(x);
    return l.hi + l.lo;
}

double pow(double x, double y) {
    const bool ordinary = std::isfinite(x) && std::isfinite(y) && x != 0.0 && y != 0.0 && x != 1.0;
    return ordinary ? powFinite(x, y) : powSpecial(x, y);
}

float pow(float x, float y) { return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y))); }

}  // namespace maths
