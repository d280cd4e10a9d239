// The host window that parents every editor of a test program, and the editors found in a
// host window as a host sees them (by their window class). The test's main thread.
#pragma once

#include <cstring>

#include "host/vst_host.h"
#include "shell/identity.h"

// One host window per program: under Wine without a window manager, destroying a top-level
// window waits about two seconds, so it lives until the process ends.
inline HWND sharedParent() {
    static host::ParentWindow* parent = new host::ParentWindow();
    return parent->handle();
}

// The first editor window in `parent`, or null.
inline HWND editorIn(HWND parent) {
    return FindWindowExA(parent, nullptr, editorClassName, nullptr);
}

inline int editorChildren(HWND parent) {
    int count = 0;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM counter) -> BOOL {
            char name[64] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::strcmp(name, editorClassName) == 0) ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}
