// The floating-point environment the module computes in, for the life of the object: the SSE
// control register in its standard setting (round to nearest, no flush-to-zero, no
// denormals-are-zero, every exception masked) and every x87 exception masked; afterwards the
// caller's registers back exactly, their flags included. Hosts run their threads with
// flush-to-zero on, which would change the engine's bits, or with exceptions unmasked, which
// would turn a host's NaN or an inexact result into a trap; and they expect a plug-in to leave
// the registers as it found them. Every entry point that computes (or formats) takes it.
// Any thread; real-time safe.
#pragma once

#include <xmmintrin.h>

class StandardFloatMode {
public:
    StandardFloatMode() : saved_(_mm_getcsr()) {
        // FNSTENV masks every x87 exception once it has stored the environment.
        __asm__ volatile("fnstenv %0" : "=m"(x87_) : : "memory");
        _mm_setcsr(standard);
        __asm__ volatile("" : : : "memory");
    }
    ~StandardFloatMode() {
        __asm__ volatile("" : : : "memory");
        _mm_setcsr(saved_);
        __asm__ volatile("fldenv %0" : : "m"(x87_) : "memory");
    }
    StandardFloatMode(const StandardFloatMode&) = delete;
    StandardFloatMode& operator=(const StandardFloatMode&) = delete;

private:
    static constexpr unsigned int standard = 0x1F80;
    struct X87Environment {
        unsigned char bytes[28];
    };
    unsigned int saved_;
    X87Environment x87_;
};

// A number that arrived in a register (a host's argument), made available only once the mode
// is set: the compiler may otherwise compare or compute with it before the constructor runs.
inline float inStandardMode(const StandardFloatMode&, float value) {
    __asm__ volatile("" : "+x"(value));
    return value;
}
