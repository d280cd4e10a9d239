// Parameter and audio callbacks of the descriptor.
#include <windows.h>

#include "float_mode.h"
#include "param_readings.h"
#include "plugin_state.h"
#include "shell.h"

namespace {

PluginState* recordOf(AEffect* effect) { return static_cast<PluginState*>(effect->user); }

// Some hosts pass a null channel for an unconnected pin: such a block is skipped whole.
bool channelsPresent(float* const* inputs, float* const* outputs) {
    return inputs != nullptr && outputs != nullptr && inputs[0] != nullptr &&
           inputs[1] != nullptr && outputs[0] != nullptr && outputs[1] != nullptr;
}

}  // namespace

float getParameterProc(AEffect* effect, VstInt32 index) {
    if (effect == nullptr || !isParamIndex(index)) return 0.0f;
    PluginState* state = recordOf(effect);
    if (state == nullptr) return 0.0f;
    return state->params[index];
}

void setParameterProc(AEffect* effect, VstInt32 index, float value) {
    if (effect == nullptr || !isParamIndex(index)) return;
    PluginState* state = recordOf(effect);
    if (state == nullptr) return;
    {
        // A host that unmasked the invalid-operation exception traps on comparing a NaN.
        const StandardFloatMode mode;
        state->params[index] = clampParameter(inStandardMode(mode, value));
    }
    // A window call on another thread (the audio thread, say) may go through the window
    // server and take milliseconds; there the next tick of the editor's timer repaints.
    HWND window = state->editorWindow;
    if (window == nullptr || state->editorThread != GetCurrentThreadId()) return;
    if (IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
}

void processReplacingProc(AEffect* effect, float** inputs, float** outputs, VstInt32 frames) {
    if (effect == nullptr || !channelsPresent(inputs, outputs) || frames <= 0) return;
    PluginState* state = recordOf(effect);
    if (state == nullptr) return;
    state->processBlock(inputs, outputs, frames);
}
