#include "voice.h"

#include <algorithm>
#include <cmath>

namespace vocal {

namespace {

constexpr double twoPi = 6.283185307179586;

struct Formant {
    double hz;
    double width;
    double level;
};

// An open "ah" vowel; between and beyond the formants every harmonic keeps a floor level.
constexpr Formant formants[] = {{730.0, 90.0, 1.0}, {1090.0, 110.0, 0.5}, {2440.0, 170.0, 0.25}};
constexpr double floorLevel = 0.05;

// Harmonics stop here, and below half the rate with a margin, so nothing aliases.
constexpr double topHz = 5000.0;
constexpr double topOfRate = 0.45;

constexpr double glideSeconds = 0.02;  // time constant of the pitch from one note to the next
constexpr double fadeSeconds = 0.04;

// The formants' magnitude at a frequency: each a resonance curve around its centre.
double formantGain(double hz) {
    double g = floorLevel;
    for (const Formant& f : formants) {
        const double x = (hz - f.hz) / f.width;
        g += f.level / (1.0 + x * x);
    }
    return g;
}

// The source at `phase` of a fundamental `hz`: harmonics falling as 1/h through the formants,
// over their total gain, so that the level hardly depends on the pitch.
double harmonicSum(double phase, double hz, double rate) {
    const double top = std::min(topHz, topOfRate * rate);
    double sum = 0.0, total = 0.0;
    for (int h = 1; h == 1 || h * hz <= top; ++h) {
        const double g = formantGain(h * hz) / h;
        total += g;
        sum += g * std::sin(h * phase);
    }
    return 2.0 * sum / total;
}

// The vibrato's pitch offset `t` seconds into a note.
double vibratoCents(const Voice& v, double t) {
    const double depth = v.vibratoOnsetSeconds > 0.0 ? std::min(1.0, t / v.vibratoOnsetSeconds) : 1.0;
    return v.vibratoCents * depth * std::sin(twoPi * v.vibratoHz * t);
}

// The voice's running phase: one sample at a time, at a given pitch and time into the note.
class Singer {
public:
    Singer(const Voice& style, double rate) : style_(style), rate_(rate) {}

    double next(double hz, double t) {
        const double sung = hz * std::pow(2.0, vibratoCents(style_, t) / 1200.0);
        phase_ += twoPi * sung / rate_;
        if (phase_ > twoPi) phase_ -= twoPi;
        return style_.amplitude * harmonicSum(phase_, sung, rate_);
    }

private:
    Voice style_;
    double rate_;
    double phase_ = 0.0;
};

}  // namespace

std::vector<float> voice(const Voice& v, double rate, std::int64_t count) {
    std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    Singer singer(v, rate);
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = static_cast<float>(singer.next(v.frequency, static_cast<double>(n) / rate));
    return out;
}

std::vector<float> sing(const std::vector<SungNote>& notes, const Voice& style, double rate) {
    std::vector<float> out;
    if (notes.empty()) return out;
    Singer singer(style, rate);
    const double glide = 1.0 - std::exp(-1.0 / (glideSeconds * rate));
    double hz = notes.front().hz;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const SungNote& note = notes[n];
        const auto frames = static_cast<std::size_t>(note.seconds * rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            hz += glide * (note.hz - hz);
            double envelope = 1.0;
            if (n == 0) envelope = std::min(envelope, t / fadeSeconds);
            if (n + 1 == notes.size()) envelope = std::min(envelope, (note.seconds - t) / fadeSeconds);
            out.push_back(static_cast<float>(envelope * singer.next(hz, t)));
        }
    }
    return out;
}

}  // namespace vocal
