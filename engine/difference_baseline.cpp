// The difference function with SSE2, which every x86-64 CPU has: 16 lags per block.
#include <emmintrin.h>

#include "difference_blocks.h"

namespace {

// Four floats fit one 128-bit register but only two doubles do, so each vector of squares feeds
// two sum registers.
struct Sse2 {
    using Floats = __m128;
    using Doubles = __m128d;
    static constexpr int sumLanes = 2;
    static constexpr int sumsPerLoad = 2;
    static Floats broadcast(float v) { return _mm_set1_ps(v); }
    static Floats load(const float* p) { return _mm_loadu_ps(p); }
    static Floats subtract(Floats a, Floats b) { return _mm_sub_ps(a, b); }
    static Floats multiply(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    static Doubles zero() { return _mm_setzero_pd(); }
    static void store(double* p, Doubles v) { _mm_storeu_pd(p, v); }
    static void accumulate(Doubles* sums, Floats squares) {
        sums[0] = _mm_add_pd(sums[0], _mm_cvtps_pd(squares));
        // _mm_cvtps_pd widens only the low two floats, so _mm_movehl_ps first brings squares 2 and
        // 3 down into the next register, keeping lane order.
        sums[1] = _mm_add_pd(sums[1], _mm_cvtps_pd(_mm_movehl_ps(squares, squares)));
    }
};

}  // namespace

void differenceBaseline(const float* history, std::int32_t lagCount, float* difference) {
    // Eight registers of two sums give 16 lags per block; lag 1023 rounds up to 1024, within the
    // capacity.
    differenceInBlocks<Sse2, 8>(history, lagCount, difference);
}
