// The host-facing callbacks installed in each instance's descriptor, and the module handle.
// Any host thread unless a line says otherwise.
#pragma once

#include "identity.h"
#include "vst_abi.h"

struct HINSTANCE__;

// Stored by the module entry at process attach.
extern HINSTANCE__* moduleHandle;
// Pins the module in the process for good, so that no unload can unmap the procedure of an
// editor window that a close had to leave alive. Any host thread, not under the loader lock.
void keepModuleLoaded();

extern "C" AEffect* VSTPluginMain(audioMasterCallback host);

VstIntPtr dispatcherProc(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                         void* ptr, float opt);
float getParameterProc(AEffect* effect, VstInt32 index);
// Any host thread, the audio thread included; real-time safe off the editor's thread. Only on
// the editor window's own thread does it invalidate the window; elsewhere the editor's repaint
// timer shows the value.
void setParameterProc(AEffect* effect, VstInt32 index, float value);
// Audio thread; real-time safe.
void processReplacingProc(AEffect* effect, float** inputs, float** outputs, VstInt32 frames);
