// The mathematics arrays with AVX2 (built with -mavx2, run only where the CPU has it).
#include "arrays_lanes.h"

namespace maths {

const MathsArrays mathsArraysAvx2 = arraysOf<Doubles4>();

}  // namespace maths
