// The pitch detector: a YIN-style estimate over every second sample of the newest 1024,
// with a frequency-dependent weighting of the normalized difference.
#include <cmath>

#include "vector_path.h"
#include "engine.h"
#include "maths/maths.h"

namespace {

constexpr float silenceThreshold = 0.003f;
constexpr float voicingThreshold = 0.15f;
using maths::pi;
constexpr PitchResult noPitch = {0.0f, 0.0f};

// Truncates a lag quotient of a finite positive rate; quotients beyond the largest lag
// are held just above it, which the range logic treats alike.
std::int32_t truncateLag(float quotient) {
    if (quotient >= static_cast<float>(yinSize)) return yinSize;
    return static_cast<std::int32_t>(quotient);
}

// The newest 2 * 511 + 1024 + 1 mono samples, newest first, so that each lag reads a
// contiguous run.
// Two plain runs, before and after the ring's wrap, so that the copy vectorises.
void copyHistory(const PitchDetector& d, float* history) {
    const std::int32_t newest = (d.monoWriteIndex - 1) & (monoRingSize - 1);
    const std::int32_t beforeWrap = newest + 1 < differenceHistoryLength ? newest + 1 : differenceHistoryLength;
    const float* ring = d.monoRing;
    for (std::int32_t j = 0; j < beforeWrap; ++j) history[j] = ring[newest - j];
    for (std::int32_t j = beforeWrap; j < differenceHistoryLength; ++j)
        history[j] = ring[monoRingSize + newest - j];
}

void normalize(PitchDetector& d, std::int32_t maxLag) {
    double sum = 0.0;
    for (std::int32_t lag = 1; lag <= maxLag; ++lag) {
        sum += static_cast<double>(d.yinDifference[lag]);
        d.yinNormalized[lag] = sum > 1e-9 ? (static_cast<float>(lag) * d.yinDifference[lag]) /
                                                static_cast<float>(sum)
                                          : 1.0f;
    }
}

// The weighting factor of each search lag at the rate, from sin and cos once per rate
// rather than once per analysis (the search lags depend on the rate alone).
void buildLagWeights(PitchDetector& d, const LagRange& range, float rate) {
    for (std::int32_t lag = range.minLag; lag <= range.maxLag; ++lag) {
        const double fr = static_cast<double>(rate / static_cast<float>(lag));
        const double sc = maths::sin((fr / 172.0) * pi) * maths::cos((fr / 86.0) * pi);
        d.lagWeights[lag] = 1.0 - sc * 0.08;
    }
    d.weightRate = rate;
}

void weightByFrequency(PitchDetector& d, const LagRange& range, float rate) {
    if (d.weightRate != rate) buildLagWeights(d, range, rate);
    for (std::int32_t lag = range.minLag; lag <= range.maxLag; ++lag)
        d.yinNormalized[lag] = static_cast<float>(d.lagWeights[lag] * static_cast<double>(d.yinNormalized[lag]));
}

// Parabolic refinement around the chosen lag. At the last lag there is no right-hand
// value, so the integer lag stands.
float refinedLag(const PitchDetector& d, std::int32_t lag, std::int32_t maxLag) {
    if (lag >= maxLag) return static_cast<float>(lag);
    const float a = d.yinNormalized[lag - 1];
    const float b = d.yinNormalized[lag];
    const float c = d.yinNormalized[lag + 1];
    const float den = (a - (b + b)) + c;
    const float shift = std::fabs(den) > 1e-6f ? ((a - c) * 0.5f) / den : 0.0f;
    return static_cast<float>(lag) + shift;
}

}  // namespace

LagRange detectorLagRange(float rate) {
    const float longest = rate / 65.0f;
    // Also rejects a rate that is not finite or not a number.
    if (!(std::isfinite(longest) && longest >= 1.0f)) return {false, 0, 0};
    std::int32_t minLag = truncateLag(rate / 1100.0f);
    if (minLag < 2) minLag = 2;
    std::int32_t maxLag = truncateLag(longest);
    if (maxLag > yinSize - 1) maxLag = yinSize - 1;
    return {true, minLag, maxLag};
}

std::int32_t chooseLag(const float* normalized, std::int32_t minLag, std::int32_t maxLag) {
    for (std::int32_t lag = minLag; lag <= maxLag; ++lag) {
        if (normalized[lag] < voicingThreshold) {
            while (lag < maxLag && normalized[lag + 1] < normalized[lag]) ++lag;
            return lag;
        }
    }
    std::int32_t chosen = -1;
    float best = 1e9f;
    for (std::int32_t lag = minLag; lag <= maxLag; ++lag) {
        if (normalized[lag] < best) {
            best = normalized[lag];
            chosen = lag;
        }
    }
    return chosen;
}

PitchResult PitchDetector::detectPitch(float rms) {
    if (rms < silenceThreshold) return noPitch;
    const float rate = detectorRate;
    const LagRange range = detectorLagRange(rate);
    if (!range.valid) return noPitch;

    float history[differenceHistoryLength];
    copyHistory(*this, history);
    selectedDifferenceKernel(history, range.maxLag, yinDifference + 1);
    normalize(*this, range.maxLag);
    if (range.minLag > range.maxLag) return noPitch;
    weightByFrequency(*this, range, rate);

    const std::int32_t lag = chooseLag(yinNormalized, range.minLag, range.maxLag);
    if (lag < 0) return noPitch;
    const float cf = 1.0f - yinNormalized[lag];
    float confidence;
    if (cf >= 1.0f) {
        confidence = 1.0f;
    } else if (cf > 0.0f) {
        confidence = cf;
        if (cf < minimumConfidence) return {0.0f, confidence};
    } else {
        return noPitch;
    }
    const float t = refinedLag(*this, lag, range.maxLag);
    if (t <= 0.0f) return {0.0f, confidence};
    return {rate / t, confidence};
}
