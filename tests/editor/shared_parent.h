// The host window that parents every editor of a test program. The test's main thread.
#pragma once

#include "host/vst_host.h"

// One host window per program: under Wine without a window manager, destroying a top-level
// window waits about two seconds, so it lives until the process ends.
inline HWND sharedParent() {
    static host::ParentWindow* parent = new host::ParentWindow();
    return parent->handle();
}
