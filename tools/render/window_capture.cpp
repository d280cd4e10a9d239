/*
 * Copies a window's client area into a Picture: captureWindow takes the client size and the
 * window's DC, and blitInto copies those pixels through a memory DC into a top-down 32-bit DIB
 * section, then into picture.pixels. Each GDI object made is released on every path.
 */
#include "window_capture.h"

#include <cstring>

namespace render {

namespace {

// Copies the window's client area into `picture` through a DIB section of the same size.
bool blitInto(HDC source, int width, int height, Picture& picture) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = memory != nullptr && bitmap != nullptr && bits != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
        // GDI may batch drawing; flushing before reading the bits makes sure the copy has landed
        // in them.
        GdiFlush();
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(std::size_t(width) * std::size_t(height));
        // Four bytes a pixel, rows unpadded: 800 by 600 copies 1920000 bytes.
        std::memcpy(picture.pixels.data(), bits, picture.pixels.size() * 4);
        SelectObject(memory, old);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    return ok;
}

}  // namespace

bool captureWindow(HWND window, Picture& picture, std::string& error) {
    RECT client = {};
    // The client rectangle starts at 0,0, so right and bottom are its width and height.
    if (window == nullptr || !GetClientRect(window, &client) || client.right <= 0 ||
        client.bottom <= 0) {
        error = "the editor window has no area to capture";
        return false;
    }
    HDC dc = GetDC(window);
    const bool ok = dc != nullptr && blitInto(dc, client.right, client.bottom, picture);
    if (dc != nullptr) ReleaseDC(window, dc);
    if (!ok) error = "cannot read the editor window's pixels";
    return ok;
}

}  // namespace render
