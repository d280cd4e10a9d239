// A host that runs with floating-point exceptions unmasked (hosts built with some older
// toolchains unmask invalid operation, division by zero and overflow; a strict one unmasks
// all six) hands the module extreme numbers. No entry point may raise an exception, each gives
// the host its MXCSR and x87 registers back as it found them, and what the calls store is
// what the same calls store in the standard mode.
#include <windows.h>
#include <xmmintrin.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "shell/plugin_state.h"
#include "support/module_fixture.h"
#include "support/shared_parent.h"
#include "support/signals.h"

namespace {

// The floating-point fault raised inside a call, or 0. The handler masks every exception in
// the faulting context, so the instruction completes with its default result and the test
// goes on to report the fault.
volatile DWORD lastFault = 0;

bool isFloatFault(DWORD code) {
    switch (code) {
        case STATUS_FLOAT_DENORMAL_OPERAND:
        case STATUS_FLOAT_DIVIDE_BY_ZERO:
        case STATUS_FLOAT_INEXACT_RESULT:
        case STATUS_FLOAT_INVALID_OPERATION:
        case STATUS_FLOAT_OVERFLOW:
        case STATUS_FLOAT_STACK_CHECK:
        case STATUS_FLOAT_UNDERFLOW:
        case STATUS_FLOAT_MULTIPLE_FAULTS:
        case STATUS_FLOAT_MULTIPLE_TRAPS: return true;
        default: return false;
    }
}

LONG CALLBACK maskFloatFault(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!isFloatFault(code)) return EXCEPTION_CONTINUE_SEARCH;
    if (lastFault == 0) lastFault = code;
    CONTEXT& c = *info->ContextRecord;
    c.MxCsr = (c.MxCsr | 0x1F80u) & ~0x3Fu;
    c.FltSave.MxCsr = c.MxCsr;
    c.FltSave.ControlWord |= 0x3F;
    c.FltSave.StatusWord &= ~0x80FF;
    return EXCEPTION_CONTINUE_EXECUTION;
}

struct HostMode {
    const char* name;
    unsigned csr;         // MXCSR: round to nearest, no flush-to-zero, no flags
    std::uint16_t x87;    // x87 control word
};

const HostMode hostModes[] = {
    // Invalid operation, zero divide and overflow unmasked in both units (bit 6 of the x87
    // word always reads as set).
    {"invalid, zero divide and overflow unmasked", 0x1900u, 0x1372},
    {"every exception unmasked", 0x0000u, 0x0340},
};

struct Outcome {
    DWORD fault;
    unsigned csr;
    std::uint16_t x87Control, x87Status;
};

// Runs `call` with the host's registers as `mode` sets them, and reads them back before the
// test's own are restored. Nothing between the two does arithmetic.
template <typename Call>
Outcome underHostMode(const HostMode& mode, Call call) {
    unsigned char saved[28];
    const unsigned savedCsr = _mm_getcsr();
    __asm__ volatile("fnstenv %0" : "=m"(saved));
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(mode.x87));
    _mm_setcsr(mode.csr);
    lastFault = 0;
    call();
    Outcome out;
    out.csr = _mm_getcsr();
    __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(out.x87Control), "=m"(out.x87Status));
    _mm_setcsr(savedCsr);
    __asm__ volatile("fldenv %0" : : "m"(saved));
    out.fault = lastFault;
    return out;
}

::testing::AssertionResult untouched(const HostMode& mode, const Outcome& out) {
    if (out.fault == 0 && out.csr == mode.csr && out.x87Control == mode.x87 &&
        (out.x87Status & 0x3F) == 0)
        return ::testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text,
                  "fault 0x%08lX, MXCSR 0x%04X (was 0x%04X), x87 control 0x%04X (was 0x%04X), "
                  "x87 flags 0x%02X",
                  static_cast<unsigned long>(out.fault), out.csr, mode.csr, out.x87Control,
                  mode.x87, out.x87Status & 0x3F);
    return ::testing::AssertionFailure() << text;
}

float fromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// A host's value, what setParameter stores for it and the rate effSetSampleRate uses.
struct HostValue {
    const char* name;
    float value;
    float stored;
    float rate;
};

const float inf = std::numeric_limits<float>::infinity();
const float tiny = std::numeric_limits<float>::denorm_min();
const HostValue hostValues[] = {
    {"quiet NaN", fromBits(0x7FC00000u), 1.0f, 22050.0f},
    {"negative quiet NaN", fromBits(0xFFC00001u), 1.0f, 22050.0f},
    {"signalling NaN", fromBits(0x7F800001u), 1.0f, 22050.0f},
    {"+infinity", inf, 1.0f, inf},
    {"-infinity", -inf, 0.0f, 22050.0f},
    {"-0", -0.0f, 0.0f, 22050.0f},
    {"smallest subnormal", tiny, tiny, 22050.0f},
    {"largest subnormal", fromBits(0x007FFFFFu), fromBits(0x007FFFFFu), 22050.0f},
    {"negative subnormal", -tiny, 0.0f, 22050.0f},
    {"FLT_MAX", FLT_MAX, 1.0f, FLT_MAX},
    {"-FLT_MAX", -FLT_MAX, 0.0f, 22050.0f},
};

std::string display(AEffect* effect, VstInt32 index) {
    char text[256] = {};
    effect->dispatcher(effect, effGetParamDisplay, index, 0, text, 0.0f);
    return text;
}

// Runs a case for every host mode and every host value, each traced by name.
template <typename Case>
void forEachModeAndValue(Case&& run) {
    for (const HostMode& mode : hostModes) {
        SCOPED_TRACE(mode.name);
        for (const HostValue& v : hostValues) {
            SCOPED_TRACE(v.name);
            run(mode, v);
        }
    }
}

