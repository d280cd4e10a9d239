// The delay-line pitch shifter: two interpolated taps half a window apart sweep through
// the stereo rings at the ratio, crossfaded by a Hann window, with a small warp.
#include <cmath>

#include "engine.h"
#include "maths/maths.h"
#include "maths/maths_arrays.h"
#include "vector_path.h"

namespace {

using maths::goldenRatio;
using maths::twoPi;
constexpr std::int32_t ringMask = stereoRingSize - 1;
constexpr double ringLength = static_cast<double>(stereoRingSize);

// The re-entry offset of the delay at a window edge, by its exact bits (3FA38E81414CF11C),
// two units in the last place above the correctly rounded (3 - sqrt 5) / 20.
constexpr double wrapConstant = 0x1.38e81414cf11cp-5;

double clampRatio(double r) {
    if (r >= 2.0 || std::isnan(r)) return 2.0;
    return r <= 0.5 ? 0.5 : r;
}

// A read position brought into the ring: the slot and the fraction towards the next one.
struct RingTap {
    std::int32_t slot;
    float frac;
};

// Brings a position into [0, 8192) by whole ring lengths. Both forms are exact, so the
// fold gives what adding the length again and again would, for any finite position; one
// that is not finite keeps slot 0 with a NaN fraction, so the sample comes out NaN.
RingTap tapAt(double pos) {
    double p = pos;
    if (p < 0.0 && p >= -ringLength) {
        p = p + ringLength;
    } else if (!(p >= 0.0 && p < ringLength)) {
        p = std::fmod(p, ringLength) + ringLength;
        if (p >= ringLength) p = p - ringLength;
        if (std::isnan(p)) return {0, static_cast<float>(p)};
    }
    // p is in [0, 8192): truncation is the floor.
    const auto whole = static_cast<std::int32_t>(p);
    return {whole & ringMask, static_cast<float>(p - static_cast<double>(whole))};
}

float readRing(const float* ring, RingTap tap) {
    const float here = ring[tap.slot];
    return here + tap.frac * (ring[(tap.slot + 1) & ringMask] - here);
}

// sine is sin(goldenRatio * (phase * twoPi)).
double warpOf(double phase, double sine, double depth) {
    return ((4.0 * phase) * (1.0 - phase)) * (8.333333333333334 * sine) * depth;
}

double levelCompensation(double r) {
    double u = 2.0 * std::fabs(r - 1.0);
    if (u > 1.0) u = 1.0;
    const double dr = ((((u * 116.0) * u - 0.00375) * 100.0) / 20.0) / 580.0;
    return dr > 0.0 ? 1.0 / (dr * (0.15 * dr) + 1.0) : 1.0;
}

// The delay's sweep at one call, sequential; the rest of the call depends only on it.
struct ShiftStep {
    double ratio;        // clamped
    double delay;        // the first tap's delay after the sweep
    double secondDelay;  // half a window on
};

ShiftStep advanceShift(PitchShifter& s, double ratio) {
    const double r = clampRatio(ratio);
    const double n = static_cast<double>(s.shiftWindow);
    double d = s.shiftDelay + (1.0 - r);
    if (d >= n) d = (d - n) + wrapConstant;
    if (d < 0.0) d = (d + n) - wrapConstant;
    s.shiftDelay = d;
    double d2 = n * 0.5 + d;
    if (d2 >= n) d2 = d2 - n;
    return {r, d, d2};
}

// The angles of a run's calls: the cosine of the first gives the crossfade, the sine of each
// of the others one tap's warp.
struct RunAngles {
    double crossfade[shiftRunCapacity];
    double warp1[shiftRunCapacity];
    double warp2[shiftRunCapacity];
};

// Those cosines and sines.
struct RunWaves {
    double crossfadeCosine[shiftRunCapacity];
    double warp1Sine[shiftRunCapacity];
    double warp2Sine[shiftRunCapacity];
};

// One call's taps and mix, given its sweep and its cosine and sines.
StereoSample mixTaps(const PitchShifter& s, const ShiftStep& step, const ShiftCall& call,
                     double crossfadeCosine, double warp1Sine, double warp2Sine, double warmth) {
    const double n = static_cast<double>(s.shiftWindow);
    const double p1 = step.delay / n;
    const double p2 = step.secondDelay / n;
    const double w1 = (1.0 - crossfadeCosine) * 0.5;
    const double w2 = 1.0 - w1;
    const double g = (call.warp * call.warp) / (call.warp * call.warp + 1.0);
    // Grouped as ((shape * sine) * g) * warmth.
    const double m1 = warpOf(p1, warp1Sine, g) * warmth;
    const double m2 = warpOf(p2, warp2Sine, g) * warmth;

    const double base = static_cast<double>(call.writeIndex) - s.shiftBaseDelay;
    const RingTap tap1 = tapAt(((base - step.delay) - m1) - 1.0);
    const RingTap tap2 = tapAt(((base - step.secondDelay) - m2) - 1.0);
    const float left = static_cast<float>(static_cast<double>(readRing(s.leftRing, tap1)) * w1 +
                                          static_cast<double>(readRing(s.leftRing, tap2)) * w2);
    const float right = static_cast<float>(static_cast<double>(readRing(s.rightRing, tap1)) * w1 +
                                           static_cast<double>(readRing(s.rightRing, tap2)) * w2);
    const double k = levelCompensation(step.ratio);
    return {static_cast<float>(static_cast<double>(left) * k),
            static_cast<float>(static_cast<double>(right) * k)};
}

// The sweep of each call in turn, and the angles of its cosine and sines; count >= 1 (the
// loop's form shows the compiler that the angles are written).
void sweepRun(PitchShifter& s, const ShiftCall* calls, std::int32_t count, ShiftStep* steps, RunAngles& angles) {
    const double n = static_cast<double>(s.shiftWindow);
    std::int32_t k = 0;
    do {
        steps[k] = advanceShift(s, calls[k].ratio);
        const double p1 = steps[k].delay / n;
        const double p2 = steps[k].secondDelay / n;
        angles.crossfade[k] = p1 * twoPi;
        angles.warp1[k] = goldenRatio * (p1 * twoPi);
        angles.warp2[k] = goldenRatio * (p2 * twoPi);
    } while (++k < count);
}

void wavesOf(const RunAngles& angles, std::int32_t count, RunWaves& waves) {
    const maths::MathsArrays& arrays = *selectedMathsArrays;
    arrays.cosine(angles.crossfade, waves.crossfadeCosine, count);
    arrays.sine(angles.warp1, waves.warp1Sine, count);
    arrays.sine(angles.warp2, waves.warp2Sine, count);
}

}  // namespace

void shiftPitchRun(PitchShifter& s, const ShiftCall* calls, std::int32_t count, double warmth,
                   StereoSample* shifted) {
    if (count <= 0) return;
    ShiftStep steps[shiftRunCapacity];
    RunAngles angles;
    sweepRun(s, calls, count, steps, angles);
    RunWaves waves;
    wavesOf(angles, count, waves);
    for (std::int32_t k = 0; k < count; ++k)
        shifted[k] = mixTaps(s, steps[k], calls[k], waves.crossfadeCosine[k], waves.warp1Sine[k],
                             waves.warp2Sine[k], warmth);
}

// A run of one.
StereoSample PitchShifter::shiftPitch(double ratio, double warp, double warmth) {
    const ShiftCall call = {ratio, warp, stereoWriteIndex};
    StereoSample shifted;
    shiftPitchRun(*this, &call, 1, warmth, &shifted);
    return shifted;
}
