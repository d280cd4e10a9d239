// The difference function with SSE2, which every x86-64 CPU has: 16 lags per block.
#include <emmintrin.h>

#include "difference_blocks.h"

namespace {

struct Sse2 {
    using Floats = __m128;
    using Doubles = __m128d;
    static constexpr int floatLanes = 4;
    static Floats broadcast(float v) { return _mm_set1_ps(v); }
    static Floats load(const float* p) { return _mm_loadu_ps(p); }
    static Floats subtract(Floats a, Floats b) { return _mm_sub_ps(a, b); }
    static Floats multiply(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    static Doubles zero() { return _mm_setzero_pd(); }
    static void store(double* p, Doubles v) { _mm_storeu_pd(p, v); }
    static void addWidened(Doubles& low, Doubles& high, Floats squares) {
        low = _mm_add_pd(low, _mm_cvtps_pd(squares));
        high = _mm_add_pd(high, _mm_cvtps_pd(_mm_movehl_ps(squares, squares)));
    }
};

}  // namespace

void differenceBaseline(const float* history, std::int32_t lagCount, float* difference) {
    differenceInBlocks<Sse2, 8>(history, lagCount, difference);
}
