#include "editor_opcodes.h"

#include "plugin_state.h"

VstIntPtr editorGetRect(PluginState&, void*) { return 0; }
VstIntPtr editorOpen(PluginState&, void*) { return 0; }
void editorClose(PluginState&) {}
void editorCloseForRelease(PluginState&) {}
