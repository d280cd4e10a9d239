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
// The record a window is bound to, or null.
PluginState* boundRecord(HWND window);
// At creation: binds the window to `state` (nothing without a record). False when the record
// already has another live window, which it keeps.
bool bindEditorWindow(HWND window, PluginState* state);
// Cuts the link both ways, so that the window never reaches the record again and the record
// names no window; ends a drag. Any thread (a window of another thread cannot be destroyed
// from here, only cut off).
void unbindEditorWindow(HWND window, PluginState& state);
