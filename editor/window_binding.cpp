// The two-way link between an editor window and its record: the window's user data names the
// record, the record's editorWindow names the window. A record has one bound window at most.
#include "editor.h"

PluginState* boundRecord(HWND window) {
    return reinterpret_cast<PluginState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool bindEditorWindow(HWND window, PluginState* state) {
    if (state == nullptr) return true;
    HWND bound = state->editorWindow;
    if (bound != nullptr && bound != window && IsWindow(bound)) return false;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    state->editorWindow = window;
    return true;
}

void unbindEditorWindow(HWND window, PluginState& state) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (state.editorWindow != window) return;
    state.editorWindow = nullptr;
    // The record outlives the window: a drag must not carry over to the next one.
    state.dragKnob = -1;
}
