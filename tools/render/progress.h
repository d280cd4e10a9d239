// A progress line for long renders, rewritten in place on a terminal. One thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace render {

// Takes each update whole. A console shows a text written in pieces piece by piece (through
// Wine, each piece wrapped in cursor movements), so each update is one write.
using ProgressSink = std::function<void(const std::string& text)>;

// Writes to the process's stderr with one system call per text.
void writeToStderr(const std::string& text);

// Whether the process's stderr is a terminal (a console or a character device).
bool stderrIsTerminal();

struct ProgressTiming {
    // A render done sooner needs no progress line.
    std::chrono::milliseconds quietStart{300};
    // Redraw at most this often: a terminal is slow next to the render.
    std::chrono::milliseconds redrawInterval{100};
};

class ProgressLine {
public:
    // Shows nothing without a sink.
    explicit ProgressLine(ProgressSink sink, ProgressTiming timing = {})
        : sink_(std::move(sink)), timing_(timing), start_(std::chrono::steady_clock::now()) {}
    void update(std::uint64_t done, std::uint64_t total);
    // Clears the line when one was shown.
    void finish();

private:
    ProgressSink sink_;
    ProgressTiming timing_;
    bool shown_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastTime_{};
};

}  // namespace render
