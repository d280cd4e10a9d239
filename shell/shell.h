// The host-facing callbacks installed in each instance's descriptor, and the module handle.
// Any host thread unless a line says otherwise.
#pragma once

#include "identity.h"
#include "vst_abi.h"

struct HINSTANCE__;

// Stored by the module entry at process attach.
extern HINSTANCE__* moduleHandle;

extern "C" AEffect* VSTPluginMain(audioMasterCallback host);

VstIntPtr dispatcherProc(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                         void* ptr, float opt);
float getParameterProc(AEffect* effect, VstInt32 index);
// Any host thread, the audio thread included: with the editor open it then checks and
// invalidates the editor window from that thread (IsWindow, InvalidateRect), as hosts expect.
void setParameterProc(AEffect* effect, VstInt32 index, float value);
// Audio thread; real-time safe.
void processReplacingProc(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
