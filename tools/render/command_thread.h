// Runs the program's work on a thread of its own while the main thread only waits for it.
// Under Wine, Ctrl-C is a Unix signal whose handler makes a new thread on the thread it
// interrupts, and that deadlocks when the interrupted thread is inside the C library's allocator
// (as it is while Wine sets up its window system, which the plug-in's unload does at the end of
// a stopped render). The system hands a process's signals to its main thread first, and a main
// thread that only waits holds no allocator lock.
#pragma once

namespace render {

// The work's result; the work runs on the calling thread when no thread can be made.
int runOnCommandThread(int (*work)());

}  // namespace render
