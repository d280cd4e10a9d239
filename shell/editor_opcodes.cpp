#include "editor_opcodes.h"

#include "plugin_state.h"

VstIntPtr editorGetRect(PluginState& state, void* ptr) {
    if (ptr == nullptr) return 0;
    *static_cast<ERect**>(ptr) = &state.editorRect;
    return 1;
}

VstIntPtr editorOpen(PluginState&, void*) { return 0; }
void editorClose(PluginState&) {}
void editorCloseForRelease(PluginState&) {}
