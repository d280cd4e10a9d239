// The frequency of a periodic stretch of output, by the tests' own estimator (not the
// plug-in's): normalized autocorrelation over the lags of a frequency range, with parabolic
// interpolation of the peak. Test code; any thread.
#pragma once

#include <cmath>
#include <vector>

inline double autocorrelationPitch(const float* x, int length, double rate, double lowHz,
                                   double highHz) {
    const int minLag = static_cast<int>(rate / highHz), maxLag = static_cast<int>(rate / lowHz) + 1;
    std::vector<double> r(maxLag + 2);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (int i = 0; i + lag < length; ++i) {
            xy += static_cast<double>(x[i]) * x[i + lag];
            xx += static_cast<double>(x[i]) * x[i];
            yy += static_cast<double>(x[i + lag]) * x[i + lag];
        }
        r[lag] = xy / std::sqrt(xx * yy + 1e-30);  // silence reads as no peak
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[lag] > r[best]) best = lag;
    const double a = r[best - 1], b = r[best], c = r[best + 1];
    const double denominator = a - 2.0 * b + c;
    const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return rate / (best + shift);
}

inline double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }
