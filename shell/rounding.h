// Rounding to nearest with halves away from zero, exact for every value. The runtime's
// round/roundf/lround add 0.5 first and so round the value just below a half upwards.
// Pure functions; any thread, real-time safe.
#pragma once

#include <cstdint>

inline float roundHalfAway(float x) {
    if (!(x < 8388608.0f && x > -8388608.0f)) return x;  // already whole, infinite or NaN
    float t = static_cast<float>(static_cast<std::int32_t>(x));
    const float fraction = x - t;  // exact
    if (fraction >= 0.5f) t += 1.0f;
    if (fraction <= -0.5f) t -= 1.0f;
    return t;
}

inline double roundHalfAway(double x) {
    if (!(x < 4503599627370496.0 && x > -4503599627370496.0)) return x;
    double t = static_cast<double>(static_cast<std::int64_t>(x));
    const double fraction = x - t;  // exact
    if (fraction >= 0.5) t += 1.0;
    if (fraction <= -0.5) t -= 1.0;
    return t;
}
