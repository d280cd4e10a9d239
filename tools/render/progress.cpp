/*
 * Stderr gets whole texts in one call each, and a percentage line redrawn behind a carriage
 * return, throttled by ProgressTiming.
 */
#include "progress.h"

#include <windows.h>

#include <io.h>

#include <cstdio>

namespace render {

void writeToStderr(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

bool stderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

void ProgressLine::update(std::uint64_t done, std::uint64_t total) {
    if (!sink_ || total == 0) return;
    // For example, done 3 of total 7 gives 300 / 7, truncated to 42.
    const int percent = int(done * 100 / total);
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < timing_.quietStart) return;
    // A repeated percent never redraws; within redrawInterval only the final update, done equal to
    // total, gets through.
    if (percent == lastPercent_ ||
        (shown_ && now - lastTime_ < timing_.redrawInterval && done < total))
        return;
    char text[96];
    std::snprintf(text, sizeof text, "\rrendering %3d %%  %llu / %llu frames", percent,
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
    sink_(text);
    shown_ = true;
    lastPercent_ = percent;
    lastTime_ = now;
}

void ProgressLine::finish() {
    // Blanks over the old line and a return leave the cursor at column zero for later output.
    if (shown_) sink_("\r" + std::string(60, ' ') + "\r");
    shown_ = false;
}

}  // namespace render
