// The GDI+ objects of one paint, each deleted in the reverse order of creation: at the end of
// a scope, at the end of the paint, or while a paint that ran out of memory unwinds.
// The editor window's thread, inside a paint; not real-time safe.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstddef>

using Gdiplus::ARGB;
using Gdiplus::GpBrush;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpLineGradient;
using Gdiplus::GpPen;
using Gdiplus::GpSolidFill;

constexpr int fontRegular = 0;
constexpr int fontBold = 1;

class PaintObjects {
public:
    PaintObjects() = default;
    ~PaintObjects() { releaseTo(0); }
    PaintObjects(const PaintObjects&) = delete;
    PaintObjects& operator=(const PaintObjects&) = delete;

    // Each returns null when the platform could not make the object; drawing with a null
    // object draws nothing.
    GpSolidFill* solidBrush(ARGB colour);
    // Straight down from `top` at y 0 to `bottom` at y `height`, tiled.
    GpLineGradient* verticalGradient(int height, ARGB top, ARGB bottom);
    GpPen* pen(ARGB colour, float width);
    GpFontFamily* fontFamily(const wchar_t* name);
    GpFont* font(const GpFontFamily* family, float pixels, int style);

    std::size_t mark() const { return count_; }
    // Deletes, newest first, every object made after `mark`.
    void releaseTo(std::size_t mark);

private:
    enum class Kind : unsigned char { brush, pen, font, fontFamily };
    struct Entry {
        Kind kind;
        void* object;
    };
    void keep(Kind kind, void* object);
    static void destroy(const Entry& entry);

    // Room for more than a paint ever holds at once (at most 23).
    static constexpr std::size_t capacity = 48;
    Entry entries_[capacity] = {};
    std::size_t count_ = 0;
};

// Deletes what was made through `objects` during its lifetime, when it ends.
class PaintScope {
public:
    explicit PaintScope(PaintObjects& objects) : objects_(objects), mark_(objects.mark()) {}
    ~PaintScope() { objects_.releaseTo(mark_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    PaintObjects& objects_;
    std::size_t mark_;
};

// A whole text on one line from its top-left corner: no wrapping, no clipping, default format.
void drawTextAt(GpGraphics* graphics, const wchar_t* text, const GpFont* font, float x, float y,
                const GpBrush* brush);
