// A progress line for long renders, rewritten in place on a terminal. One thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace render {

// Whether the process's stderr is a terminal (a console or a character device).
bool stderrIsTerminal();

class ProgressLine {
public:
    // Shows nothing unless enabled, and nothing for a render shorter than a moment.
    ProgressLine(std::ostream& stream, bool enabled)
        : stream_(stream), enabled_(enabled), start_(std::chrono::steady_clock::now()) {}
    void update(std::uint64_t done, std::uint64_t total);
    // Clears the line when one was shown.
    void finish();

private:
    std::ostream& stream_;
    bool enabled_;
    bool shown_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastTime_{};
};

}  // namespace render
