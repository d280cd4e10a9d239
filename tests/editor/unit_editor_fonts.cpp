// Each kind of text in its font: its ink box on the panel equals that of the same text drawn
// here with GDI+ in the family, size and style it should have, on the same background with
// the panel's graphics settings. A size one pixel off or the other weight moves the box.
#include <algorithm>
#include <ostream>
#include <utility>

#include <windows.h>
#include <gdiplus.h>

#include "editor_fixture.h"
#include "panel_colours.h"

using namespace Gdiplus::DllExports;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpSolidFill;

namespace {

constexpr int regular = 0, bold = 1;

constexpr std::uint32_t green = 0x10B981;  // the latency badge

// A text in one colour from its origin.
struct Run {
    const wchar_t* text;
    Point origin;
    std::uint32_t colour;
};

// A kind of text: its runs (a second one where two texts stand too close to be told apart)
// in one font over one background.
struct FontCase {
    const char* what;
    Run runs[2];
    float pixels;
    int style;
    std::uint32_t background;
    bool voiced;  // shown with a voice detected (A4 at 440 Hz), otherwise on a fresh panel
};

const FontCase fontCases[] = {
    {"title", {{L"TOLVEX", {24, 12}, white}, {L"VIRESKA\u2122", {94, 12}, gold}}, 16, bold,
     headerBar, false},
    {"subtitle",
     {{L"REAL-TIME NEURAL VOCAL PITCH CORRECTION \u2022 64-BIT VST", {24, 34}, slate}}, 11,
     regular, headerBar, false},
    {"latency badge", {{L"0.002s ZERO LATENCY", {660, 20}, green}}, 10, bold, headerBar, false},
    {"read-out caption", {{L"INCOMING VOCAL PITCH", {45, 85}, slate}}, 10, bold, readoutPanel,
     false},
    {"read-out caption", {{L"TARGET SCALE SNAP", {600, 85}, slate}}, 10, bold, readoutPanel,
     false},
    {"placeholder note", {{L"--", {45, 105}, slate}}, 32, bold, readoutPanel, false},
    {"listening line", {{L"Listening for vocal input...", {100, 125}, slate}}, 12, regular,
     readoutPanel, false},
    {"detected note", {{L"A4", {45, 105}, sky}}, 32, bold, readoutPanel, true},
    {"target note", {{L"A4", {600, 105}, amber}}, 32, bold, readoutPanel, true},
    {"frequency line", {{L"440.0 Hz (+0.0 cents)", {125, 125}, slate}}, 12, regular,
     readoutPanel, true},
    {"lock badge", {{L"[SCALE LOCKED]", {690, 125}, gold}}, 12, regular, readoutPanel, true},
    {"key caption", {{L"C", {36, 196}, captionOnButton}}, 11, bold, buttonFill, false},
    {"scale caption", {{L"Chromatic", {46, 238}, captionOnButton}}, 11, bold, buttonFill, false},
    {"knob label", {{L"RETUNE SPEED", {89, 416}, slate}}, 11, bold, overGradient, false},
    {"knob value", {{L"40 %", {486, 424}, white}}, 12, bold, overGradient, false},
    {"footer",
     {{L"TOLVEX AUDIO \u2022 POWERED BY THE KELVARIS\u2122 MATHEMATICAL ARCHITECTURE \u2022 FL "
       L"STUDIO CERTIFIED",
       {24, 497}, slate}},
     10, regular, footerBar, false},
};

// Inked pixels' bounds, from the text's origin; empty when none.
struct InkBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool operator==(const InkBox& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const InkBox& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom
               << ")";
}

constexpr int inkTolerance = 24;

// Ink within `area` (pixel coordinates) of `p`, from `origin`.
InkBox inkIn(const host::Pixels& p, const Box& area, Point origin, std::uint32_t background) {
    InkBox ink;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (closeTo(p.at(x, y), background, inkTolerance)) continue;
            ink.left = std::min(ink.left, x - origin.x);
            ink.top = std::min(ink.top, y - origin.y);
            ink.right = std::max(ink.right, x - origin.x);
            ink.bottom = std::max(ink.bottom, y - origin.y);
        }
    }
    return ink;
}

