// Constant tables of the mathematics functions, generated offline (make_tables.py).
#pragma once

#include <cstdint>

namespace maths {

// A value as the sum of two doubles, the second below half an ulp of the first.
struct DoublePair {
    double hi;
    double lo;
};

extern const DoublePair exp2Table[64];   // 2^(j / 64)
extern const DoublePair log2Table[128];  // log2(1 + (j + 0.5) / 128)
extern const DoublePair atanTable[65];   // atan(j / 64)
// The bits of 2/pi after the binary point, 32 per word, most significant first.
extern const std::uint32_t twoOverPiWords[48];

}  // namespace maths
