// A host that unloads the module (FreeLibrary) right after closing its last instance on a
// worker thread, while its UI thread, which owns the editor, is busy for longer than the module
// waits for it (a modal dialog, a long project load): the close has to leave the editor window
// alive, and its thread destroys it when it comes back to its messages. The module's code must
// still be there then. The rows close with effClose, or with effEditClose and then effClose.
//
// Each row loads a copy of the module of its own: a module kept loaded by one row would hide
// whether another row's unload unmaps it. Should the code be gone, the window's procedure is
// replaced before its thread comes back, so that the test reports the fault instead of
// crashing in the unmapped code.
#include <string>

#include "host/utf8_text.h"
#include "shell/identity.h"
#include "support/module_fixture.h"
#include "support/ui_thread.h"

namespace {

struct Case {
    const char* name;
    bool editorCloseFirst;
};

const Case cases[] = {
    {"effClose on a worker", false},
    {"effEditClose, then effClose, on a worker", true},
};

bool codeMapped(const void* address) {
    HMODULE module = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module) != FALSE;
}

TEST(ModuleUnload, NoEditorWindowOutlivesTheModulesCode) {
    UiThread ui;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = host::besideProgram("TolvexVireska-unload-" +
                                                     std::to_string(++row) + ".dll");
        ASSERT_TRUE(CopyFileW(host::widened(host::defaultModulePath()).c_str(),
                              host::widened(copy).c_str(), FALSE));
        auto* module = new host::Module(copy);
        ASSERT_TRUE(module->loaded()) << copy << ": " << module->loadError();
        std::string error;
        host::OwnedInstance plugin = host::OwnedInstance::open(*module, error);
        ASSERT_TRUE(plugin) << error;
        const void* code = reinterpret_cast<const void*>(module->entry());

        HWND editor = nullptr;
        ASSERT_TRUE(ui.run([&] {
            ASSERT_EQ(plugin.editorOpen(ui.parent()), 1);
            editor = FindWindowExA(ui.parent(), nullptr, editorClassName, nullptr);
        }));
        ASSERT_NE(editor, nullptr);

        // The UI thread busy, pumping nothing, until the module has been unloaded.
        Event busy, unloaded;
        bool mapped = true;
        ui.post([&] {
            busy.set();
            unloaded.wait();
            if (!mapped) {
                SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
            }
        });
        ASSERT_TRUE(busy.wait());
        if (c.editorCloseFirst) plugin.editorClose();
        plugin.close();
        delete module;
        mapped = codeMapped(code);
        unloaded.set();
        ASSERT_TRUE(ui.finished());
        EXPECT_TRUE(mapped) << "the module was unloaded under a live editor window";

        // Back at its messages, the UI thread destroys the window as it was asked.
        bool gone = false;
        ASSERT_TRUE(ui.run([&] {
            const DWORD since = GetTickCount();
            while (mapped && IsWindow(editor) && GetTickCount() - since < patience)
                host::pumpMessages(10);
            gone = !IsWindow(editor);
            if (!gone) DestroyWindow(editor);
        }));
        if (mapped) {
            EXPECT_TRUE(gone) << "the editor window outlived the close";
        }
    }
}

}  // namespace
