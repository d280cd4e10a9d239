#include "editor_opcodes.h"

#include <windows.h>

#include "editor/editor.h"
#include "plugin_state.h"
#include "record_lock.h"
#include "shell.h"

namespace {

constexpr DWORD editorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

// How long a close waits for the editor window's thread to destroy the window: far longer than
// a paint takes, short enough that a window thread that is itself blocked (perhaps waiting
// for this very close) cannot hang the host's thread.
constexpr UINT editorCloseWaitMs = 1000;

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

// Only the window's own thread can destroy it: it is asked, and waited for within the bound.
// Should it not answer in time, it destroys the window when it comes back to its messages, and
// the window outlives this call: the module is then kept loaded (see keepModuleLoaded).
void destroyOnItsThread(HWND window) {
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutA(window, editorCloseMessage, 0, 0, SMTO_NORMAL,
                                             editorCloseWaitMs, &answer);
    if (sent != 0 && answer == static_cast<DWORD_PTR>(editorCloseAnswer)) return;
    PostMessageA(window, editorCloseMessage, 0, 0);
    keepModuleLoaded();
}

// Unbound before it is destroyed, so that no message that starts afterwards (a call the host
// makes from inside the destruction's messages included) reaches the record through it.
void closeEditorWindow(PluginState& state) {
    HWND window = detachEditorWindow(state);
    if (window == nullptr || !IsWindow(window)) return;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        destroyOnItsThread(window);
        return;
    }
    KillTimer(window, editorTimerId);
    DestroyWindow(window);
}

// effClose from any thread, with the editor open on any thread: a paint, a timer tick or a
// mouse message that read the record before the window was unbound may still be running on the
// window's thread (or further up this very thread's stack, when the host closes from inside
// one). The window's thread destroys the window when asked, and the record is freed once no
// such message holds it: here, or by the last of them when it ends. Only a window thread that
// never runs again leaves the record allocated, unbound and inert.
void freeRecord(PluginState& state) {
    closeEditorWindow(state);
    if (!leaveToWindowMessages(state)) destroyRecord(&state);
}

// Window creation and destruction send the host's window messages, from which the host may
// call back into the instance, effClose included; and another thread may close the instance
// meanwhile. An editor opcode counts itself as running, and the last one to return frees a
// record released meanwhile.
class EditorCall {
public:
    explicit EditorCall(PluginState& state) : state_(&state) {
        const RecordLock lock;
        ++state.editorCalls;
    }
    // The descriptor's record, if it still has one, taken and counted at once, so that a
    // close on another thread cannot free it in between.
    explicit EditorCall(AEffect& effect) {
        const RecordLock lock;
        state_ = static_cast<PluginState*>(effect.user);
        if (state_ != nullptr) ++state_->editorCalls;
    }
    ~EditorCall() {
        if (state_ == nullptr) return;
        bool last = false;
        {
            const RecordLock lock;
            last = --state_->editorCalls == 0 && state_->releasePending;
        }
        if (last) freeRecord(*state_);
    }
    EditorCall(const EditorCall&) = delete;
    EditorCall& operator=(const EditorCall&) = delete;
    PluginState* state() const { return state_; }
    bool released() const {
        const RecordLock lock;
        return state_->releasePending;
    }

private:
    PluginState* state_;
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

VstIntPtr editorOpen(AEffect& effect, void* parent) {
    const EditorCall call(effect);
    return call.state() != nullptr ? editorOpen(*call.state(), parent) : 0;
}

void editorClose(PluginState& state) {
    EditorCall call(state);
    closeEditorWindow(state);
}

void editorClose(AEffect& effect) {
    const EditorCall call(effect);
    if (call.state() != nullptr) editorClose(*call.state());
}

void releaseRecord(PluginState* state) {
    {
        const RecordLock lock;
        if (state->editorCalls > 0) {
            state->releasePending = true;
            return;
        }
    }
    freeRecord(*state);
}

void releaseInstance(AEffect& effect) {
    PluginState* state = nullptr;
    {
        // Let go of first: calls that the host makes while the window is destroyed find no
        // instance, and no editor opcode can take the record any more.
        const RecordLock lock;
        state = static_cast<PluginState*>(effect.user);
        effect.user = nullptr;
    }
    if (state != nullptr) releaseRecord(state);
}
