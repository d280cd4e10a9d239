// Reading a window's pixels back and saving them as a PNG picture. Test and tool code; the
// thread that owns the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Client-area pixels, top row first, each 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

// The window's client area as it stands on the screen now (GetDC, BitBlt into a 32-bit DIB).
Pixels captureWindow(HWND window);

// Writes the pixels as a PNG file (path in UTF-8) through GDI+; false when that failed.
bool savePng(const Pixels& pixels, const std::string& path);

}  // namespace host
