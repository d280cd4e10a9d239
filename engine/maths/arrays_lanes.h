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

// Lanes beyond the vector reduction's range take the scalar form's large-argument path.
template <class V>
void sineArray(const double* x, double* y, int count, int quadrantOffset) {
    constexpr int n = laneCount<V>;
    for (int i = 0; i < count; i += n) {
        const int m = count - i < n ? count - i : n;
        V v = {};
        std::memcpy(&v, x + i, static_cast<std::size_t>(m) * sizeof(double));
        const V r = sineLanes(v, quadrantOffset);
        double out[n];
        std::memcpy(out, &r, sizeof out);
        for (int l = 0; l < m; ++l)
            if (!(std::fabs(v[l]) < sineLanesLimit)) out[l] = quadrantOffset == 0 ? maths::sin(v[l]) : maths::cos(v[l]);
        std::memcpy(y + i, out, static_cast<std::size_t>(m) * sizeof(double));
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

template <class V>
void tanhArrayOf(const float* x, float* y, int count) {
    constexpr int n = laneCount<V>;
    for (int i = 0; i < count; i += n) {
        const int m = count - i < n ? count - i : n;
        V v = {};
        for (int l = 0; l < m; ++l) v[l] = static_cast<double>(x[i + l]);
        const V r = tanhLanes(v);
        for (int l = 0; l < m; ++l) y[i + l] = static_cast<float>(r[l]);
    }
}

template <class V>
constexpr MathsArrays arraysOf() {
    return {sineArrayOf<V>, cosineArrayOf<V>, tanhArrayOf<V>};
}

}  // namespace
}  // namespace maths
