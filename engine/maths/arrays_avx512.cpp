// The mathematics arrays with AVX-512F (built with -mavx512f, run only where the CPU has it).
#include "arrays_lanes.h"

namespace maths {

const MathsArrays mathsArraysAvx512 = arraysOf<Doubles8>();

}  // namespace maths
