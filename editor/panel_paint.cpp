// The paint frame: double buffer, graphics settings, background, header, footer, one copy.
#include <new>

#include "editor.h"
#include "panel.h"

using namespace Gdiplus::DllExports;

namespace {

struct PanelColours {
    ARGB backgroundTop, backgroundBottom, header, gold, white, label, badge, footer, footerRule;
};
constexpr PanelColours colours = {0xFF0B0E16, 0xFF06080C, 0xFF0E121C, 0xFFF0CB64, 0xFFFFFFFF,
                                  0xFF94A3B8, 0xFF10B981, 0xFF080A0F, 0xFFFFFF0F};

constexpr wchar_t fontFamilyName[] = L"Segoe UI";
constexpr wchar_t titleFirst[] = L"TOLVEX";
constexpr wchar_t titleSecond[] = L"VIRESKA\u2122";
constexpr wchar_t subtitle[] = L"REAL-TIME NEURAL VOCAL PITCH CORRECTION \u2022 64-BIT VST";
constexpr wchar_t badgeText[] = L"0.002s ZERO LATENCY";
constexpr wchar_t footerText[] =
    L"TOLVEX AUDIO \u2022 POWERED BY THE KELVARIS\u2122 MATHEMATICAL ARCHITECTURE \u2022 FL "
    L"STUDIO CERTIFIED";

constexpr int badgeFromRight = 180;
constexpr int footerTextFromBottom = 23;

// BeginPaint at construction, EndPaint at destruction: every path ends the paint.
class PaintSession {
public:
    explicit PaintSession(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintSession() { EndPaint(window_, &paint_); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
    HDC dc_ = nullptr;
};

// The off-screen bitmap in a memory DC, both compatible with the window's paint DC.
class MemorySurface {
public:
    MemorySurface(HDC paintDc, int width, int height) {
        dc_ = CreateCompatibleDC(paintDc);
        bitmap_ = CreateCompatibleBitmap(paintDc, width, height);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~MemorySurface() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// The paint's one graphics object; deleted after every other GDI+ object of the paint.
class PanelGraphics {
public:
    explicit PanelGraphics(HDC dc) {
        GdipCreateFromHDC(dc, &graphics_);
        GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
        GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintClearTypeGridFit);
    }
    ~PanelGraphics() { GdipDeleteGraphics(graphics_); }
    PanelGraphics(const PanelGraphics&) = delete;
    PanelGraphics& operator=(const PanelGraphics&) = delete;
    GpGraphics* get() const { return graphics_; }

private:
    GpGraphics* graphics_ = nullptr;
};

void drawHeaderBar(GpGraphics* graphics, PaintObjects& objects, int width) {
    GdipFillRectangleI(graphics, objects.solidBrush(colours.header), 0, 0, width, headerHeight);
    GdipDrawLineI(graphics, objects.pen(colours.gold, 1.0f), 0, headerHeight, width,
                  headerHeight);
}

void drawHeaderTexts(PaintContext& paint, GpSolidFill* white, GpFont* titleFont,
                     GpFont* subtitleFont, int width) {
    drawTextAt(paint.graphics, titleFirst, titleFont, 24.0f, 12.0f, white);
    drawTextAt(paint.graphics, titleSecond, titleFont, 94.0f, 12.0f, paint.goldBrush);
    drawTextAt(paint.graphics, subtitle, subtitleFont, 24.0f, 34.0f, paint.labelBrush);
    GpSolidFill* badgeBrush = paint.objects.solidBrush(colours.badge);
    GpFont* badgeFont = paint.objects.font(paint.family, 10.0f, fontBold);
    drawTextAt(paint.graphics, badgeText, badgeFont, static_cast<float>(width - badgeFromRight),
               20.0f, badgeBrush);
}

void drawFooter(PaintContext& paint, int width, int height) {
    const int top = height - footerHeight;
    GdipFillRectangleI(paint.graphics, paint.objects.solidBrush(colours.footer), 0, top, width,
                       footerHeight);
    GdipDrawLineI(paint.graphics, paint.objects.pen(colours.footerRule, 1.0f), 0, top, width,
                  top);
    GpFont* footerFont = paint.objects.font(paint.family, 10.0f, fontRegular);
    drawTextAt(paint.graphics, footerText, footerFont, 24.0f,
               static_cast<float>(height - footerTextFromBottom), paint.labelBrush);
}

// Declaration order is release order in reverse: the GDI+ objects, then the graphics object,
// then the memory bitmap and DC, also when a text cannot be composed and the paint unwinds.
void drawAndPresent(HDC paintDc, int width, int height, const PluginState& state) {
    MemorySurface surface(paintDc, width, height);
    PanelGraphics graphics(surface.dc());
    PaintObjects objects;
    GpGraphics* g = graphics.get();

    GdipFillRectangleI(g, objects.verticalGradient(height, colours.backgroundTop,
                                                   colours.backgroundBottom),
                       0, 0, width, height);
    drawHeaderBar(g, objects, width);

    GpFontFamily* family = objects.fontFamily(fontFamilyName);
    GpFont* titleFont = objects.font(family, 16.0f, fontBold);
    GpFont* subtitleFont = objects.font(family, 11.0f, fontRegular);
    GpSolidFill* gold = objects.solidBrush(colours.gold);
    GpSolidFill* white = objects.solidBrush(colours.white);
    GpSolidFill* label = objects.solidBrush(colours.label);
    PaintContext paint = {g, family, label, gold, objects};

    drawHeaderTexts(paint, white, titleFont, subtitleFont, width);
    drawPitchReadout(paint, width, state);
    drawSelectorRows(paint, width, state);
    paintKnobs(paint, state);
    drawFooter(paint, width, height);

    BitBlt(paintDc, 0, 0, width, height, surface.dc(), 0, 0, SRCCOPY);
}

}  // namespace

void paintPanel(HWND window, PluginState* state) {
    PaintSession session(window);
    if (state == nullptr) return;
    RECT client = {};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    // Only composing a text can fail (out of memory); the paint then stops, everything made so
    // far already released, and nothing may leave the window procedure.
    try {
        drawAndPresent(session.dc(), width, height, *state);
    } catch (...) {
    }
}
