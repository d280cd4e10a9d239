// How a parameter's stored value reads as a key, a scale, a speed, a gain or a switch, and the
// clamp that keeps every written value in [0, 1]. Shared by the engine, the host's texts and
// the editor; pure functions, any thread, real-time safe. Single-precision products, as the
// readings are defined on them.
#pragma once

#include <cstdint>

#include "rounding.h"

// round(product) with halves away from zero, clamped to 0..maxIndex (NaN reads as 0).
inline std::int32_t roundedIndex(float product, std::int32_t maxIndex) {
    const float r = roundHalfAway(product);
    if (!(r > 0.0f)) return 0;
    if (r >= static_cast<float>(maxIndex)) return maxIndex;
    return static_cast<std::int32_t>(r);
}

inline std::int32_t rootKeyIndex(float v) { return roundedIndex(v * 11.0f, 11); }
inline std::int32_t scaleIndex(float v) { return roundedIndex(v * 4.0f, 4); }

// Below this Retune Speed the texts show the zero-speed ("robot") reading.
inline bool isRobotSpeed(float v) { return v < 0.05f; }
inline std::int32_t retuneSpeedMs(float v) { return static_cast<std::int32_t>(v * 60.0f); }
inline std::int32_t wholePercent(float v) { return static_cast<std::int32_t>(v * 100.0f); }
inline float outputGainDb(float v) { return (v - 0.5f) * 24.0f; }
inline bool isBypassed(float v) { return v > 0.5f; }

// 1.0 for values at or above 1 and for NaN; +0.0 for zero, negatives and -0.0.
inline float clampParameter(float value) {
    if (!(1.0f > value)) return 1.0f;
    if (0.0f < value) return value;
    return 0.0f;
}
