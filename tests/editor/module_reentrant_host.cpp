// A host that calls back into the editor opcodes from inside its own window messages: while
// the module creates or destroys the editor window, Windows sends the host's window
// WM_PARENTNOTIFY, and this host calls effEditOpen, effEditClose or effClose from there.
// However the calls nest, at most one editor window may be bound to the instance, the one
// setParameter repaints, and none may outlive effClose.
#include <string>
#include <vector>

#include "support/shared_parent.h"
#include "shell/plugin_state.h"
#include "support/module_fixture.h"

namespace {

constexpr char editorClass[] = "TolvexVireskaEditorClass";

bool isEditor(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == editorClass;
}

// The one call the host makes from its next WM_PARENTNOTIFY for an editor window.
struct Reentry {
    AEffect* effect = nullptr;
    UINT event = 0;  // WM_CREATE or WM_DESTROY of the child
    VstInt32 opcode = 0;
    bool made = false;
};
Reentry reentry;
WNDPROC parentProcedure = nullptr;

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PARENTNOTIFY && reentry.effect != nullptr && !reentry.made &&
        LOWORD(wParam) == reentry.event && isEditor(reinterpret_cast<HWND>(lParam))) {
        reentry.made = true;
        void* ptr = reentry.opcode == effEditOpen ? window : nullptr;
        reentry.effect->dispatcher(reentry.effect, reentry.opcode, 0, 0, ptr, 0.0f);
    }
    return CallWindowProcA(parentProcedure, window, message, wParam, lParam);
}

HWND reentrantParent() {
    HWND parent = sharedParent();
    if (parentProcedure == nullptr) {
        parentProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProcedure)));
    }
    return parent;
}

std::vector<HWND> editorWindows(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            if (isEditor(child)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the host does, with the editor closed or open before it.
enum class Outer { open, reopen, close, release };

struct Case {
    const char* name;
    Outer outer;
    UINT event;
    VstInt32 nested;
};

const Case cases[] = {
    {"open, open while creating", Outer::open, WM_CREATE, effEditOpen},
    {"open, close while creating", Outer::open, WM_CREATE, effEditClose},
    {"open, effClose while creating", Outer::open, WM_CREATE, effClose},
    {"reopen, open while destroying the old", Outer::reopen, WM_DESTROY, effEditOpen},
    {"reopen, close while destroying the old", Outer::reopen, WM_DESTROY, effEditClose},
    {"reopen, effClose while destroying the old", Outer::reopen, WM_DESTROY, effClose},
    {"reopen, open while creating the new", Outer::reopen, WM_CREATE, effEditOpen},
    {"reopen, close while creating the new", Outer::reopen, WM_CREATE, effEditClose},
    {"reopen, effClose while creating the new", Outer::reopen, WM_CREATE, effClose},
    {"close, open while destroying", Outer::close, WM_DESTROY, effEditOpen},
    {"close, close while destroying", Outer::close, WM_DESTROY, effEditClose},
    {"close, effClose while destroying", Outer::close, WM_DESTROY, effClose},
    {"effClose, open while destroying", Outer::release, WM_DESTROY, effEditOpen},
    {"effClose, close while destroying", Outer::release, WM_DESTROY, effEditClose},
    {"effClose, effClose while destroying", Outer::release, WM_DESTROY, effClose},
};

void runOuter(host::OwnedInstance& plugin, Outer outer, HWND parent) {
    switch (outer) {
        case Outer::open:
        case Outer::reopen: plugin.editorOpen(parent); break;
        case Outer::close: plugin.editorClose(); break;
        case Outer::release: plugin.close(); break;
    }
}

// At most one live editor window, bound to the live instance and repainted by its
// setParameter; none at all once the instance is closed.
void expectOneBoundWindowAtMost(AEffect* effect, HWND parent) {
    const std::vector<HWND> windows = editorWindows(parent);
    if (effect->user == nullptr) {
        EXPECT_TRUE(windows.empty()) << windows.size() << " editor windows after effClose";
        return;
    }
    ASSERT_LE(windows.size(), 1u);
    if (windows.empty()) return;
    HWND window = windows.front();
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(effect->user));
    ValidateRect(window, nullptr);
    effect->setParameter(effect, paramHumanize, 0.3f);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE)) << "not the instance's editor window";
}

TEST(ReentrantHost, EditorCallsFromTheHostsWindowMessagesLeaveOneWindowAtMost) {
    ASSERT_TRUE(sharedModule().loaded());
    HWND parent = reentrantParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::OwnedInstance plugin = openInstance();
        AEffect* effect = plugin.effect();
        ASSERT_NE(effect, nullptr);
        if (c.outer != Outer::open) {
            ASSERT_EQ(plugin.editorOpen(parent), 1);
        }

        reentry = {effect, c.event, c.nested, false};
        runOuter(plugin, c.outer, parent);
        EXPECT_TRUE(reentry.made) << "the host was never notified";
        reentry = {};
        expectOneBoundWindowAtMost(effect, parent);

        plugin.close();
        const std::vector<HWND> left = editorWindows(parent);
        EXPECT_TRUE(left.empty()) << left.size() << " editor windows after effClose";
        for (HWND window : left) {
            EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0) << "bound to a freed record";
            // Unbound before it goes, so that its destruction cannot reach the freed record.
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            DestroyWindow(window);
        }
    }
}

}  // namespace
