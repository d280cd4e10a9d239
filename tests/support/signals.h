// Test signals, generated rather than stored: noise, sines and a voice-like tone.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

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

inline std::vector<float> sine(double frequency, double rate, std::size_t frames,
                               float amplitude = 0.5f) {
    std::vector<float> out(frames);
    const double twoPi = 6.283185307179586;
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = static_cast<float>(amplitude * std::sin(twoPi * frequency * i / rate));
    return out;
}

// A sung vowel: a band-limited pulse train with vibrato, shaped by three formants.
inline std::vector<float> voiceLike(double frequency, double rate, std::size_t frames,
                                    float amplitude = 0.4f, double vibratoCents = 15.0) {
    std::vector<float> out(frames);
    const double twoPi = 6.283185307179586;
    const double formants[3] = {700.0, 1200.0, 2600.0};
    const double widths[3] = {110.0, 140.0, 200.0};
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = frequency * std::pow(2.0, vibratoCents / 1200.0 * std::sin(twoPi * 5.5 * t));
        phase += f / rate;
        double s = 0.0;
        for (int h = 1; h * frequency < rate * 0.45 && h <= 40; ++h) {
            const double fh = h * frequency;
            double gain = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double d = (fh - formants[k]) / widths[k];
                gain += 1.0 / (1.0 + d * d);
            }
            s += (0.3 + gain) / h * std::sin(twoPi * h * phase);
        }
        out[i] = static_cast<float>(s);
    }
    float peak = 0.0f;
    for (float v : out) peak = std::fmax(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : out) v *= amplitude / peak;
    return out;
}