constexpr int referenceWidth = 640, referenceHeight = 80;
constexpr Point referenceOrigin = {8, 8};

// The text drawn alone into a bitmap like the panel's (compatible with the window's DC), with
// the panel's smoothing and text rendering.
InkBox referenceInk(HWND window, const FontCase& c, float pixels, int style,
                    std::uint32_t background) {
    HDC screen = GetDC(window);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, referenceWidth, referenceHeight);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(dc, &g);
    GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
    GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintClearTypeGridFit);
    GpSolidFill* fill = nullptr;
    GdipCreateSolidFill(0xFF000000 | background, &fill);
    GdipFillRectangleI(g, fill, 0, 0, referenceWidth, referenceHeight);
    GpFontFamily* family = nullptr;
    GdipCreateFontFamilyFromName(L"Segoe UI", nullptr, &family);
    GpFont* font = nullptr;
    GdipCreateFont(family, pixels, style, Gdiplus::UnitPixel, &font);
    const Point first = c.runs[0].origin;
    for (const Run& run : c.runs) {
        if (run.text == nullptr) continue;
        GpSolidFill* brush = nullptr;
        GdipCreateSolidFill(0xFF000000 | run.colour, &brush);
        const Gdiplus::RectF at(static_cast<float>(referenceOrigin.x + run.origin.x - first.x),
                                static_cast<float>(referenceOrigin.y + run.origin.y - first.y),
                                0.0f, 0.0f);
        GdipDrawString(g, run.text, -1, font, &at, nullptr, brush);
        GdipDeleteBrush(brush);
    }
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDeleteBrush(fill);
    GdipDeleteGraphics(g);

    host::Pixels p;
    p.width = referenceWidth;
    p.height = referenceHeight;
    p.data.resize(static_cast<std::size_t>(referenceWidth) * referenceHeight);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = referenceWidth;
    info.bmiHeader.biHeight = -referenceHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SelectObject(dc, previous);
    GetDIBits(dc, bitmap, 0, referenceHeight, p.data.data(), &info, DIB_RGB_COLORS);
    for (std::uint32_t& pixel : p.data) pixel &= 0xFFFFFF;
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    return inkIn(p, {0, 0, referenceWidth - 1, referenceHeight - 1}, referenceOrigin, background);
}

constexpr int margin = 3;  // around the expected box, so that a larger text shows

class EditorFontTest : public EditorTest {
protected:
    void check(const host::Pixels& p, const FontCase& c) {
        const Point origin = c.runs[0].origin;
        SCOPED_TRACE(testing::Message() << c.what << " at " << origin.x << ", " << origin.y);
        const std::uint32_t background =
            c.background == overGradient ? gradientAt(origin.y + 6) : c.background;
        const InkBox expected = referenceInk(window(), c, c.pixels, c.style, background);
        ASSERT_GE(expected.right, 0);
        const Box area = {origin.x + expected.left - margin, origin.y + expected.top - margin,
                          origin.x + expected.right + margin, origin.y + expected.bottom + margin};
        EXPECT_EQ(inkIn(p, area, origin, background), expected);
        // The box tells the size from its neighbours and the weight from the other.
        const std::pair<float, int> others[] = {
            {c.pixels - 1, c.style}, {c.pixels + 1, c.style}, {c.pixels, 1 - c.style}};
        for (const auto& other : others) {
            EXPECT_FALSE(referenceInk(window(), c, other.first, other.second, background) ==
                         expected)
                << other.first << " px, style " << other.second;
        }
    }
};

TEST_F(EditorFontTest, EachKindOfTextHasItsSizeAndWeight) {
    const host::Pixels fresh = picture();
    hearInTuneA4();
    const host::Pixels voiced = picture();
    for (const FontCase& c : fontCases) check(c.voiced ? voiced : fresh, c);
}

}  // namespace
