// The benchmark's two clocks: the calling thread's CPU time (user plus kernel, from the
// thread's own counters, so other processes on a shared machine do not count) and wall time.
// Each figure takes one reading of both before its run and one after.
#pragma once

#include <windows.h>

struct ClockReading {
    double cpu;   // seconds of CPU time used by this thread so far
    double wall;  // seconds on the performance counter
};

inline ClockReading readClocks() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        ULARGE_INTEGER v;
        v.LowPart = t.dwLowDateTime;
        v.HighPart = t.dwHighDateTime;
        return static_cast<double>(v.QuadPart) * 1e-7;  // 100 ns units
    };
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return {seconds(kernel) + seconds(user),
            static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart)};
}

struct Elapsed {
    double cpu = 0.0;
    double wall = 0.0;
};

inline Elapsed since(const ClockReading& start) {
    const ClockReading end = readClocks();
    return {end.cpu - start.cpu, end.wall - start.wall};
}
