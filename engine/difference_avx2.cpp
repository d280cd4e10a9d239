// The difference function with AVX2 (built with -mavx2, run only where the CPU has it):
// 32 lags per block; the squares of four lags widen straight into one register of sums.
#include <immintrin.h>

#include "difference_blocks.h"

namespace {

struct Avx2 {
    using Floats = __m128;
    using Doubles = __m256d;
    static constexpr int sumLanes = 4;
    static constexpr int sumsPerLoad = 1;
    static Floats broadcast(float v) { return _mm_set1_ps(v); }
    static Floats load(const float* p) { return _mm_loadu_ps(p); }
    static Floats subtract(Floats a, Floats b) { return _mm_sub_ps(a, b); }
    static Floats multiply(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    static Doubles zero() { return _mm256_setzero_pd(); }
    static void store(double* p, Doubles v) { _mm256_storeu_pd(p, v); }
    static void accumulate(Doubles* sums, Floats squares) {
        sums[0] = _mm256_add_pd(sums[0], _mm256_cvtps_pd(squares));
    }
};

}  // namespace

void differenceAvx2(const float* history, std::int32_t lagCount, float* difference) {
    differenceInBlocks<Avx2, 8>(history, lagCount, difference);
}
