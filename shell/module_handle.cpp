#include <windows.h>

#include "shell.h"

HINSTANCE__* moduleHandle = nullptr;

// A window whose destruction had to be left to its own thread outlives the close that gave up
// waiting, and a host may FreeLibrary right after its last close: the window's procedure would
// then run in unmapped code when that thread comes back. So the module takes a reference on
// itself that it never gives back (the only place to give it back would be the module's own
// code, which would then return into unmapped memory); it stays loaded until the process ends.
void keepModuleLoaded() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepModuleLoaded), &self);
}
