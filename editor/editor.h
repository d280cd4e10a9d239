// The editor window: its procedure and the fixed layout. UI thread of the window only.
#pragma once

#include <windows.h>

LRESULT CALLBACK editorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
