// setParameter with the editor open, from the editor's own thread and from another (a host's
// audio or automation thread): the value is stored on either, but only the editor's thread
// touches the window; elsewhere a window call may go through the window server and stall the
// audio for milliseconds, and the editor's timer repaints anyway. The module's calls to the
// window functions are counted through its import table, on the calling thread only (the
// editor's own timer repaints on its thread meanwhile).
#include <atomic>
#include <thread>

#include "shell/plugin_state.h"
#include "support/import_patch.h"
#include "support/module_fixture.h"
#include "support/shared_parent.h"

namespace {

std::atomic<DWORD> countedThread{0};
std::atomic<int> windowCalls{0};

void count() {
    if (GetCurrentThreadId() == countedThread) ++windowCalls;
}

BOOL WINAPI countedIsWindow(HWND window) {
    count();
    return IsWindow(window);
}

BOOL WINAPI countedInvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    count();
    return InvalidateRect(window, rect, erase);
}

constexpr int callsPerThread = 200;

// Sets every parameter over and over on the calling thread; true when each stored its value.
bool setParameters(const host::Instance& plugin) {
    bool stored = true;
    for (int i = 0; i < callsPerThread; ++i) {
        const VstInt32 index = i % paramCount;
        const float value = static_cast<float>(i % 11) / 10.0f;
        plugin.setParameter(index, value);
        stored = stored && plugin.getParameter(index) == value;
    }
    return stored;
}

// The calls of setParameters on another thread, while this one (the editor's) pumps its
// messages, as a host's UI thread does.
int windowCallsFromAnotherThread(const host::Instance& plugin, bool& stored) {
    std::atomic<bool> done{false};
    std::thread other([&] {
        countedThread = GetCurrentThreadId();
        stored = setParameters(plugin);
        done = true;
    });
    while (!done) host::pumpMessages(1);
    other.join();
    return windowCalls.exchange(0);
}

TEST_F(ModuleTest, SetParameterTouchesTheEditorWindowOnlyOnItsThread) {
    ASSERT_EQ(plugin().editorOpen(sharedParent()), 1);
    ImportPatch isWindow(sharedModule().handle(), "user32.dll", "IsWindow",
                         reinterpret_cast<const void*>(&countedIsWindow));
    ImportPatch invalidate(sharedModule().handle(), "user32.dll", "InvalidateRect",
                           reinterpret_cast<const void*>(&countedInvalidateRect));
    ASSERT_TRUE(isWindow.patched() && invalidate.patched());

    // On the editor's thread each call repaints, which also shows the counting works.
    countedThread = GetCurrentThreadId();
    EXPECT_TRUE(setParameters(plugin()));
    EXPECT_GE(windowCalls.exchange(0), callsPerThread) << "the editor's own thread";

    bool stored = false;
    EXPECT_EQ(windowCallsFromAnotherThread(plugin(), stored), 0) << "another thread";
    EXPECT_TRUE(stored);
    countedThread = 0;
    plugin().editorClose();
}

}  // namespace
