// The mathematics arrays with SSE2, which every x86-64 CPU has.
#include "arrays_lanes.h"

namespace maths {

const MathsArrays mathsArraysBaseline = arraysOf<Doubles2>();

}  // namespace maths
