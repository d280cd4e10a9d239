// Vectors of doubles as GCC's generic vector types, so that one template gives the scalar
// form (lane 0 of the narrowest vector) and every instruction set's form with the same
// operations in the same order, lane by lane. Comparisons give lanes of all ones or zeros.
#pragma once

#include <cstdint>

namespace maths {
namespace {  // each instruction set's object file keeps its own copy

typedef double Doubles2 __attribute__((vector_size(16)));
typedef double Doubles4 __attribute__((vector_size(32)));
typedef double Doubles8 __attribute__((vector_size(64)));

template <class V>
using LaneMask = decltype(V{} < V{});

template <class V>
inline V lanesOf(double value) {
    return V{} + value;
}

template <class V>
inline LaneMask<V> bitsOf(V v) {
    return (LaneMask<V>)v;  // a bit cast for vector types
}

template <class V>
inline V fromBits(LaneMask<V> bits) {
    return (V)bits;
}

// Exact a + b = s + e, lane by lane (Knuth).
template <class V>
struct LanePair {
    V hi;
    V lo;
};

template <class V>
inline LanePair<V> twoSumLanes(V a, V b) {
    const V s = a + b;
    const V bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Exact a * b = p + e, lane by lane, by halves of 26 bits (Dekker, no FMA).
template <class V>
inline LanePair<V> twoProductLanes(V a, V b) {
    const V p = a * b;
    const V ta = a * 134217729.0;
    const V ah = ta - (ta - a);
    const V al = a - ah;
    const V tb = b * 134217729.0;
    const V bh = tb - (tb - b);
    const V bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// Nearest integer of each lane (ties to even) for |v| < 2^51, as a double, with its
// integer value in the lane bits of the second member.
constexpr double roundingShift = 6755399441055744.0;  // 1.5 * 2^52

template <class V>
struct Rounded {
    V value;
    LaneMask<V> integer;
};

template <class V>
inline Rounded<V> roundLanes(V v) {
    const V shifted = v + roundingShift;
    return {shifted - roundingShift, bitsOf(shifted) - bitsOf(lanesOf<V>(roundingShift))};
}

}  // namespace
}  // namespace maths
