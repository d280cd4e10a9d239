// Arc tangent in pairs of doubles: atan(x) = atan(c) + atan((u - c) / (1 + u c)) with u =
// |x| or 1/|x| (then pi/2 minus it), c the nearest multiple of 1/64 and the second term by
// its Taylor series on |t| <= 1/128.
#include <cmath>

#include "double_double.h"
#include "maths.h"
#include "polynomial.h"

namespace maths {
namespace {

constexpr Pair halfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double atanSeries[] = {1.0 / 11.0, -1.0 / 9.0, 1.0 / 7.0, -1.0 / 5.0, 1.0 / 3.0};

// atan(u) for 0 <= u <= 1.
Pair atanOfUnit(Pair u) {
    const int j = static_cast<int>(u.hi * 64.0 + 0.5);
    const double c = j / 64.0;
    const Pair numerator = add(twoSum(u.hi, -c), u.lo);
    const Pair denominator = add(multiply(u, c), 1.0);
    const Pair t = divide(numerator, denominator);
    const double z = t.hi * t.hi;
    const Pair series = add(t, -((z * t.hi) * horner(z, atanSeries)));  // t - t^3/3 + t^5/5 - ...
    return add(atanTable[j], series);
}

}  // namespace

double atan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    if (a < 0x1p-27) return x;
    Pair r;
    if (a > 0x1p60) {
        r = halfPi;
    } else if (a > 1.0) {
        const double inverse = 1.0 / a;
        const Pair p = twoProduct(inverse, a);
        const Pair u = {inverse, ((1.0 - p.hi) - p.lo) / a};
        r = add(halfPi, negate(atanOfUnit(u)));
    } else {
        r = atanOfUnit({a, 0.0});
    }
    const double v = r.hi + r.lo;
    return x < 0.0 ? -v : v;
}

}  // namespace maths
