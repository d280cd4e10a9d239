/*
 * Each creator calls the matching GDI+ flat-API function, returns the result and records it with
 * its kind in a fixed array through keep. releaseTo later walks that array downward from the top
 * and uses each kind to pick the delete call. The array keeps ownership, so a caller must not
 * delete what it receives.
 */
#include "paint_objects.h"

using namespace Gdiplus::DllExports;

GpSolidFill* PaintObjects::solidBrush(ARGB colour) {
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(colour, &brush);
    keep(Kind::brush, brush);
    return brush;
}

GpLineGradient* PaintObjects::verticalGradient(int height, ARGB top, ARGB bottom) {
    const Gdiplus::Point from(0, 0);
    const Gdiplus::Point to(0, height);
    GpLineGradient* brush = nullptr;
    GdipCreateLineBrushI(&from, &to, top, bottom, Gdiplus::WrapModeTile, &brush);
    keep(Kind::brush, brush);
    return brush;
}

GpPen* PaintObjects::pen(ARGB colour, float width) {
    GpPen* pen = nullptr;
    GdipCreatePen1(colour, width, Gdiplus::UnitWorld, &pen);
    keep(Kind::pen, pen);
    return pen;
}

GpFontFamily* PaintObjects::fontFamily(const wchar_t* name) {
    GpFontFamily* family = nullptr;
    GdipCreateFontFamilyFromName(name, nullptr, &family);
    keep(Kind::fontFamily, family);
    return family;
}

GpFont* PaintObjects::font(const GpFontFamily* family, float pixels, int style) {
    GpFont* font = nullptr;
    GdipCreateFont(family, pixels, style, Gdiplus::UnitPixel, &font);
    keep(Kind::font, font);
    return font;
}

void PaintObjects::keep(Kind kind, void* object) {
    // A failed creation leaves null, which is not recorded, so every entry names a live object and
    // destroy never sees null.
    if (object == nullptr) return;
    const Entry entry = {kind, object};
    if (count_ == capacity) {
        // Never reached by the panel; an object that cannot be tracked must not leak.
        destroy(entry);
        return;
    }
    entries_[count_++] = entry;
}

// With count 5 and mark 3, entries 4 then 3 are deleted and count ends at 3; a mark at or above
// count deletes nothing.
void PaintObjects::releaseTo(std::size_t mark) {
    while (count_ > mark) destroy(entries_[--count_]);
}

void PaintObjects::destroy(const Entry& entry) {
    // The kind recorded at creation picks the delete call; both brush types, solid and gradient,
    // go through GdipDeleteBrush.
    switch (entry.kind) {
    case Kind::brush:
        GdipDeleteBrush(static_cast<GpBrush*>(entry.object));
        break;
    case Kind::pen:
        GdipDeletePen(static_cast<GpPen*>(entry.object));
        break;
    case Kind::font:
        GdipDeleteFont(static_cast<GpFont*>(entry.object));
        break;
    case Kind::fontFamily:
        GdipDeleteFontFamily(static_cast<GpFontFamily*>(entry.object));
        break;
    }
}

void drawTextAt(GpGraphics* graphics, const wchar_t* text, const GpFont* font, float x, float y,
                const GpBrush* brush) {
    const Gdiplus::RectF layout(x, y, 0.0f, 0.0f);
    // A length of -1 has GDI+ measure the text up to its terminator, and a null format uses the
    // default.
    GdipDrawString(graphics, text, -1, font, &layout, nullptr, brush);
}
