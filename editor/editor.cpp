/*
 * Passes every message unchanged to the default window procedure (ANSI form).
 */
#include "editor.h"

LRESULT CALLBACK editorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
