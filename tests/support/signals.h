// Synthesised test and benchmark signals, generated rather than stored: noise, sines and a
// voice-like tone (a harmonic series shaped by three vowel formants, with optional vibrato).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "phrase/voice.h"

namespace signals {

// Deterministic white noise in [-amplitude, amplitude).
class Noise {
public:
    explicit Noise(std::uint64_t seed = 0x9E3779B97F4A7C15ULL) : state_(seed | 1) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    float sample(float amplitude) {
        return static_cast<float>((unit() * 2.0 - 1.0) * amplitude);
    }

private:
    std::uint64_t state_;
};

constexpr double twoPi = 6.283185307179586;

// Sample n of a sine; with a whole-number period the values repeat exactly.
inline float sineAt(double frequency, double rate, std::int64_t n, float amplitude) {
    return amplitude * static_cast<float>(std::sin(twoPi * frequency * static_cast<double>(n) / rate));
}

// The voice-like tone is the project's one voice (tools/phrase/voice.h).
using vocal::Voice;
using vocal::voice;

}  // namespace signals
