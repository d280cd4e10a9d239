// The editor window: its procedure and the fixed layout that painting and mouse input share.
// editorWndProc runs on the thread that created the window only; not real-time safe.
#pragma once

#include <windows.h>

#include "shell/plugin_state.h"

LRESULT CALLBACK editorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The editor window: class and window names, repaint timer (started by the shell's
// editor-open opcode, killed by it and by the window procedure).
inline constexpr char editorClassName[] = "TolvexVireskaEditorClass";
inline constexpr char editorWindowName[] = "Tolvex Vireska Editor";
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

// The four knobs, by knob index; fixed client positions that do not follow the window size.
constexpr int knobCount = 4;
constexpr int knobCentreX[knobCount] = {140, 340, 520, 700};
constexpr int knobCentreY = 360;
constexpr int knobRadius[knobCount] = {46, 38, 38, 38};
constexpr int knobParam[knobCount] = {paramRetuneSpeed, paramFormantWarmth, paramHumanize,
                                      paramOutputGain};

// A row of selector buttons: its hit band (inclusive) and columns. Column k writes
// k / (columns - 1), which is k / 11 for the keys and exactly k x 0.25 for the scales.
struct SelectorRow {
    int param;
    int top;
    int bottom;
    int left;
    int columns;
    int columnWidth;
};
constexpr SelectorRow keyRow = {paramRootKey, 190, 218, 30, 12, 65};
constexpr SelectorRow scaleRow = {paramScaleType, 230, 260, 30, 5, 156};

// Parameter units per pixel of vertical pointer travel: 200 pixels span the range.
constexpr float dragSensitivity = 0.005f;

constexpr int headerHeight = 55;
constexpr int footerHeight = 35;
