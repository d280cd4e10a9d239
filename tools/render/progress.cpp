#include "progress.h"

#include <io.h>

#include <cstdio>

namespace render {

namespace {

// Redraw at most this often: a terminal is slow next to the render.
constexpr auto redrawInterval = std::chrono::milliseconds(100);
// A render done sooner needs no progress line.
constexpr auto quietStart = std::chrono::milliseconds(300);

}  // namespace

bool stderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

void ProgressLine::update(std::uint64_t done, std::uint64_t total) {
    if (!enabled_ || total == 0) return;
    const int percent = int(done * 100 / total);
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quietStart) return;
    if (percent == lastPercent_ || (shown_ && now - lastTime_ < redrawInterval && done < total))
        return;
    char text[96];
    std::snprintf(text, sizeof text, "\rrendering %3d %%  %llu / %llu frames", percent,
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
    stream_ << text << std::flush;
    shown_ = true;
    lastPercent_ = percent;
    lastTime_ = now;
}

void ProgressLine::finish() {
    if (shown_) stream_ << "\r" << std::string(60, ' ') << "\r" << std::flush;
    shown_ = false;
}

}  // namespace render
