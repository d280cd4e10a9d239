// The difference function with AVX-512F (built with -mavx512f, run only where the CPU has
// it): 128 lags per block.
#include <immintrin.h>

#include "difference_blocks.h"

namespace {

struct Avx512 {
    using Floats = __m512;
    using Doubles = __m512d;
    static constexpr int floatLanes = 16;
    static Floats broadcast(float v) { return _mm512_set1_ps(v); }
    static Floats load(const float* p) { return _mm512_loadu_ps(p); }
    static Floats subtract(Floats a, Floats b) { return _mm512_sub_ps(a, b); }
    static Floats multiply(Floats a, Floats b) { return _mm512_mul_ps(a, b); }
    static Doubles zero() { return _mm512_setzero_pd(); }
    static void store(double* p, Doubles v) { _mm512_storeu_pd(p, v); }
    static void addWidened(Doubles& low, Doubles& high, Floats squares) {
        const __m256 upper =
            _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(squares), 1));
        low = _mm512_add_pd(low, _mm512_cvtps_pd(_mm512_castps512_ps256(squares)));
        high = _mm512_add_pd(high, _mm512_cvtps_pd(upper));
    }
};

}  // namespace

void differenceAvx512(const float* history, std::int32_t lagCount, float* difference) {
    differenceInBlocks<Avx512, 16>(history, lagCount, difference);
}
