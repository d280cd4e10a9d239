// The blocked form of the difference function shared by the per-instruction-set kernels:
// k outer, a block of lags inner, each lag with its own double accumulator in vector
// registers, so each sum still runs k = 0..511 while many sums advance together.
// Included once by each kernel's source, which supplies the vector operations; the
// anonymous namespace keeps each instruction set's copy inside its own object file.
// Audio thread (through the kernels); real-time safe.
#pragma once

#include <cstdint>

#include "difference.h"

namespace {

// Isa provides: Floats and Doubles (sumLanes sums each), sumsPerLoad (how many sum
// registers one vector of floats fills), broadcast, load, subtract, multiply, zero, store,
// and accumulate(sums, squares), which widens the squares to double and adds them to
// sumsPerLoad consecutive sum registers in lane order.
template <class Isa, int SumRegisters>
inline void differenceInBlocks(const float* history, std::int32_t lagCount, float* difference) {
    constexpr int sumLanes = Isa::sumLanes;
    constexpr int perLoad = Isa::sumsPerLoad;
    constexpr int blockLags = SumRegisters * sumLanes;
    static_assert(SumRegisters % perLoad == 0, "whole loads per block");
    static_assert((differenceMaxLag + blockLags - 1) / blockLags * blockLags <= differenceLagCapacity,
                  "the last block must stay within the history");
    for (std::int32_t first = 0; first < lagCount; first += blockLags) {
        typename Isa::Doubles sums[SumRegisters];
        for (int s = 0; s < SumRegisters; ++s) sums[s] = Isa::zero();
        const float* lagged = history + first + 1;
        for (std::int32_t k = 0; k < differenceTerms; ++k) {
            const typename Isa::Floats newer = Isa::broadcast(history[2 * k]);
            const float* older = lagged + 2 * k;
#pragma GCC unroll 16
            for (int s = 0; s < SumRegisters; s += perLoad) {
                const typename Isa::Floats diff =
                    Isa::subtract(newer, Isa::load(older + s * sumLanes));
                Isa::accumulate(sums + s, Isa::multiply(diff, diff));
            }
        }
        alignas(64) double lane[blockLags];
        for (int s = 0; s < SumRegisters; ++s) Isa::store(lane + s * sumLanes, sums[s]);
        const std::int32_t count = lagCount - first < blockLags ? lagCount - first : blockLags;
        for (std::int32_t i = 0; i < count; ++i)
            difference[first + i] = static_cast<float>(2.0 * lane[i]);
    }
}

}  // namespace
