// The choice of the CPU path by CPU feature (vector_path.h).
#include "vector_path.h"

#include "maths/maths_arrays.h"

#include <cstdlib>
#include <cstring>

namespace {

// __builtin_cpu_init first: these may run during static initialisation. The queries also
// check that the operating system saves the wider registers.
bool always() { return true; }
bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
bool hasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

struct PathEntry {
    const char* key;  // the path's name for VIRESKA_VECTOR_PATH
    const char* name;
    bool (*supported)();
    DifferenceKernel kernel;
    const maths::MathsArrays* maths;
};

const PathEntry pathTable[vectorPathCount] = {
    {"baseline", "baseline (SSE2)", always, differenceBaseline, &maths::mathsArraysBaseline},
    {"avx2", "AVX2", hasAvx2, differenceAvx2, &maths::mathsArraysAvx2},
    {"avx512", "AVX-512", hasAvx512, differenceAvx512, &maths::mathsArraysAvx512},
};

const PathEntry& widestPath() {
    for (int i = vectorPathCount - 1; i > 0; --i)
        if (pathTable[i].supported()) return pathTable[i];
    return pathTable[0];
}

// Tests pin a path with the environment variable VIRESKA_VECTOR_PATH (baseline, avx2 or
// avx512), read once at load; a name the CPU cannot run, or an unknown one, leaves the
// widest. Every path gives the same bits, so only the speed depends on it.
const PathEntry& chosenPath() {
    const char* wanted = std::getenv("VIRESKA_VECTOR_PATH");
    if (wanted != nullptr)
        for (const PathEntry& entry : pathTable)
            if (std::strcmp(wanted, entry.key) == 0 && entry.supported()) return entry;
    return widestPath();
}

const PathEntry& initialPath = chosenPath();

}  // namespace

// Initialised while the module (or program) loads, before any audio call: no lock later.
DifferenceKernel selectedDifferenceKernel = initialPath.kernel;
const maths::MathsArrays* selectedMathsArrays = initialPath.maths;

bool selectVectorPath(VectorPath path) {
    if (!vectorPathSupported(path)) return false;
    selectedDifferenceKernel = differenceKernelFor(path);
    selectedMathsArrays = mathsArraysFor(path);
    return true;
}

bool vectorPathSupported(VectorPath path) {
    return pathTable[static_cast<int>(path)].supported();
}

DifferenceKernel differenceKernelFor(VectorPath path) {
    return pathTable[static_cast<int>(path)].kernel;
}

const maths::MathsArrays* mathsArraysFor(VectorPath path) { return pathTable[static_cast<int>(path)].maths; }

const char* vectorPathName(VectorPath path) { return pathTable[static_cast<int>(path)].name; }

const char* vectorPathKey(VectorPath path) { return pathTable[static_cast<int>(path)].key; }
