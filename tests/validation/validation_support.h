// Shared pieces of the host-style validation checks.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "support/module_fixture.h"
#include "support/process_counts.h"

// Stereo buffers a host would hand to processReplacing.
struct StereoBuffers {
    std::vector<float> inL, inR, outL, outR;
    explicit StereoBuffers(std::size_t frames)
        : inL(frames), inR(frames), outL(frames), outR(frames) {}
    std::size_t frames() const { return inL.size(); }
};

// Classifies output samples: counts of NaN, infinite and subnormal values, and the peak.
struct OutputCheck {
    long nan = 0, infinite = 0, subnormal = 0;
    float peak = 0.0f;
    void add(const float* samples, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const float v = samples[i];
            switch (std::fpclassify(v)) {
                case FP_NAN: ++nan; break;
                case FP_INFINITE: ++infinite; break;
                case FP_SUBNORMAL: ++subnormal; break;
                default: peak = std::fmax(peak, std::fabs(v));
            }
        }
    }
    bool clean() const { return nan == 0 && infinite == 0 && subnormal == 0; }
};

// One line per check with its figure, for the test log.
#define VALIDATION_REPORT(...)            \
    do {                                  \
        std::printf("[validation] ");     \
        std::printf(__VA_ARGS__);         \
        std::printf("\n");                \
        std::fflush(stdout);              \
    } while (0)
