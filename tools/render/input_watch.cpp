#include "input_watch.h"

#include <windows.h>

#include <atomic>

#include "interrupt.h"

namespace render {

namespace {

// Whatever the script writes is read and dropped; the end of the input, or a handle that
// cannot be read at all, is the request to stop.
DWORD WINAPI readToEnd(void*) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char bytes[256];
    DWORD got = 0;
    while (ReadFile(input, bytes, sizeof bytes, &got, nullptr) && got > 0) {
    }
    stopAsOnCtrlC();
    return 0;
}

}  // namespace

void watchStandardInput() {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) return;
    const HANDLE thread = CreateThread(nullptr, 0, readToEnd, nullptr, 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
}

}  // namespace render
