// Whole arrays of sines, cosines and float hyperbolic tangents, one form per instruction
// set (baseline SSE2, AVX2, AVX-512F), each lane giving exactly what the scalar form gives.
// Audio thread (and tests); real-time safe; x and y may be the same array.
#pragma once

namespace maths {

struct MathsArrays {
    void (*sine)(const double* x, double* y, int count);
    void (*cosine)(const double* x, double* y, int count);
    void (*tanh)(const float* x, float* y, int count);
};

extern const MathsArrays mathsArraysBaseline;
extern const MathsArrays mathsArraysAvx2;
extern const MathsArrays mathsArraysAvx512;

}  // namespace maths
