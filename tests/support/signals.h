// Synthesised test and benchmark signals, generated rather than stored: noise, sines and a
// voice-like tone (a harmonic series shaped by three formant resonances, with optional vibrato).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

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

struct Voice {
    double frequency = 220.0;  // fundamental in Hz
    double vibratoCents = 0.0;
    double vibratoHz = 5.5;
    float amplitude = 0.3f;
};

// Magnitude of three vowel-like formants (about "ah") at a harmonic's frequency.
inline double formantGain(double hz) {
    const double centres[3] = {730.0, 1090.0, 2440.0};
    const double widths[3] = {90.0, 110.0, 170.0};
    const double levels[3] = {1.0, 0.5, 0.25};
    double g = 0.05;
    for (int i = 0; i < 3; ++i) {
        const double x = (hz - centres[i]) / widths[i];
        g += levels[i] / (1.0 + x * x);
    }
    return g;
}

// Mono samples of the voice, harmonics up to 5 kHz, peak roughly at the amplitude.
inline std::vector<float> voice(const Voice& v, double rate, std::int64_t count) {
    std::vector<float> out(static_cast<std::size_t>(count));
    const int harmonics = static_cast<int>(5000.0 / v.frequency);
    std::vector<double> gains(harmonics + 1);
    double total = 0.0;
    for (int h = 1; h <= harmonics; ++h) total += gains[h] = formantGain(h * v.frequency) / h;
    double phase = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double cents = v.vibratoCents * std::sin(twoPi * v.vibratoHz * t);
        phase += twoPi * v.frequency * std::pow(2.0, cents / 1200.0) / rate;
        if (phase > twoPi) phase -= twoPi;
        double s = 0.0;
        for (int h = 1; h <= harmonics; ++h) s += gains[h] * std::sin(h * phase);
        out[static_cast<std::size_t>(n)] = static_cast<float>(v.amplitude * s / total * 2.0);
    }
    return out;
}

}  // namespace signals
