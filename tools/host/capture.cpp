/*
 * Reads a window's client area back and writes pixels out as PNG for tests and tools.
 * captureWindow copies the window's DC into a top-down 32-bit DIB section, then copies the bits
 * into a Pixels with the top byte cleared. On any failure it returns an empty Pixels, which
 * savePng rejects. savePng starts GDI+ for each call, builds a bitmap over a private copy of the
 * data, saves it with the PNG encoder, and shuts GDI+ down again.
 */
#include "capture.h"

#include <gdiplus.h>

#include <cstring>

#include "utf8_text.h"

namespace host {

Pixels captureWindow(HWND window) {
    Pixels pixels;
    RECT client = {};
    if (!GetClientRect(window, &client)) return pixels;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A zero-size or failed rect yields width and height 0.
    if (width <= 0 || height <= 0) return pixels;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memoryDc != nullptr && section != nullptr) {
        HGDIOBJ previous = SelectObject(memoryDc, section);
        BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
        // Makes sure the BitBlt has finished writing into the section before its bits are read.
        GdiFlush();
        pixels.width = width;
        pixels.height = height;
        pixels.data.resize(static_cast<std::size_t>(width) * height);
        std::memcpy(pixels.data.data(), bits, pixels.data.size() * sizeof(std::uint32_t));
        // Clears the top byte so that pixel comparisons see only the colour.
        for (std::uint32_t& p : pixels.data) p &= 0x00FFFFFFu;
        // The section is deselected before it is deleted below.
        SelectObject(memoryDc, previous);
    }
    if (section != nullptr) DeleteObject(section);
    if (memoryDc != nullptr) DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return pixels;
}

bool savePng(const Pixels& pixels, const std::string& path) {
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return false;

    // The PNG encoder of GDI+.
    const CLSID pngEncoder = {0x557CF406, 0x1A04, 0x11D3,
                              {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    // GDI+ takes a non-const buffer and uses it in place, so it gets its own copy, which outlives
    // the bitmap.
    std::vector<std::uint32_t> copy(pixels.data);
    GpBitmap* bitmap = nullptr;
    GpStatus status = GdipCreateBitmapFromScan0(pixels.width, pixels.height, pixels.width * 4,
                                                PixelFormat32bppRGB,
                                                reinterpret_cast<BYTE*>(copy.data()), &bitmap);
    if (status == Ok) {
        // The path arrives in UTF-8; GDI+ takes it as wide characters.
        status = GdipSaveImageToFile(bitmap, widened(path).c_str(), &pngEncoder, nullptr);
        GdipDisposeImage(bitmap);
    }
    // Runs whenever startup succeeded, whether or not the bitmap or the save worked.
    GdiplusShutdown(token);
    return status == Ok;
}

}  // namespace host
