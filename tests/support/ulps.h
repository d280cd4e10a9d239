// The distance between two floats in units in the last place: the count of floats between
// them, so neighbours are 1 apart and +0 and -0 are the same.
#pragma once

#include <cstdint>
#include <cstring>

inline std::int64_t ulpsBetween(float a, float b) {
    std::int32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    const std::int64_t ox = x < 0 ? -static_cast<std::int64_t>(x & 0x7FFFFFFF) : x;
    const std::int64_t oy = y < 0 ? -static_cast<std::int64_t>(y & 0x7FFFFFFF) : y;
    return ox > oy ? ox - oy : oy - ox;
}
