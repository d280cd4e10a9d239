#include "editor_opcodes.h"

#include <windows.h>

#include "editor/editor.h"
#include "plugin_state.h"
#include "record_lock.h"
#include "shell.h"

namespace {

constexpr DWORD editorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

// How long a close waits for the editor window's thread to destroy the window and to finish
// the messages that hold the record: far longer than a paint takes, short enough that a
// window thread that is itself blocked (perhaps waiting for this very close) cannot hang the
// host's thread.
constexpr ULONGLONG editorCloseWaitMs = 1000;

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

DWORD millisecondsUntil(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

// Only the window's own thread can destroy it: it is asked, and waited for until the deadline.
// Should it not answer in time, it destroys the window when it comes back to its messages.
void destroyOnItsThread(HWND window, ULONGLONG deadline) {
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutA(window, editorCloseMessage, 0, 0, SMTO_NORMAL,
                                             millisecondsUntil(deadline), &answer);
    if (sent == 0 || answer != static_cast<DWORD_PTR>(editorCloseAnswer))
        PostMessageA(window, editorCloseMessage, 0, 0);
}

// Unbound before it is destroyed, so that no message that starts afterwards (a call the host
// makes from inside the destruction's messages included) reaches the record through it.
// Gives the window's thread, 0 without a window.
DWORD closeEditorWindow(PluginState& state, ULONGLONG deadline) {
    HWND window = detachEditorWindow(state);
    if (window == nullptr || !IsWindow(window)) return 0;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread != GetCurrentThreadId()) {
        destroyOnItsThread(window, deadline);
        return thread;
    }
    KillTimer(window, editorTimerId);
    DestroyWindow(window);
    return thread;
}

// True once no window message holds the record. One on this very thread (the close came from
// inside it) cannot end while we wait here, nor can one on a thread blocked past the deadline.
bool windowMessagesEnded(const PluginState& state, bool onThisThread, ULONGLONG deadline) {
    while (heldByWindowMessages(state)) {
        if (onThisThread || millisecondsUntil(deadline) == 0) return false;
        Sleep(1);
    }
    return true;
}

// effClose from any thread, with the editor open on any thread: a paint, a timer tick or a
// mouse message that read the record before the window was unbound may still be running on the
// window's thread. The window's thread destroys the window when asked, and the record is freed
// only once no such message holds it. When one still does at the deadline, the record is left
// allocated (and its GDI+ user counted, since that paint may still draw): unbound, it is
// inert, and leaking it is better than freeing memory a paint still reads.
void freeRecord(PluginState& state) {
    const ULONGLONG deadline = GetTickCount64() + editorCloseWaitMs;
    const DWORD windowThread = closeEditorWindow(state, deadline);
    if (!windowMessagesEnded(state, windowThread == GetCurrentThreadId(), deadline)) return;
    destroyRecord(&state);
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
    closeEditorWindow(state, GetTickCount64() + editorCloseWaitMs);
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
    closeEditorWindow(state, GetTickCount64() + editorCloseWaitMs);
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
