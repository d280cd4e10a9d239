// Horner's rule from the highest coefficient down, ((c0 x + c1) x + c2) x + ..., in that
// order, for a double or a vector of doubles. Pure; any thread; real-time safe.
#pragma once

#include <cstddef>

namespace maths {

template <class V, std::size_t N>
inline V horner(V x, const double (&c)[N]) {
    V p = V{} + c[0];
    for (std::size_t i = 1; i < N; ++i) p = p * x + c[i];
    return p;
}

}  // namespace maths
