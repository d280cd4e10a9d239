// The SSE control register in its standard setting (round to nearest, no flush-to-zero,
// no denormals-are-zero, every exception masked) for the life of the object, and the
// caller's setting back afterwards: hosts often run their audio threads with
// flush-to-zero on, which would change the engine's bits, and expect a plug-in to leave
// the register as it found it. Audio thread; real-time safe.
#pragma once

#include <xmmintrin.h>

class StandardFloatMode {
public:
    StandardFloatMode() : saved_(_mm_getcsr()) { _mm_setcsr(standard); }
    ~StandardFloatMode() { _mm_setcsr(saved_); }
    StandardFloatMode(const StandardFloatMode&) = delete;
    StandardFloatMode& operator=(const StandardFloatMode&) = delete;

private:
    static constexpr unsigned int standard = 0x1F80;
    unsigned int saved_;
};
