// The difference function with AVX-512F (built with -mavx512f, run only where the CPU has
// it): 128 lags per block.
#include <immintrin.h>

#include "difference_blocks.h"

namespace {

// Differences and squares in 256-bit registers, sums in 512-bit ones: each widening
// fills a whole register, with no extraction of upper halves.
struct Avx512 {
    using Floats = __m256;
    using Doubles = __m512d;
    static constexpr int sumLanes = 8;
    static constexpr int sumsPerLoad = 1;
    static Floats broadcast(float v) { return _mm256_set1_ps(v); }
    static Floats load(const float* p) { return _mm256_loadu_ps(p); }
    static Floats subtract(Floats a, Floats b) { return _mm256_sub_ps(a, b); }
    static Floats multiply(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
    static Doubles zero() { return _mm512_setzero_pd(); }
    static void store(double* p, Doubles v) { _mm512_storeu_pd(p, v); }
    static void accumulate(Doubles* sums, Floats squares) {
        sums[0] = _mm512_add_pd(sums[0], _mm512_cvtps_pd(squares));
    }
};

}  // namespace

void differenceAvx512(const float* history, std::int32_t lagCount, float* difference) {
    differenceInBlocks<Avx512, 16>(history, lagCount, difference);
}
