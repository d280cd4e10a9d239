// The tests' own pitch estimator, independent of the engine's detector: the normalised
// autocorrelation's highest peak over the lags of a frequency band, refined by a parabola
// through its neighbours. For steady periodic signals.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace measure {

// Frequency in Hz of x[0 .. length) at `rate`, searched between lowHz and highHz.
inline double periodicHz(const float* x, std::size_t length, double rate, double lowHz,
                         double highHz) {
    const int minLag = static_cast<int>(rate / highHz);
    const int maxLag = static_cast<int>(rate / lowHz) + 1;
    std::vector<double> r(static_cast<std::size_t>(maxLag) + 2, 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        const std::size_t shift = static_cast<std::size_t>(lag);
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = 0; i + shift < length; ++i) {
            xy += static_cast<double>(x[i]) * x[i + shift];
            xx += static_cast<double>(x[i]) * x[i];
            yy += static_cast<double>(x[i + shift]) * x[i + shift];
        }
        r[shift] = xy / std::sqrt(xx * yy + 1e-30);
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[static_cast<std::size_t>(lag)] > r[static_cast<std::size_t>(best)]) best = lag;
    const std::size_t b = static_cast<std::size_t>(best);
    const double denominator = r[b - 1] - 2.0 * r[b] + r[b + 1];
    const double refine = denominator != 0.0 ? 0.5 * (r[b - 1] - r[b + 1]) / denominator : 0.0;
    return rate / (best + refine);
}

inline double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

}  // namespace measure
