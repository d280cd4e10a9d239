// The array loops over the vector forms, included once by each instruction set's source
// with its vector type; the anonymous namespace keeps each copy in its own object file.
#pragma once

#include <cmath>
#include <cstring>

#include "maths.h"
#include "maths_arrays.h"
#include "sine_lanes.h"
#include "tanh_lanes.h"

namespace maths {
namespace {

template <class V>
constexpr int laneCount = static_cast<int>(sizeof(V) / sizeof(double));

// Moves of m elements into or out of a vector: whole vectors by a fixed size (a plain load
// or store), the tail by its own length.
template <class T, class Vector>
inline void loadLanes(Vector& v, const T* from, int m) {
    if (m * sizeof(T) == sizeof v) {
        std::memcpy(&v, from, sizeof v);
    } else {
        std::memcpy(&v, from, static_cast<std::size_t>(m) * sizeof(T));
    }
}

template <class T, class Vector>
inline void storeLanes(T* to, const Vector& v, int m) {
    if (m * sizeof(T) == sizeof v) {
        std::memcpy(to, &v, sizeof v);
    } else {
        std::memcpy(to, &v, static_cast<std::size_t>(m) * sizeof(T));
    }
}

// Lanes beyond the vector reduction's range take the scalar form's large-argument path.
template <class V>
void sineArray(const double* x, double* y, int count, int quadrantOffset) {
    constexpr int n = laneCount<V>;
    for (int i = 0; i < count; i += n) {
        const int m = count - i < n ? count - i : n;
        V v = {};
        loadLanes(v, x + i, m);
        V r = sineLanes(v, quadrantOffset);
        const LaneMask<V> large = fromBits<V>(bitsOf(v) & 0x7FFFFFFFFFFFFFFFLL) >= sineLanesLimit;
        LaneMask<V> none = {};
        if (std::memcmp(&large, &none, sizeof large) != 0) {
            for (int l = 0; l < n; ++l)
                if (large[l]) r[l] = quadrantOffset == 0 ? maths::sin(v[l]) : maths::cos(v[l]);
        }
        storeLanes(y + i, r, m);
    }
}

template <class V>
void sineArrayOf(const double* x, double* y, int count) {
    sineArray<V>(x, y, count, 0);
}

template <class V>
void cosineArrayOf(const double* x, double* y, int count) {
    sineArray<V>(x, y, count, 1);
}

// A vector of as many floats as V has doubles.
template <int N>
struct FloatLanes;
template <>
struct FloatLanes<2> {
    typedef float type __attribute__((vector_size(8)));
};
template <>
struct FloatLanes<4> {
    typedef float type __attribute__((vector_size(16)));
};
template <>
struct FloatLanes<8> {
    typedef float type __attribute__((vector_size(32)));
};

template <class V>
void tanhArrayOf(const float* x, float* y, int count) {
    using Floats = typename FloatLanes<laneCount<V>>::type;
    constexpr int n = laneCount<V>;
    for (int i = 0; i < count; i += n) {
        const int m = count - i < n ? count - i : n;
        Floats f = {};
        loadLanes(f, x + i, m);
        const Floats r = __builtin_convertvector(tanhLanes(__builtin_convertvector(f, V)), Floats);
        storeLanes(y + i, r, m);
    }
}

template <class V>
constexpr MathsArrays arraysOf() {
    return {sineArrayOf<V>, cosineArrayOf<V>, tanhArrayOf<V>};
}

}  // namespace
}  // namespace maths
