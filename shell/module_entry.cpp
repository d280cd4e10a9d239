// The module entry: records the module handle; removes the editor's window class at unload.
// Runs under the loader lock, so GDI+ is neither started nor stopped here.
#include <windows.h>

#include "editor/editor.h"
#include "shell.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        moduleHandle = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterClassA(editorClassName, moduleHandle);
    }
    return TRUE;
}
