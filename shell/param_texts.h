// Parameter names, labels and display texts for the host. Any host thread; constant data and
// pure functions.
#pragma once

#include "plugin_state.h"
#include "vst_abi.h"

// Texts are written whole with their terminator, never more than this many bytes.
constexpr int paramTextBytes = 32;

struct ParameterInfo {
    const char* name;
    const char* label;
    float defaultValue;
    // Writes the display text of value v into a buffer of paramDisplayBytes.
    void (*display)(float v, char* text);
};

constexpr int paramDisplayBytes = 31;

// Indexed by the parameter index (ParamIndex).
extern const ParameterInfo parameterTable[paramCount];

// Each writes its text into the host's buffer and returns 1; a null buffer returns 0.
VstIntPtr writeParamName(VstInt32 index, char* text);
VstIntPtr writeParamLabel(VstInt32 index, char* text);
// Needs the instance: returns 0 without one. An index outside 0..6 gets the empty text.
VstIntPtr writeParamDisplay(const PluginState* state, VstInt32 index, char* text);
