// The mathematics functions as the module had them before its own: the platform's, lane by
// lane. Built only into the benchmark's comparison module (VIRESKA_PLATFORM_MATHS).
#include <cmath>

#include "maths/maths.h"
#include "maths/maths_arrays.h"

namespace maths {

double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double atan(double x) { return std::atan(x); }
double tanh(double x) { return std::tanh(x); }
double exp(double x) { return std::exp(x); }
double log2(double x) { return std::log2(x); }
double pow(double x, double y) { return std::pow(x, y); }
float sin(float x) { return std::sin(x); }
float cos(float x) { return std::cos(x); }
float tanh(float x) { return std::tanh(x); }
float pow(float x, float y) { return std::pow(x, y); }

namespace {

void sineArray(const double* x, double* y, int count) {
    for (int i = 0; i < count; ++i) y[i] = std::sin(x[i]);
}
void cosineArray(const double* x, double* y, int count) {
    for (int i = 0; i < count; ++i) y[i] = std::cos(x[i]);
}
void tanhArray(const float* x, float* y, int count) {
    for (int i = 0; i < count; ++i) y[i] = std::tanh(x[i]);
}

}  // namespace

const MathsArrays mathsArraysBaseline = {sineArray, cosineArray, tanhArray};
const MathsArrays mathsArraysAvx2 = mathsArraysBaseline;
const MathsArrays mathsArraysAvx512 = mathsArraysBaseline;

}  // namespace maths
