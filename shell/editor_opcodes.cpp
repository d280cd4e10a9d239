#include "editor_opcodes.h"

#include <windows.h>

#include "editor/editor.h"
#include "plugin_state.h"
#include "shell.h"

namespace {

constexpr DWORD editorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

// An earlier open (of any instance) may have registered the class; that one then serves.
void registerEditorClass() {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = editorWndProc;
    windowClass.hInstance = moduleHandle;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = editorClassName;
    RegisterClassExA(&windowClass);
}

HWND liveEditorWindow(const PluginState& state) {
    HWND window = state.editorWindow;
    return window != nullptr && IsWindow(window) ? window : nullptr;
}

// DestroyWindow succeeds only on the window's own thread. A window of another thread is cut
// off from the record, so that it never reaches it again, and its own thread is asked to
// destroy it.
void destroyEditorWindow(HWND window) {
    DestroyWindow(window);
    if (!IsWindow(window)) return;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace

VstIntPtr editorGetRect(PluginState& state, void* ptr) {
    if (ptr == nullptr) return 0;
    *static_cast<ERect**>(ptr) = &state.editorRect;
    return 1;
}

VstIntPtr editorOpen(PluginState& state, void* parent) {
    if (parent == nullptr) return 0;
    // One window per record: a repeated open replaces the window it still has.
    editorClose(state);
    registerEditorClass();
    const ERect& rect = state.editorRect;
    const int width = static_cast<int>(rect.right) - static_cast<int>(rect.left);
    const int height = static_cast<int>(rect.bottom) - static_cast<int>(rect.top);
    HWND window = CreateWindowExA(0, editorClassName, editorWindowName, editorStyle, 0, 0, width,
                                  height, static_cast<HWND>(parent), nullptr, moduleHandle,
                                  &state);
    state.editorWindow = window;
    if (window == nullptr) return 0;
    SetTimer(window, editorTimerId, editorRefreshMs, nullptr);
    return 1;
}

void editorClose(PluginState& state) {
    HWND window = liveEditorWindow(state);
    if (window == nullptr) return;
    KillTimer(window, editorTimerId);
    destroyEditorWindow(window);
    state.editorWindow = nullptr;
}

void editorCloseForRelease(PluginState& state) {
    HWND window = liveEditorWindow(state);
    if (window == nullptr) return;
    // Unbound first: if the window survives (another thread's), its ticks find no record.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    KillTimer(window, editorTimerId);
    destroyEditorWindow(window);
    state.editorWindow = nullptr;
}
