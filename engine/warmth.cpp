// The warmth computation: saturation target and warp control from the analysis result,
// the input and transient levels and the prime flags. A closed formula, all in double.
#include <cmath>

#include "engine.h"
#include "maths/maths.h"

namespace {

using maths::goldenRatio;
using maths::pi;
using maths::twoPi;

// The formula's constants, as written (none is derived at run time):
constexpr double barkSquareScale = 162.51651148859455;  // weight of the squared Bark value
constexpr double shapeScale = 0.13113548180315895;      // scale of the A term
constexpr double spreadScale = 5.0832036923152595;      // pi times the golden ratio
constexpr double levelScale = 26.666666666666668;       // 80 / 3, on the level term
constexpr double phaseOffset = 0.8224670334241132;      // pi squared / 12
constexpr std::int32_t lastBin = primeFlagCount - 1;

// The whole part of f / (rate / 2) * 512, held to 0..512; NaN counts as 0.
std::int32_t primeBin(double frequency, double sampleRate) {
    const double bin = (frequency / (sampleRate * 0.5)) * 512.0;
    if (!(bin > 0.0)) return 0;
    if (bin >= static_cast<double>(lastBin)) return lastBin;
    return static_cast<std::int32_t>(bin);
}

double largest(double a, double b) { return a > b ? a : b; }

}  // namespace

WarmthResult PluginState::computeWarmth(double f, double c, double wf) const {
    const double z = (maths::atan(0.00076 * f) * 13.0 + maths::atan((f / 7500.0) * (f / 7500.0)) * 3.5) / 24.0;
    const double q = c / 100.0;
    const double omega = (f / sampleRate) * twoPi;
    const double q3 = maths::pow(q, 3.0);
    const double omega3 = maths::pow(omega, 3.0);
    const double y = ((z * z) * barkSquareScale) * 0.01;
    const double a = (((1.0 / (std::fabs(c) * 0.05 + 1.0)) * omega) * q3 + (y - q3 * (omega / 6.0))) *
                     0.13113548180315895;
    const double b = ((omega3 * 0.01 - q * q) + (y - (omega / 6.0) * q)) * 0.0529177;
    const double spread = 1.0 / (std::fabs(b * 0.1) + 0.1);
    const double t =
        (maths::sin(pi * (a * 0.1)) * maths::cos((spread < 5.0 ? spread : 5.0) * spreadScale)) * 0.25;

    const std::int32_t bin = primeBin(f, sampleRate);
    double p = 0.0;
    if (bin < static_cast<std::int32_t>(primeFlags.size()) && primeFlags[bin])
        p = (maths::sin((f / 172.0) * pi) * maths::cos(pi * (f / 86.0))) * 0.35;

    const double v = maths::pow(largest(largest(0.6 * inputLevel, std::fabs(c) / 100.0), 0.0001), 1.5);
    const double h = ((transientLevel + maths::tanh(a - b)) * 0.25) * 0.25;
    const double g = (0.5 * a + 0.5 * b) / (std::fabs(a * 0.1) + 0.04);

    const double s1 = ((a * 0.35 + b * 0.35) + t * 0.3) * (p + 1.0);
    const double s2 = ((v * levelScale) * 0.035) * 0.3 + h;
    const double s3 = ((0.15 / (g * g + 1.0)) * 0.3 + (maths::cos(goldenRatio * omega) * 0.15) * 0.25) +
                      ((maths::sin((omega + omega) + phaseOffset) * 0.2) / (std::fabs(g) + 1.0)) * 0.25;
    double r = ((s1 + s2) + s3) * wf;

    const double m = largest(0.7 * inputLevel, std::fabs(q));
    double dm = ((((116.0 * m) * m - 0.00375) * 100.0) / 20.0) / 580.0;
    if (dm >= 4.0) dm = 4.0;
    if (dm > 0.0) r = r * (1.0 / ((0.5 * dm) * dm + 1.0));
    return {r, g};
}
