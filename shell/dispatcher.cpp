// The dispatcher: the host's control entry into an instance.
#include "editor_opcodes.h"
#include "plugin_state.h"
#include "shell.h"

VstIntPtr dispatcherProc(AEffect* effect, VstInt32 opcode, VstInt32 /*index*/,
                         VstIntPtr /*value*/, void* ptr, float /*opt*/) {
    if (effect == nullptr) return 0;
    auto* state = static_cast<PluginState*>(effect->user);
    if (state != nullptr && opcode == effEditGetRect) return editorGetRect(*state, ptr);
    if (state != nullptr && opcode == effEditOpen) return editorOpen(*state, ptr);
    if (state != nullptr && opcode == effEditClose) editorClose(*state);
    if (opcode == effClose && state != nullptr) {
        editorCloseForRelease(*state);
        destroyRecord(state);
        effect->user = nullptr;
    }
    return 0;
}
