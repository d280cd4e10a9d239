/*
 * Runs a function on a new thread and waits for it, returning the function's result through the
 * thread's exit code.
 */
#include "command_thread.h"

#include <windows.h>

namespace render {

namespace {

DWORD WINAPI runWork(void* work) {
    return static_cast<DWORD>(reinterpret_cast<int (*)()>(work)());
}

}  // namespace

int runOnCommandThread(int (*work)()) {
    const HANDLE thread =
        CreateThread(nullptr, 0, runWork, reinterpret_cast<void*>(work), 0, nullptr);
    if (thread == nullptr) return work();
    WaitForSingleObject(thread, INFINITE);
    // Stays 1 if the exit code cannot be read.
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return static_cast<int>(code);
}

}  // namespace render
