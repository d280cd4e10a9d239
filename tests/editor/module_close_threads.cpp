// A host whose UI thread owns the editor and its parent window, and tears the instance down
// from another thread: effClose arrives during a paint, between paints, during a drag, while
// the window's thread is in effEditClose, and while that thread is blocked for longer than
// the module waits for it. Nothing the window still uses may be freed (a paint that goes on
// reading a freed record faults), effClose may not wait forever, and the window must go.
//
// The paint is caught in the middle: the editor's paint begins with BeginPaint, which sends
// the window WM_ERASEBKGND when the update region asks for erasing; a hook on the window holds
// the paint there, after the module has read its record, until the close has gone as far as
// the row needs. A freed record need not fault when read (the heap may keep its pages), so the
// hook also asks the runtime's heap, which module and test share, whether the record is still
// allocated when the paint goes on and when it ends; the test asks it too whether effClose
// freed the record, or left it to the paint that still held it when the wait ran out, which
// frees it as it ends.
#include <windows.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <utility>

#include "shell/identity.h"
#include "support/module_fixture.h"
#include "support/ui_thread.h"

namespace {

// What the hook on the editor window does when the message it waits for comes (the paint's
// WM_ERASEBKGND, or WM_DESTROY): it signals `entered`, then holds the window's thread.
enum class Hold {
    none,
    // until effClose has returned or has sent the window a message (asked its thread for
    // something, which that thread does only after the paint)
    untilCloseReturnsOrAsks,
    // until effClose has returned, however long it waits for the window's thread
    untilCloseReturns,
};

struct Hook {
    WNDPROC original = nullptr;
    UINT message = WM_ERASEBKGND;  // or WM_DESTROY
    std::atomic<Hold> hold{Hold::none};  // armed by the test's thread
    Event entered, closeReturned, paintDone;
    bool heldTooLong = false;
    const void* record = nullptr;  // the instance's record, as the descriptor named it
    SIZE_T recordSize = 0;
    bool recordFreedUnderPaint = false;
    bool allocatedAfterPaint = false;  // once the held paint's message has returned
    bool paintHeld = false;  // the paint now running was held in its WM_ERASEBKGND
};
Hook hook;

HANDLE runtimeHeap() { return reinterpret_cast<HANDLE>(_get_heap_handle()); }

// A smaller block at the same place is another allocation that took the freed memory.
bool recordAllocated() {
    if (!HeapValidate(runtimeHeap(), 0, hook.record)) return false;
    return HeapSize(runtimeHeap(), 0, hook.record) == hook.recordSize;
}

void holdThread() {
    HANDLE returned = hook.closeReturned.handle();
    const DWORD wake = hook.hold == Hold::untilCloseReturnsOrAsks ? QS_SENDMESSAGE : 0;
    const DWORD start = GetTickCount();
    while (!hook.closeReturned.isSet()) {
        if (wake != 0 && (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0) return;
        if (GetTickCount() - start > patience) {
            hook.heldTooLong = true;
            return;
        }
        MsgWaitForMultipleObjectsEx(1, &returned, 100, wake, MWMO_INPUTAVAILABLE);
    }
}

LRESULT CALLBACK hookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == hook.message && hook.hold != Hold::none) {
        hook.entered.set();
        holdThread();
        hook.hold = Hold::none;
        if (!recordAllocated()) hook.recordFreedUnderPaint = true;
        hook.paintHeld = message == WM_ERASEBKGND;
    }
    const LRESULT result = CallWindowProcA(hook.original, window, message, wParam, lParam);
    if (message == WM_PAINT && hook.paintHeld) {
        hook.paintHeld = false;
        hook.allocatedAfterPaint = recordAllocated();
        hook.paintDone.set();
    }
    return result;
}

HWND editorOf(HWND parent) { return FindWindowExA(parent, nullptr, editorClassName, nullptr); }

enum class Timing { betweenPaints, duringPaint, duringDrag, duringEditClose, blockedInPaint, blockedIdle };

// When the record is freed: by effClose before it returns, by the effEditClose running on the
// window's thread when that returns, or as the paint that held it when effClose's wait ran out
// ends.
enum class Freed { byClose, byEditClose, byThePaint };

struct Case {
    const char* name;
    Timing timing;
    bool goneAtReturn;  // the window destroyed before effClose returns
    Freed freed;
};

const Case cases[] = {
    {"between paints", Timing::betweenPaints, true, Freed::byClose},
    {"during a paint", Timing::duringPaint, true, Freed::byClose},
    {"during a drag, in its paint", Timing::duringDrag, true, Freed::byClose},
    {"while the window's thread is in effEditClose", Timing::duringEditClose, false,
     Freed::byEditClose},
    {"while the window's thread is held in a paint past the wait", Timing::blockedInPaint, false,
     Freed::byThePaint},
    {"while the window's thread is blocked past the wait", Timing::blockedIdle, false,
     Freed::byClose},
};

// Brings the window's thread to where the row closes, and returns once it is there.
bool reach(UiThread& ui, host::OwnedInstance& plugin, HWND editor, Timing timing) {
    switch (timing) {
        case Timing::betweenPaints: return ui.run([] { host::pumpMessages(50); });
        case Timing::duringDrag:
            // Knob 1 pressed at its centre and dragged up: the capture is held and the move
            // asked for a repaint.
            ui.run([editor] {
                SendMessageA(editor, WM_LBUTTONDOWN, 0, MAKELPARAM(340, 360));
                SendMessageA(editor, WM_MOUSEMOVE, 0, MAKELPARAM(340, 330));
            });
            [[fallthrough]];
        case Timing::duringPaint:
        case Timing::blockedInPaint:
            hook.message = WM_ERASEBKGND;
            hook.hold = timing == Timing::blockedInPaint ? Hold::untilCloseReturns
                                                        : Hold::untilCloseReturnsOrAsks;
            ui.post([editor] {
                RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            });
            return hook.entered.wait();
        case Timing::duringEditClose:
            hook.message = WM_DESTROY;
            hook.hold = Hold::untilCloseReturnsOrAsks;
            ui.post([&plugin] { plugin.editorClose(); });
            return hook.entered.wait();
        case Timing::blockedIdle: {
            Event* blocked = &hook.entered;
            ui.post([blocked] {
                blocked->set();
                hook.closeReturned.wait();
            });
            return blocked->wait();
        }
    }
    return false;
}

