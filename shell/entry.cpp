// VSTPluginMain: builds one instance (record and descriptor) per call.
#include <new>

#include "float_mode.h"
#include "plugin_state.h"
#include "shell.h"

namespace {

void fillDescriptor(AEffect& effect, PluginState* state) {
    effect.magic = kEffectMagic;
    effect.dispatcher = dispatcherProc;
    effect.process = processReplacingProc;
    effect.setParameter = setParameterProc;
    effect.getParameter = getParameterProc;
    effect.numPrograms = 1;
    effect.numParams = paramCount;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsHasEditor | effFlagsCanReplacing;
    effect.user = state;
    effect.uniqueID = effectUniqueId;
    effect.version = effectVersion;
    effect.processReplacing = processReplacingProc;
}

// The record's constructor throws only std::bad_alloc (its flag storage); nothing leaves here.
// The coefficients are computed in the standard mode, whatever the host's thread runs in.
PluginState* newRecord() noexcept {
    const StandardFloatMode mode;
    try {
        return new PluginState();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

extern "C" AEffect* VSTPluginMain(audioMasterCallback host) {
    if (host == nullptr) return nullptr;
    PluginState* state = newRecord();
    if (state == nullptr) return nullptr;
    auto* effect = new (std::nothrow) AEffect{};
    if (effect == nullptr) {
        // Do not leave a record (and a GDI+ user) behind that no host can ever close.
        destroyRecord(state);
        return nullptr;
    }
    fillDescriptor(*effect, state);
    return effect;
}
