#include "editor_picture.h"

#include <cwchar>
#include <iterator>

namespace render {

namespace {

// The editor's size from its rectangle, or the parent's default when it gives none.
void editorSize(const host::Instance& plugin, int& width, int& height) {
    width = 840;
    height = 520;
    const ERect* rect = plugin.editorRect();
    if (rect != nullptr && rect->right > rect->left && rect->bottom > rect->top) {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    }
}

// Under Wine a desktop keeps the display (or the lack of one) of the first program that used
// it, for as long as the prefix's server runs, and a process keeps the display of the first
// desktop it used: after a run without a display, a later run with one opens no window on the
// usual desktop, nor anywhere once it has tried there. So under Wine the picture is made on a
// desktop of the process's own, before any window: that desktop gets this process's display.
bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

void useOwnDesktop() {
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"vireska-render-%lu", GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    // Kept for the process's life, as the parent window is.
    if (desktop != nullptr) SetThreadDesktop(desktop);
}

}  // namespace

bool pictureEditor(const host::Instance& plugin, host::Pixels& picture, std::string& error) {
    if ((plugin.effect()->flags & effFlagsHasEditor) == 0) {
        error = "the effect has no editor";
        return false;
    }
    int width = 0, height = 0;
    editorSize(plugin, width, height);
    if (underWine()) useOwnDesktop();
    // Under Wine without a window manager, destroying a top-level window waits about two
    // seconds; the parent is left for the process's end to take away.
    const host::ParentWindow& parent = *new host::ParentWindow(width, height);
    if (parent.handle() == nullptr || plugin.editorOpen(parent.handle()) == 0) {
        error = "the editor did not open (is there a display?)";
        return false;
    }
    host::pumpMessages(editorPaintMilliseconds);
    HWND editor = GetWindow(parent.handle(), GW_CHILD);
    if (editor != nullptr) UpdateWindow(editor);
    picture = host::captureWindow(editor != nullptr ? editor : parent.handle());
    plugin.editorClose();
    if (picture.width == 0) {
        error = "cannot read the editor window's pixels";
        return false;
    }
    return true;
}

}  // namespace render
