// Run-time choice of the difference kernel by CPU feature. The module must load on any
// x86-64 CPU, so the wider kernels are only ever called where the CPU reports them.
#include "difference.h"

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
    const char* name;
    bool (*supported)();
    DifferenceKernel kernel;
};

const PathEntry pathTable[vectorPathCount] = {
    {"baseline (SSE2)", always, differenceBaseline},
    {"AVX2", hasAvx2, differenceAvx2},
    {"AVX-512", hasAvx512, differenceAvx512},
};

DifferenceKernel widestKernel() {
    for (int i = vectorPathCount - 1; i > 0; --i)
        if (pathTable[i].supported()) return pathTable[i].kernel;
    return pathTable[0].kernel;
}

}  // namespace

// Initialised while the module (or program) loads, before any audio call: no lock later.
DifferenceKernel selectedDifferenceKernel = widestKernel();

bool selectVectorPath(VectorPath path) {
    if (!vectorPathSupported(path)) return false;
    selectedDifferenceKernel = differenceKernelFor(path);
    return true;
}

bool vectorPathSupported(VectorPath path) {
    return pathTable[static_cast<int>(path)].supported();
}

DifferenceKernel differenceKernelFor(VectorPath path) {
    return pathTable[static_cast<int>(path)].kernel;
}

const char* vectorPathName(VectorPath path) { return pathTable[static_cast<int>(path)].name; }
