// The difference function in its plain sequential form: one lag at a time, each a single
// chain of double additions. The reference that the vector kernels must match bit for bit.
#pragma once

#include <cstdint>

#include "engine/difference.h"

inline void differenceSequential(const float* history, std::int32_t lagCount, float* difference) {
    for (std::int32_t lag = 1; lag <= lagCount; ++lag) {
        double sum = 0.0;
        for (std::int32_t k = 0; k < differenceTerms; ++k) {
            const float diff = history[2 * k] - history[2 * k + lag];
            const float square = diff * diff;
            sum += static_cast<double>(square);
        }
        difference[lag - 1] = static_cast<float>(2.0 * sum);
    }
}
