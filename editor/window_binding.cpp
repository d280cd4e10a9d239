// The two-way link between an editor window and its record: the window's user data names the
// record, the record's editorWindow names the window. A record has one bound window at most.
// The link is made, cut and followed under RecordLock, so that a close on another thread
// knows which messages still hold the record.
#include "editor.h"

#include "shell/record_lock.h"

namespace {

PluginState* linkedRecord(HWND window) {
    return reinterpret_cast<PluginState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void cutLink(HWND window, PluginState& state) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (state.editorWindow != window) return;
    state.editorWindow = nullptr;
    // The record outlives the window: a drag must not carry over to the next one.
    state.dragKnob = -1;
}

}  // namespace

bool bindEditorWindow(HWND window, PluginState* state) {
    if (state == nullptr) return true;
    const RecordLock lock;
    HWND bound = state->editorWindow;
    if (bound != nullptr && bound != window && IsWindow(bound)) return false;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    state->editorThread = GetCurrentThreadId();
    state->editorWindow = window;
    return true;
}

void unbindEditorWindow(HWND window, PluginState& state) {
    const RecordLock lock;
    cutLink(window, state);
}

HWND detachEditorWindow(PluginState& state) {
    const RecordLock lock;
    HWND window = state.editorWindow;
    if (window != nullptr && linkedRecord(window) == &state) cutLink(window, state);
    state.editorWindow = nullptr;
    return window;
}

HeldRecord::HeldRecord(HWND window) {
    const RecordLock lock;
    state_ = linkedRecord(window);
    if (state_ != nullptr) ++state_->windowMessages;
}

HeldRecord::~HeldRecord() {
    if (state_ == nullptr) return;
    bool last = false;
    {
        const RecordLock lock;
        last = --state_->windowMessages == 0 && state_->closedUnderMessages;
    }
    // The window's link was cut before the record was marked closed: no message can take it
    // again, and this one uses it no more.
    if (last) destroyRecord(state_);
}

bool leaveToWindowMessages(PluginState& state) {
    const RecordLock lock;
    if (state.windowMessages == 0) return false;
    state.closedUnderMessages = true;
    return true;
}
