// Ctrl-C, Ctrl-Break and closing the console, however many times and whenever they come:
// during a command the render stops at the next block, its partial files are removed and the
// command ends with 130 and one message; outside a command the process ends at once with 130
// (Wine's own default would end it with 0, which a script takes for success). Any thread.
#pragma once

namespace render {

// A command in progress (one at a time, on the command's thread). The first watch installs the
// console handler for the rest of the process: under Wine, removing a handler waits until every
// running handler has returned, and a handler waits for the command, so removal would stall.
class InterruptWatch {
public:
    InterruptWatch();
    // Ends the watch if finish() did not.
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Ends the watch after the command's clean-up, releasing the handlers that wait for it; true
    // when the user asked to stop at any moment of the watch (the command then ends with 130).
    bool finish();

private:
    bool finished_ = false;
};

// Whether the user asked to stop during the current watch.
bool interruptRequested();

enum class ConsoleAnswer {
    PassOn,     // not a request to stop: the system's default applies
    Taken,      // the command stopped and cleaned up (or the wait for it ran out)
    EndProcess  // no command in progress: the handler ends the process with 130
};

// A request to stop from elsewhere than the console (the end of a script's pipe), taken as
// Ctrl-C is: it may end the process with 130 when no command is in progress. Any thread.
void stopAsOnCtrlC();

// What the console handler does with an event (the console calls it on a thread of its own,
// under Wine one event after the other): during a command, asks it to stop and waits, for a
// bounded time, until the watch has ended.
ConsoleAnswer answerConsoleEvent(unsigned long event);

}  // namespace render
