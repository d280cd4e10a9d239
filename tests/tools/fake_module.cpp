// A stand-in plug-in module for the host's tests, built in three forms (FAKE_FORM):
//   1 a stereo effect that passes audio through, answers every text opcode without writing
//     any text and records the host's calls (fakeCalls);
//   2 the same with a descriptor that lacks the VST magic;
//   3 no VSTPluginMain at all.
#include <cstring>

#include "shell/vst_abi.h"

namespace {

// What the host did, in order, as pairs: a dispatcher opcode with its value argument, or one
// of the marks below with 0.
constexpr VstInt32 entryMark = -1;
constexpr VstInt32 processMark = -2;
VstInt32 calls[4096];
int callCount = 0;

[[maybe_unused]] void record(VstInt32 what, VstIntPtr value) {
    if (callCount + 2 > int(sizeof calls / sizeof calls[0])) return;
    calls[callCount++] = what;
    calls[callCount++] = VstInt32(value);
}

}  // namespace

// The recorded pairs (twice the number of calls).
extern "C" __declspec(dllexport) int fakeCalls(const VstInt32** list) {
    *list = calls;
    return callCount;
}

#if FAKE_FORM != 3
namespace {

VstIntPtr dispatcher(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr value, void*, float) {
    record(opcode, value);
    return 1;  // "done", though no text is written
}

void process(AEffect*, float** inputs, float** outputs, VstInt32 frames) {
    record(processMark, 0);
    for (int c = 0; c < 2; ++c) std::memcpy(outputs[c], inputs[c], sizeof(float) * frames);
}

void setParameter(AEffect*, VstInt32, float) {}
float getParameter(AEffect*, VstInt32) { return 0.0f; }

}  // namespace

extern "C" __declspec(dllexport) AEffect* VSTPluginMain(audioMasterCallback) {
    static AEffect effect;
    effect = AEffect();
    effect.magic = FAKE_FORM == 1 ? kEffectMagic : 0;
    effect.dispatcher = dispatcher;
    effect.process = process;
    effect.processReplacing = process;
    effect.setParameter = setParameter;
    effect.getParameter = getParameter;
    effect.numPrograms = 1;
    effect.numParams = 1;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsCanReplacing;
    record(entryMark, 0);
    return &effect;
}
#endif
