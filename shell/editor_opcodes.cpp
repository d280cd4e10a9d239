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

// Unbound before it is destroyed, so that neither a call the host makes from inside the
// destruction's messages nor a window of another thread, which only its own thread can destroy
// (it is asked to), reaches the record through it again.
void closeEditorWindow(PluginState& state) {
    HWND window = state.editorWindow;
    if (window == nullptr) return;
    if (!IsWindow(window)) {
        state.editorWindow = nullptr;
        return;
    }
    unbindEditorWindow(window, state);
    KillTimer(window, editorTimerId);
    DestroyWindow(window);
    if (IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
}

void freeRecord(PluginState& state) {
    closeEditorWindow(state);
    destroyRecord(&state);
}

// Window creation and destruction send the host's window messages, from which the host may
// call back into the instance, effClose included: an editor opcode counts itself as running,
// and the last one to return frees a record released meanwhile.
class EditorCall {
public:
    explicit EditorCall(PluginState& state) : state_(state) { ++state_.editorCalls; }
    ~EditorCall() {
        if (--state_.editorCalls == 0 && state_.releasePending) freeRecord(state_);
    }
    EditorCall(const EditorCall&) = delete;
    EditorCall& operator=(const EditorCall&) = delete;
    bool released() const { return state_.releasePending; }

private:
    PluginState& state_;
};

}  // namespace

VstIntPtr editorGetRect(PluginState& state, void* ptr) {
    if (ptr == nullptr) return 0;
    *static_cast<ERect**>(ptr) = &state.editorRect;
    return 1;
}

VstIntPtr editorOpen(PluginState& state, void* parent) {
    if (parent == nullptr) return 0;
    EditorCall call(state);
    // One window per record: a repeated open replaces the window it still has.
    closeEditorWindow(state);
    if (call.released()) return 0;
    registerEditorClass();
    const ERect& rect = state.editorRect;
    const int width = static_cast<int>(rect.right) - static_cast<int>(rect.left);
    const int height = static_cast<int>(rect.bottom) - static_cast<int>(rect.top);
    // The window binds itself to the record while it is created (editorWindow names it from
    // then on); a nested call may close or replace it before CreateWindowExA returns.
    HWND window = CreateWindowExA(0, editorClassName, editorWindowName, editorStyle, 0, 0, width,
                                  height, static_cast<HWND>(parent), nullptr, moduleHandle,
                                  &state);
    if (call.released() || window == nullptr || state.editorWindow != window) return 0;
    SetTimer(window, editorTimerId, editorRefreshMs, nullptr);
    return 1;
}

void editorClose(PluginState& state) {
    EditorCall call(state);
    closeEditorWindow(state);
}

void releaseRecord(PluginState* state) {
    if (state->editorCalls > 0) {
        state->releasePending = true;
        return;
    }
    freeRecord(*state);
}
