#include "interrupt.h"

#include <windows.h>

#include <atomic>

#include "render_command.h"

namespace render {

namespace {

// Long enough for the block in progress and the removal of the partial files; short of the
// time after which the system ends a process that does not answer a console close. The wait
// ends as soon as the command has cleaned up.
constexpr DWORD cleanUpMilliseconds = 4000;

enum WatchState { idle, running, stopping };

std::atomic<int> state{idle};
// Set when a watch ends; made once, at the first watch, and kept for the process's life.
HANDLE watchEnded = nullptr;

bool isStopEvent(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT;
}

BOOL WINAPI consoleHandler(DWORD event) {
    switch (answerConsoleEvent(event)) {
    case ConsoleAnswer::PassOn: return FALSE;
    case ConsoleAnswer::Taken: return TRUE;
    case ConsoleAnswer::EndProcess: break;
    }
    ExitProcess(exitInterrupted);
}

}  // namespace

void stopAsOnCtrlC() { consoleHandler(CTRL_C_EVENT); }

InterruptWatch::InterruptWatch() {
    if (watchEnded == nullptr) {
        watchEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        SetConsoleCtrlHandler(consoleHandler, TRUE);
    }
    ResetEvent(watchEnded);
    state = running;
}

InterruptWatch::~InterruptWatch() {
    if (!finished_) finish();
}

bool InterruptWatch::finish() {
    finished_ = true;
    const bool stopped = state.exchange(idle) == stopping;
    SetEvent(watchEnded);
    return stopped;
}

bool interruptRequested() { return state.load() == stopping; }

ConsoleAnswer answerConsoleEvent(unsigned long event) {
    if (!isStopEvent(event)) return ConsoleAnswer::PassOn;
    int seen = running;
    if (!state.compare_exchange_strong(seen, stopping) && seen == idle)
        return ConsoleAnswer::EndProcess;
    WaitForSingleObject(watchEnded, cleanUpMilliseconds);
    return ConsoleAnswer::Taken;
}

}  // namespace render
