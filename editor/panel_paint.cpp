// The paint frame: double buffer, graphics settings, background, header, footer, one copy.
#include <new>

#include "layout.h"
#include "panel.h"
#include "theme.h"

using namespace Gdiplus::DllExports;

namespace {

const FrameColours& colours = theme.frame;

constexpr wchar_t fontFamilyName[] = L"Segoe UI";
constexpr wchar_t titleFirst[] = L"TOLVEX";
constexpr wchar_t titleSecond[] = L"VIRESKA\u2122";
constexpr wchar_t subtitle[] = L"REAL-TIME NEURAL VOCAL PITCH CORRECTION \u2022 64-BIT VST";
constexpr wchar_t badgeText[] = L"0.002s ZERO LATENCY";
constexpr wchar_t footerText[] =
    L"TOLVEX AUDIO \u2022 POWERED BY THE KELVARIS\u2122 MATHEMATICAL ARCHITECTURE \u2022 FL "
    L"STUDIO CERTIFIED";

// BeginPaint at construction, EndPaint at destruction: every path ends the paint.
class PaintSession {
public:
    // BeginPaint validates the update region; without it the region would stay invalid and
    // WM_PAINT would keep arriving, which is why paintPanel opens the session before any early
    // return.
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
        // The bitmap takes the paint DC's format and the client size; the memory DC's original
        // bitmap is kept so it can be selected back.
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~MemorySurface() {
        // The original bitmap is selected back first, since a bitmap still selected into a DC
        // cannot be deleted; the DC goes last.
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
        // The graphics draws into the memory DC, so nothing reaches the window until the final
        // copy; anti-aliasing smooths shapes and ClearType grid fitting renders the text.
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
    const int height = layout::header.height;
    GdipFillRectangleI(graphics, objects.solidBrush(colours.header), 0, 0, width, height);
    GdipDrawLineI(graphics, objects.pen(colours.headerRule, 1.0f), 0, height, width, height);
}

void drawText(PaintContext& paint, const wchar_t* text, GpFont* font, layout::Point at,
              GpSolidFill* brush) {
    drawTextAt(paint.graphics, text, font, static_cast<float>(at.x), static_cast<float>(at.y),
               brush);
}

void drawHeaderTexts(PaintContext& paint, GpSolidFill* white, GpFont* titleFont,
                     GpFont* subtitleFont, int width) {
    const layout::Header& header = layout::header;
    drawText(paint, titleFirst, titleFont, header.titleFirst, white);
    drawText(paint, titleSecond, titleFont, header.titleSecond, paint.goldBrush);
    drawText(paint, subtitle, subtitleFont, header.subtitle, paint.labelBrush);
    GpSolidFill* badgeBrush = paint.objects.solidBrush(colours.badge);
    GpFont* badgeFont = paint.objects.font(paint.family, 10.0f, fontBold);
    // The badge's x is measured from the right edge, so it follows the client width: with, say,
    // width 700 and badgeFromRight 150, x is 550.
    drawText(paint, badgeText, badgeFont, {width - header.badgeFromRight, header.badgeY},
             badgeBrush);
}

void drawFooter(PaintContext& paint, int width, int height) {
    const layout::Footer& footer = layout::footer;
    // The footer band is pinned to the client bottom: a 400-high client with a 30-high footer
    // fills rows 370 to 399, and its rule is drawn on row 370, over the band's top edge.
    const int top = height - footer.height;
    GdipFillRectangleI(paint.graphics, paint.objects.solidBrush(colours.footer), 0, top, width,
                       footer.height);
    GdipDrawLineI(paint.graphics, paint.objects.pen(colours.footerRule, 1.0f), 0, top, width,
                  top);
    GpFont* footerFont = paint.objects.font(paint.family, 10.0f, fontRegular);
    drawText(paint, footerText, footerFont, {footer.textX, height - footer.textFromBottom},
             paint.labelBrush);
}

// Declaration order is release order in reverse: the GDI+ objects, then the graphics object,
// then the memory bitmap and DC, also when a text cannot be composed and the paint unwinds.
void drawAndPresent(HDC paintDc, int width, int height, const PluginState& state) {
    MemorySurface surface(paintDc, width, height);
    PanelGraphics graphics(surface.dc());
    PaintObjects objects;
    GpGraphics* g = graphics.get();

    // The gradient's end points span the client height, so the top colour sits at y 0 and the
    // bottom colour at y height; every later region paints over it.
    GdipFillRectangleI(g, objects.verticalGradient(height, colours.backgroundTop,
                                                   colours.backgroundBottom),
                       0, 0, width, height);
    drawHeaderBar(g, objects, width);

    // The family, the two header fonts and the three shared brushes are made once here and handed
    // to the regions through PaintContext; the regions add their own objects to the same
    // PaintObjects.
    GpFontFamily* family = objects.fontFamily(fontFamilyName);
    GpFont* titleFont = objects.font(family, 16.0f, fontBold);
    GpFont* subtitleFont = objects.font(family, 11.0f, fontRegular);
    GpSolidFill* gold = objects.solidBrush(palette::gold);
    GpSolidFill* white = objects.solidBrush(palette::white);
    GpSolidFill* label = objects.solidBrush(palette::slate);
    PaintContext paint = {g, family, label, gold, objects};

    // The regions draw in this order, each over what came before; the footer comes last, so it
    // covers anything that runs into its band.
    drawHeaderTexts(paint, white, titleFont, subtitleFont, width);
    drawPitchReadout(paint, width, state);
    drawSelectorRows(paint, width, state);
    paintKnobs(paint, state);
    drawFooter(paint, width, height);

    // The copy must happen before the locals go out of scope, since the surface destructor frees
    // the bitmap being copied.
    BitBlt(paintDc, 0, 0, width, height, surface.dc(), 0, 0, SRCCOPY);
}

}  // namespace

void paintPanel(HWND window, PluginState* state) {
    PaintSession session(window);
    // The session is already open, so returning without a record still ends the paint and
    // validates the window.
    if (state == nullptr) return;
    RECT client = {};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A minimised or zero-sized window gives a non-positive width or height, and no surface is
    // made for it.
    if (width <= 0 || height <= 0) return;
    // Only composing a text can fail (out of memory); the paint then stops, everything made so
    // far already released, and nothing may leave the window procedure.
    try {
        drawAndPresent(session.dc(), width, height, *state);
    } catch (...) {
    }
}
