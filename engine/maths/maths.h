// The engine's, readings' and editor's own mathematics functions, so that the module gives
// the same bits on every Windows and under Wine. Each is within 1 ulp of the correctly
// rounded result; the float forms go through double. Pure; any thread; real-time safe.
#pragma once

namespace maths {

// The doubles the engine's formulas take as written.
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double goldenRatio = 1.618033988749895;

double sin(double x);
double cos(double x);
double atan(double x);
double tanh(double x);
double exp(double x);
double log2(double x);
double pow(double x, double y);

float sin(float x);
float cos(float x);
float tanh(float x);
float pow(float x, float y);

}  // namespace maths
