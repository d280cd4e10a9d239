#include "interrupt.h"

#include <windows.h>

#include <atomic>

namespace render {

namespace {

// Long enough for the block in progress and the removal of the partial file; short of the
// time after which the system ends a process that does not answer a console close.
constexpr DWORD cleanUpMilliseconds = 4000;

std::atomic<bool> stopAsked{false};
std::atomic<HANDLE> watchEnded{nullptr};

BOOL WINAPI consoleHandler(DWORD event) { return onConsoleControl(event); }

}  // namespace

InterruptWatch::InterruptWatch() {
    stopAsked = false;
    watchEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(consoleHandler, TRUE);
}

InterruptWatch::~InterruptWatch() {
    SetConsoleCtrlHandler(consoleHandler, FALSE);
    HANDLE ended = watchEnded.exchange(nullptr);
    if (ended != nullptr) {
        SetEvent(ended);
        // A handler still waiting holds its own duplicate; this one can go.
        CloseHandle(ended);
    }
}

bool interruptRequested() { return stopAsked.load(); }

int onConsoleControl(unsigned long event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    HANDLE waitFor = nullptr;
    const HANDLE ended = watchEnded.load();
    if (ended == nullptr ||
        !DuplicateHandle(GetCurrentProcess(), ended, GetCurrentProcess(), &waitFor, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return FALSE;  // no render in progress: the default ends the process
    stopAsked = true;
    WaitForSingleObject(waitFor, cleanUpMilliseconds);
    CloseHandle(waitFor);
    return TRUE;
}

}  // namespace render
