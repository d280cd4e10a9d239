// Ctrl-C, Ctrl-Break and closing the console window during a render: the render stops at the
// next block, its partial file is removed, and only then may the process end. Without a
// render in progress the system's default applies. Any thread.
#pragma once

namespace render {

// Installs the console control handler for its lifetime (one at a time, on the command's
// thread); when it goes, a handler waiting for the command's clean-up is released.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;
};

// Whether the user asked to stop since the watch began.
bool interruptRequested();

// The handler itself (the console calls it on a thread of its own): asks the render to stop
// and waits, for a bounded time, until the watch has ended. True when it handled the event.
int onConsoleControl(unsigned long event);

}  // namespace render
