// Reads back the pixels of a window's client area (GetDC, BitBlt into a 32-bit DIB section).
// The window's thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Top-down rows of 32-bit pixels, blue in the low byte (the DIB layout).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

bool captureWindow(HWND window, Picture& picture, std::string& error);

}  // namespace render
