// Parameter names, labels and display texts for the host, and the note and scale names the
// editor shows too. Any host thread; constant data and pure functions.
#pragma once

#include <cstdint>

#include "vst_abi.h"

extern const char* const noteNames[12];
extern const char* const scaleNames[5];

// Texts are written whole with their terminator, never more than this many bytes.
constexpr int paramTextBytes = 32;

struct PluginState;

// Each writes its text into the host's buffer and returns 1; a null buffer returns 0.
VstIntPtr writeParamName(VstInt32 index, char* text);
VstIntPtr writeParamLabel(VstInt32 index, char* text);
// Needs the instance: returns 0 without one.
VstIntPtr writeParamDisplay(const PluginState* state, VstInt32 index, char* text);
