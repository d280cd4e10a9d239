// The detector's difference function, d(lag) = 2 * sum over k = 0..511 of
// (y[2k] - y[2k + lag])^2 on a newest-first copy y of the mono history, with one kernel per
// instruction set. Every kernel keeps each lag's double sum in the order k = 0..511, so all
// give identical results; the CPU path (vector_path.h) picks the kernel the detector runs.
// Audio thread (and tests); real-time safe.
#pragma once

#include <cstdint>

constexpr std::int32_t differenceTerms = 512;
constexpr std::int32_t differenceMaxLag = 1023;
// Kernels compute lags in whole blocks; the last block, rounded up from the largest lag,
// stays within this many.
constexpr std::int32_t differenceLagCapacity = 1024;
// Samples of history a kernel may read: the newest and 2 * 511 + the capacity older ones.
constexpr std::int32_t differenceHistoryLength = 2 * (differenceTerms - 1) + differenceLagCapacity + 1;

// Writes d(1) .. d(lagCount) to difference[0 .. lagCount - 1] and nothing beyond;
// 1 <= lagCount <= differenceLagCapacity; history holds differenceHistoryLength samples.
using DifferenceKernel = void (*)(const float* history, std::int32_t lagCount, float* difference);

void differenceBaseline(const float* history, std::int32_t lagCount, float* difference);
void differenceAvx2(const float* history, std::int32_t lagCount, float* difference);
void differenceAvx512(const float* history, std::int32_t lagCount, float* difference);
