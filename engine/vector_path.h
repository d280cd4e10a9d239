// The CPU path of the engine's vector code: baseline SSE2, AVX2 or AVX-512F, each with its
// difference kernel and its mathematics arrays. Every path gives the same bits; only the speed
// depends on it. The module must load on any x86-64 CPU, so a wider path runs only where the
// CPU reports it.
#pragma once

#include "difference.h"

namespace maths {
struct MathsArrays;
}

enum class VectorPath { baseline, avx2, avx512 };
constexpr int vectorPathCount = 3;

// Whether the running CPU can execute a path, the path's kernel and arrays, its name for
// people and its key (the name VIRESKA_VECTOR_PATH takes: baseline, avx2, avx512). Any thread.
bool vectorPathSupported(VectorPath path);
DifferenceKernel differenceKernelFor(VectorPath path);
const maths::MathsArrays* mathsArraysFor(VectorPath path);
const char* vectorPathName(VectorPath path);
const char* vectorPathKey(VectorPath path);

// The path the engine runs: the widest supported (or the one VIRESKA_VECTOR_PATH pins),
// chosen once while the module loads. Its difference kernel and its mathematics arrays:
extern DifferenceKernel selectedDifferenceKernel;
extern const maths::MathsArrays* selectedMathsArrays;

// Makes the engine run a supported path from now on, for benchmarks and tests; false (and
// no change) for one the CPU lacks. Not while a block runs.
bool selectVectorPath(VectorPath path);
