// Level and transient followers: the normalised input peak and a smoothed, normalised
// fourth difference of a fast peak follower, feeding the warmth computation.
#include <cmath>

#include "engine.h"

namespace {

// Keeps NaN, infinities and absurd values out of the followers.
constexpr float largestPeak = 1000000.0f;
constexpr double envelopeFloor = 0.001;
constexpr double transientFloor = 0.02;

float peakOf(float left, float right) {
    const float l = std::fabs(left);
    const float r = std::fabs(right);
    const float p = r > l ? r : l;
    return p >= 0.0f && p < largestPeak ? p : 0.0f;
}

double limitUnit(double q) {
    if (q < 1.0) return q > -1.0 ? q : -1.0;
    return 1.0;  // also NaN
}

}  // namespace

void PluginState::updateFollowers(float left, float right) {
    const double p = static_cast<double>(peakOf(left, right));

    double e = peakEnvelope * peakDecayCoeff;
    if (!(e > p)) e = p;
    if (envelopeFloor > e) e = envelopeFloor;
    peakEnvelope = e;

    double x = p / peakEnvelope;
    if (!(x < 1.0)) x = 1.0;
    const double c = x > inputLevel ? attackCoeff : releaseCoeff;
    inputLevel = (1.0 - c) * x + c * inputLevel;
    fastPeak = (x - fastPeak) * fastCoeff + fastPeak;

    decimationCounter += 1;
    if (decimationCounter >= decimation) {
        decimationCounter = 0;
        double* h = fastPeakHistory;
        const double f = fastPeak;
        const double delta = (((f - 4.0 * h[0]) + 6.0 * h[1]) - 4.0 * h[2]) + h[3];
        h[3] = h[2];
        h[2] = h[1];
        h[1] = h[0];
        h[0] = f;
        const double magnitude = std::fabs(delta);
        double t = transientNorm * transientDecayCoeff;
        if (!(t > magnitude)) t = magnitude;
        if (transientFloor > t) t = transientFloor;
        transientNorm = t;
        transient = limitUnit(delta / transientNorm);
    }
    transientLevel = (transient - transientLevel) * transientSmoothCoeff + transientLevel;
}
