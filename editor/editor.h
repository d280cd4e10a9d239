// The editor window: its procedure, its binding to the record and (layout.h) the fixed layout
// that painting and mouse input share.
// editorWndProc runs on the thread that created the window only; not real-time safe.
#pragma once

#include <windows.h>

#include "layout.h"
#include "shell/plugin_state.h"

LRESULT CALLBACK editorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The editor window's repaint timer (started by the shell's editor-open opcode, killed by it
// and by the window procedure).
constexpr unsigned editorTimerId = 1;
constexpr unsigned editorRefreshMs = 30;
// The message (private to the window class) that asks an editor window's own thread to destroy
// it, since only that thread can, and what the window answers once it has. The window is
// already unbound when it is asked.
constexpr UINT editorCloseMessage = WM_USER + 1;
constexpr LRESULT editorCloseAnswer = 0x56524B43;

// At creation: binds the window to `state` (nothing without a record). False when the record
// already has another live window, which it keeps.
bool bindEditorWindow(HWND window, PluginState* state);
// Cuts the link both ways, so that the window never reaches the record again and the record
// names no window; ends a drag. Any thread.
void unbindEditorWindow(HWND window, PluginState& state);
// Cuts the record's window off it (when it still names one) and gives its handle, or null. Any
// thread (a window of another thread cannot be destroyed from here, only cut off).
HWND detachEditorWindow(PluginState& state);

// The record bound to a window, held while one message is handled: from the moment the message
// reads the window's link, a close (on any thread) does not free the record until the message
// is done; the last message to end frees a record closed meanwhile. The window's thread.
class HeldRecord {
public:
    explicit HeldRecord(HWND window);
    ~HeldRecord();
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;
    PluginState* get() const { return state_; }

private:
    PluginState* state_;
};
// For a closed record whose window is already cut off it: false when no window message holds
// it (the caller frees it); true when one does, and the last of them to end frees it then.
// Any thread.
bool leaveToWindowMessages(PluginState& state);
