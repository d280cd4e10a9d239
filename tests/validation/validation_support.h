// Shared pieces of the host-style validation checks.
#pragma once

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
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

// Paces an audio loop as a device does: one block per block's duration of audio. A late block
// is followed at once and the schedule moves on from there: a device does not make up time.
class DevicePacer {
public:
    DevicePacer(int frames, double rate)
        : period_(std::chrono::duration_cast<Clock::duration>(
              std::chrono::duration<double>(frames / rate))),
          next_(Clock::now()) {}
    void waitForNextBlock() {
        next_ += period_;
        const Clock::time_point now = Clock::now();
        if (next_ < now)
            next_ = now;
        else
            std::this_thread::sleep_until(next_);
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point next_;
};

// One line per check with its figure, for the test log.
#define VALIDATION_REPORT(...)            \
    do {                                  \
        std::printf("[validation] ");     \
        std::printf(__VA_ARGS__);         \
        std::printf("\n");                \
        std::fflush(stdout);              \
    } while (0)