class HostFloats : public ::testing::Test {
protected:
    static void SetUpTestSuite() { handler_ = AddVectoredExceptionHandler(1, maskFloatFault); }
    static void TearDownTestSuite() { RemoveVectoredExceptionHandler(handler_); }
    static void* handler_;
};
void* HostFloats::handler_ = nullptr;

TEST_F(HostFloats, SetParameterStoresTheClampedValue) {
    host::OwnedInstance plugin = openInstance();
    host::OwnedInstance reference = openInstance();
    ASSERT_TRUE(plugin && reference);
    AEffect* effect = plugin.effect();
    forEachModeAndValue([&](const HostMode& mode, const HostValue& v) {
        for (VstInt32 index = 0; index < paramCount; ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
                effect->setParameter(effect, index, v.value);
            })));
            float stored = 0.0f;
            EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
                stored = effect->getParameter(effect, index);
            })));
            EXPECT_EQ(bitsOf(stored), bitsOf(v.stored));
            std::string text;
            EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] { text = display(effect, index); })));
            reference.setParameter(index, v.stored);
            EXPECT_EQ(text, reference.paramDisplay(index));
        }
    });
}

// Instances whose rates were set to a host's extreme value, under its registers, against
// instances set to the rate the value stands for, in the standard mode: the same output bits
// from the same voice, processed under the host's registers too.
TEST_F(HostFloats, SampleRateStandsForTheFlooredRate) {
    const std::vector<float> voice = signals::voice({220.0, 30.0}, 48000.0, 2048);
    std::vector<float> input = voice;
    forEachModeAndValue([&](const HostMode& mode, const HostValue& v) {
        host::OwnedInstance plugin = openInstance();
        host::OwnedInstance reference = openInstance();
        ASSERT_TRUE(plugin && reference);
        AEffect* effect = plugin.effect();
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
            effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, v.value);
        })));
        reference.setSampleRate(v.rate);
        std::vector<float> outL(input.size()), outR(input.size());
        std::vector<float> refL(input.size()), refR(input.size());
        float* in[2] = {input.data(), input.data()};
        float* out[2] = {outL.data(), outR.data()};
        float* ref[2] = {refL.data(), refR.data()};
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
            effect->processReplacing(effect, in, out, static_cast<VstInt32>(input.size()));
        })));
        reference.processReplacing(in, ref, static_cast<VstInt32>(input.size()));
        EXPECT_EQ(0, std::memcmp(outL.data(), refL.data(), input.size() * sizeof(float)));
        EXPECT_EQ(0, std::memcmp(outR.data(), refR.data(), input.size() * sizeof(float)));
    });
}

// Every opcode with the host's value in `opt`, and a block processed with each parameter
// (bypass included) at the value the host's number left it at.
TEST_F(HostFloats, EveryOpcodeAndABlockAfterEachValue) {
    const std::vector<float> voice = signals::voice({220.0, 30.0}, 48000.0, 512);
    std::vector<float> input = voice;
    forEachModeAndValue([&](const HostMode& mode, const HostValue& v) {
        host::OwnedInstance plugin = openInstance();
        ASSERT_TRUE(plugin);
        AEffect* effect = plugin.effect();
        for (VstInt32 opcode = 0; opcode <= effGetVstVersion; ++opcode) {
            if (opcode == effClose || opcode == effEditOpen) continue;
            SCOPED_TRACE(opcode);
            alignas(8) char buffer[256] = {};
            EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
                effect->dispatcher(effect, opcode, 0, 0, buffer, v.value);
            })));
        }
        std::vector<float> outL(input.size()), outR(input.size());
        float* in[2] = {input.data(), input.data()};
        float* out[2] = {outL.data(), outR.data()};
        for (VstInt32 index = 0; index < paramCount; ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
                effect->setParameter(effect, index, v.value);
                effect->processReplacing(effect, in, out, static_cast<VstInt32>(input.size()));
            })));
        }
    });
}

// The editor's window procedure paints and follows a drag with every parameter at the value
// the host's number left it at, called under the host's registers. (It is called directly:
// the platform's own message dispatch is not what is tested here.)
TEST_F(HostFloats, EditorPaintsAndDragsAfterEachValue) {
    host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    AEffect* effect = plugin.effect();
    ASSERT_EQ(plugin.editorOpen(sharedParent()), 1);
    HWND editor = editorIn(sharedParent());
    ASSERT_NE(editor, nullptr);
    KillTimer(editor, 1);
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(editor, GWLP_WNDPROC));
    auto send = [&](UINT message, int x, int y) {
        CallWindowProcA(procedure, editor, message, 0, MAKELPARAM(x, y));
    };
    forEachModeAndValue([&](const HostMode& mode, const HostValue& v) {
        for (VstInt32 index = 0; index < paramCount; ++index)
            effect->setParameter(effect, index, v.value);
        InvalidateRect(editor, nullptr, FALSE);
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] { send(WM_PAINT, 0, 0); })));
        // Knob 1 (Formant Warmth) pressed at its centre and dragged 40 pixels up.
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
            send(WM_LBUTTONDOWN, 340, 360);
            send(WM_MOUSEMOVE, 340, 320);
            send(WM_LBUTTONUP, 340, 320);
        })));
    });
    plugin.editorClose();
}

// An instance made and closed under the host's registers.
TEST_F(HostFloats, InstanceLifeUnderTheHostsRegisters) {
    for (const HostMode& mode : hostModes) {
        SCOPED_TRACE(mode.name);
        AEffect* effect = nullptr;
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] { effect = sharedModule().create(); })));
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(untouched(mode, underHostMode(mode, [&] {
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        })));
    }
}

}  // namespace
