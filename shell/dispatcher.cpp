// The dispatcher: the host's control entry into an instance. Host threads; the editor
// opcodes on the thread that owns (or will own) the editor window.
#include <cstdint>
#include <cstring>

#include "editor_opcodes.h"
#include "float_mode.h"
#include "param_texts.h"
#include "plugin_state.h"
#include "shell.h"

namespace {

const char effectName[] = "Tolvex Vireska";
const char vendorString[] = "Tolvex Audio";
const char productString[] = "Tolvex Vireska Zuvu-Vizo";
constexpr VstIntPtr vstVersion = 2400;

// Rates not above 22050 (NaN included) are stored as 22050; no running state is reset. The
// comparison and the coefficients of any rate (infinite ones included) raise nothing.
VstIntPtr setSampleRate(PluginState* state, float rate) {
    if (state == nullptr) return 0;
    const StandardFloatMode mode;
    const float host = inStandardMode(mode, rate);
    const float stored = host > 22050.0f ? host : 22050.0f;
    state->sampleRate = static_cast<double>(stored);
    state->updateRateCoefficients();
    return 0;
}

VstIntPtr setBypass(PluginState* state, VstIntPtr value) {
    if (state != nullptr) state->params[paramBypass] = value != 0 ? 1.0f : 0.0f;
    return 1;
}

// The text and zero bytes up to byte 31.
VstIntPtr writeNameString(const char* source, void* ptr) {
    if (ptr == nullptr) return 0;
    char* text = static_cast<char*>(ptr);
    std::memset(text, 0, paramTextBytes);
    std::memcpy(text, source, std::strlen(source));
    return 1;
}

VstIntPtr canDo(const void* ptr) {
    if (ptr == nullptr) return 0;
    const char* query = static_cast<const char*>(ptr);
    return std::strcmp(query, "receiveVstEvents") == 0 ||
                   std::strcmp(query, "receiveVstMidiEvent") == 0
               ? 1
               : 0;
}

}  // namespace

VstIntPtr dispatcherProc(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                         void* ptr, float opt) {
    if (effect == nullptr) return 0;
    auto* state = static_cast<PluginState*>(effect->user);
    if (static_cast<std::uint32_t>(opcode) > static_cast<std::uint32_t>(effLastKnownOpcode))
        return 0;
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effClose:
            releaseInstance(*effect);
            return 0;
        case effGetParamLabel: return writeParamLabel(index, text);
        case effGetParamDisplay: {
            const StandardFloatMode mode;  // the formatting computes with the host's values
            return writeParamDisplay(state, index, text);
        }
        case effGetParamName: return writeParamName(index, text);
        case effSetSampleRate: return setSampleRate(state, opt);
        case effSetBlockSize: return 0;  // each block brings its own length
        case effEditGetRect: return state != nullptr ? editorGetRect(*state, ptr) : 0;
        // The editor opcodes take the record from the descriptor themselves: effClose may run
        // on another thread at the same time.
        case effEditOpen: return ptr != nullptr ? editorOpen(*effect, ptr) : 0;
        case effEditClose:
            editorClose(*effect);
            return 0;
        case effGetPlugCategory: return kPlugCategEffect;
        case effSetBypass: return setBypass(state, value);
        case effGetEffectName: return writeNameString(effectName, ptr);
        case effGetVendorString: return writeNameString(vendorString, ptr);
        case effGetProductString: return writeNameString(productString, ptr);
        case effGetVendorVersion: return effectVersion;
        case effCanDo: return canDo(ptr);
        case effGetVstVersion: return vstVersion;
        default: return 0;
    }
}
