// The host-facing callbacks installed in each instance's descriptor, and the module handle.
// Any host thread unless a line says otherwise.
#pragma once

#include "vst_abi.h"

struct HINSTANCE__;

// Stored by the module entry at process attach.
extern HINSTANCE__* moduleHandle;

extern "C" AEffect* VSTPluginMain(audioMasterCallback host);

VstIntPtr dispatcherProc(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                         void* ptr, float opt);
float getParameterProc(AEffect* effect, VstInt32 index);
void setParameterProc(AEffect* effect, VstInt32 index, float value);
// Audio thread; real-time safe.
void processReplacingProc(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);

constexpr VstInt32 effectUniqueId = vstFourCharacters('V', 'r', 's', 'k');
constexpr VstInt32 effectVersion = 2026;

// The editor window: class and window names, repaint timer.
inline constexpr char editorClassName[] = "TolvexVireskaEditorClass";
inline constexpr char editorWindowName[] = "Tolvex Vireska Editor";
constexpr unsigned editorTimerId = 1;
constexpr unsigned editorRefreshMs = 30;
