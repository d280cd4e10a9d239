// Exact sums and products of doubles, and values carried as the sum of two doubles (about
// 106 bits), from Dekker's and Knuth's error-free transformations. Without FMA: the
// product splits each factor into halves of 26 bits (Veltkamp). Pure; any thread.
#pragma once

#include "tables.h"

namespace maths {

using Pair = DoublePair;

// a + b = s + e exactly, for any a, b.
inline Pair twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b = s + e exactly, when |a| >= |b| (or a is 0).
inline Pair quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline Pair split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b = p + e exactly (barring overflow and underflow).
inline Pair twoProduct(double a, double b) {
    const double p = a * b;
    const Pair x = split(a);
    const Pair y = split(b);
    const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {p, e};
}

inline Pair add(Pair a, Pair b) {
    const Pair s = twoSum(a.hi, b.hi);
    const Pair t = twoSum(a.lo, b.lo);
    Pair r = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(r.hi, r.lo + t.lo);
}

inline Pair add(Pair a, double b) {
    const Pair s = twoSum(a.hi, b);
    return quickTwoSum(s.hi, s.lo + a.lo);
}

inline Pair multiply(Pair a, Pair b) {
    const Pair p = twoProduct(a.hi, b.hi);
    return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Pair multiply(Pair a, double b) {
    const Pair p = twoProduct(a.hi, b);
    return quickTwoSum(p.hi, p.lo + a.lo * b);
}

inline Pair divide(Pair a, Pair b) {
    const double q1 = a.hi / b.hi;
    const Pair r = add(a, multiply(b, -q1));
    const double q2 = r.hi / b.hi;
    const Pair r2 = add(r, multiply(b, -q2));
    const double q3 = r2.hi / b.hi;
    return add(quickTwoSum(q1, q2), q3);
}

inline Pair negate(Pair a) { return {-a.hi, -a.lo}; }

}  // namespace maths
