#include "png_file.h"

#include <windows.h>

#include <gdiplus.h>

#include "pending_file.h"
#include "utf8_paths.h"

namespace render {

namespace {

// GDI+'s built-in PNG encoder.
const CLSID pngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool encode(const Picture& picture, const std::wstring& path) {
    namespace flat = Gdiplus::DllExports;
    Gdiplus::GpBitmap* bitmap = nullptr;
    // GDI+ reads the rows without writing them; its signature just lacks const.
    auto* scan0 = reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.pixels.data()));
    if (flat::GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4,
                                        PixelFormat32bppRGB, scan0, &bitmap) != Gdiplus::Ok)
        return false;
    const bool ok = flat::GdipSaveImageToFile(bitmap, path.c_str(), &pngEncoder, nullptr) ==
                    Gdiplus::Ok;
    flat::GdipDisposeImage(bitmap);
    return ok;
}

}  // namespace

bool savePng(const Picture& picture, const std::string& path, std::string& error) {
    PendingFile file(path);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    bool ok = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    if (ok) {
        ok = encode(picture, widened(file.temporary()));
        Gdiplus::GdiplusShutdown(token);
    }
    if (!ok) {
        error = "cannot write picture '" + path + "'";
        return false;
    }
    return file.commit(error);
}

}  // namespace render
