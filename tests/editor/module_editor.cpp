// The editor through the built module, as a host drives it: opcodes, mouse, getParameter.
#include "shell/plugin_state.h"
#include "support/module_fixture.h"
#include "support/shared_parent.h"

namespace {

class ModuleEditorTest : public ModuleTest {
protected:
    // Opens the editor in the shared host window and returns its child window found by class name,
    // or null when effEditOpen does not report 1.
    HWND openEditor() {
        if (plugin().editorOpen(sharedParent()) != 1) return nullptr;
        return FindWindowExA(sharedParent(), nullptr, "TolvexVireskaEditorClass", nullptr);
    }
};

TEST_F(ModuleEditorTest, RectangleAndOpenNeedTheirPointers) {
    const ERect* rect = plugin().editorRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->bottom, 520);
    EXPECT_EQ(rect->right, 840);
    // Without a pointer for the rectangle to go to, the same opcode answers 0.
    EXPECT_EQ(plugin().dispatch(effEditGetRect), 0);
    // A null parent is refused with 0, and no editor window is created.
    EXPECT_EQ(plugin().editorOpen(nullptr), 0);
    EXPECT_EQ(FindWindowExA(sharedParent(), nullptr, "TolvexVireskaEditorClass", nullptr),
              nullptr);
}

TEST_F(ModuleEditorTest, TheHostSeesWhatTheMouseSets) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(editor), 0);
    SendMessageA(editor, WM_LBUTTONDOWN, 0, MAKELPARAM(95 + 65, 204));  // key D
    SendMessageA(editor, WM_LBUTTONDOWN, 0, MAKELPARAM(186, 245));      // scale Major
    // D is the third of the twelve keys counted from C, so its value is 2 of 11 steps.
    EXPECT_EQ(plugin().getParameter(paramRootKey), 2.0f / 11.0f);
    EXPECT_EQ(plugin().getParameter(paramScaleType), 0.25f);
    plugin().setParameter(paramFormantWarmth, 0.65f);
    // Dragging 60 pixels upward from 360 to 300 raises warmth from 0.65 to 0.95, that is 0.005 per
    // pixel.
    SendMessageA(editor, WM_LBUTTONDOWN, 0, MAKELPARAM(340, 360));
    SendMessageA(editor, WM_MOUSEMOVE, 0, MAKELPARAM(340, 300));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(340, 300));
    EXPECT_FLOAT_EQ(plugin().getParameter(paramFormantWarmth), 0.95f);
    plugin().editorClose();
    EXPECT_FALSE(IsWindow(editor));
    // A second close with no editor open must simply do nothing.
    plugin().editorClose();
}

TEST_F(ModuleEditorTest, CloseWithTheEditorOpenDestroysIt) {
    HWND editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(plugin().editorOpen(sharedParent()), 1);  // repeated: still one window
    // A repeated open destroys the earlier window before making the new one.
    EXPECT_FALSE(IsWindow(editor));
    HWND second = FindWindowExA(sharedParent(), nullptr, "TolvexVireskaEditorClass", nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindWindowExA(sharedParent(), second, "TolvexVireskaEditorClass", nullptr),
              nullptr);
    instance_.close();
    EXPECT_FALSE(IsWindow(second));
    host::pumpMessages(60);  // no tick may reach the freed record
}

}  // namespace