TEST(CloseThreads, EffCloseFromAnotherThreadFreesNothingTheEditorUses) {
    ASSERT_TRUE(sharedModule().loaded());
    UiThread ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::OwnedInstance plugin = openInstance();
        ASSERT_TRUE(plugin);
        HWND editor = nullptr;
        hook.hold = Hold::none;
        hook.heldTooLong = false;
        hook.recordFreedUnderPaint = false;
        hook.allocatedAfterPaint = false;
        hook.paintHeld = false;
        hook.record = plugin.effect()->user;
        hook.recordSize = HeapSize(runtimeHeap(), 0, hook.record);
        hook.entered.reset();
        hook.closeReturned.reset();
        hook.paintDone.reset();
        ASSERT_TRUE(ui.run([&] {
            ASSERT_EQ(plugin.editorOpen(ui.parent()), 1);
            editor = editorOf(ui.parent());
            hook.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hookProcedure)));
        }));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(reach(ui, plugin, editor, c.timing)) << "the window's thread never got there";

        const DWORD start = GetTickCount();
        plugin.close();
        const DWORD took = GetTickCount() - start;
        const bool goneAtReturn = !IsWindow(editor);
        const bool allocatedAtReturn = recordAllocated();
        hook.closeReturned.set();
        std::printf("%s: effClose took %lu ms, window %s when it returned\n", c.name,
                    static_cast<unsigned long>(took), goneAtReturn ? "gone" : "still there");

        // The held thread goes on (a paint to its end on whatever the record now is) and
        // pumps until the window has gone.
        ASSERT_TRUE(ui.finished()) << "the window's thread did not come back";
        bool captureHeld = true;
        ASSERT_TRUE(ui.run([&] {
            const DWORD since = GetTickCount();
            while (IsWindow(editor) && GetTickCount() - since < patience) host::pumpMessages(10);
            host::pumpMessages(100);  // timer ticks and paints that were still queued
            captureHeld = GetCapture() != nullptr;
        }));
        EXPECT_FALSE(hook.recordFreedUnderPaint) << "the record was freed while its window used it";
        EXPECT_FALSE(hook.heldTooLong) << "effClose did not return while the window's thread was held";
        EXPECT_FALSE(IsWindow(editor)) << "the editor window outlived effClose";
        EXPECT_FALSE(captureHeld) << "the drag's capture outlived its window";
        EXPECT_EQ(goneAtReturn, c.goneAtReturn);
        EXPECT_EQ(allocatedAtReturn, c.freed != Freed::byClose) << "the record at effClose's return";
        EXPECT_FALSE(recordAllocated()) << "the record in the end";
        if (c.timing == Timing::duringPaint || c.timing == Timing::duringDrag ||
            c.timing == Timing::blockedInPaint) {
            EXPECT_TRUE(hook.paintDone.isSet()) << "the held paint never finished";
            EXPECT_EQ(hook.allocatedAfterPaint, c.freed != Freed::byThePaint)
                << "the record once the held paint had ended";
        }
    }
}

// The host closes the instance from inside one of the editor's own messages: a press on a
// knob takes the mouse capture from the host's window, which the host answers, in its
// WM_CAPTURECHANGED, with effClose. The press holds the record, so the close cannot free it;
// it is freed as the press returns, and the window is gone.
struct CloseOnCaptureLoss {
    WNDPROC original = nullptr;
    host::OwnedInstance* plugin = nullptr;  // closed at the next capture change, then null
};
CloseOnCaptureLoss closer;

LRESULT CALLBACK closingHostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CAPTURECHANGED && closer.plugin != nullptr) {
        host::OwnedInstance* plugin = std::exchange(closer.plugin, nullptr);
        plugin->close();
    }
    return CallWindowProcA(closer.original, window, message, wParam, lParam);
}

TEST(CloseThreads, EffCloseFromInsideAnEditorMessageFreesTheRecordAsItEnds) {
    ASSERT_TRUE(sharedModule().loaded());
    UiThread ui;
    host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    hook.record = plugin.effect()->user;
    hook.recordSize = HeapSize(runtimeHeap(), 0, hook.record);
    bool closedInside = false, allocatedAfter = true, windowAfter = true;
    ASSERT_TRUE(ui.run([&] {
        HWND parent = ui.parent();
        ASSERT_EQ(plugin.editorOpen(parent), 1);
        HWND editor = editorOf(parent);
        closer.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(closingHostProcedure)));
        SetCapture(parent);
        closer.plugin = &plugin;
        SendMessageA(editor, WM_LBUTTONDOWN, 0, MAKELPARAM(340, 360));  // knob 1's centre
        closedInside = closer.plugin == nullptr;
        closer.plugin = nullptr;
        allocatedAfter = recordAllocated();
        windowAfter = IsWindow(editor) != FALSE;
        ReleaseCapture();
        SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(closer.original));
    }));
    ASSERT_TRUE(closedInside) << "the press did not take the capture from the host's window";
    EXPECT_FALSE(allocatedAfter) << "the record outlived the press that held it";
    EXPECT_FALSE(windowAfter) << "the editor window outlived effClose";
}

}  // namespace
