// The painted panel read back from the screen: each region's shapes and colours, and the texts
// where "Segoe UI" maps to an installed family (textsExpected) or, without it, none at all.
#include <string>

#include "editor_fixture.h"

#ifndef VIRESKA_TEXTS_EXPECTED
#error "build with VIRESKA_TEXTS_EXPECTED 0 or 1"
#endif

namespace {

constexpr bool textsExpected = VIRESKA_TEXTS_EXPECTED != 0;

constexpr std::uint32_t headerBar = 0x0E121C;
constexpr std::uint32_t gold = 0xF0CB64;
constexpr std::uint32_t footerBar = 0x080A0F;
constexpr std::uint32_t footerRule = 0xFFFF0F;
constexpr std::uint32_t readoutPanel = 0x0C101A;
constexpr std::uint32_t buttonFill = 0x121824;
constexpr std::uint32_t selectedKey = 0xF0CB64;
constexpr std::uint32_t selectedScale = 0xCAA134;
constexpr std::uint32_t knobDisc = 0x10141E;
constexpr std::uint32_t knobTrack = 0x283040;
constexpr std::uint32_t skyArc = 0x38BDF8;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t sky = 0x38BDF8;
constexpr std::uint32_t amber = 0xFACC15;

// The background gradient's colour at row y of a 520-row panel.
std::uint32_t gradientAt(int y) {
    const int top[3] = {0x0B, 0x0E, 0x16};
    const int bottom[3] = {0x06, 0x08, 0x0C};
    std::uint32_t colour = 0;
    for (int c = 0; c < 3; ++c) {
        const int v = top[c] + (bottom[c] - top[c]) * y / 520;
        colour = (colour << 8) | static_cast<std::uint32_t>(v);
    }
    return colour;
}

void savePicture(const host::Pixels& pixels, const char* name) {
    CreateDirectoryA("..\\pictures", nullptr);
    const std::string kind = textsExpected ? "" : "-no-font";
    EXPECT_TRUE(host::savePng(pixels, std::string("..\\pictures\\") + name + kind + ".png"));
}

TEST_F(EditorTest, RegionsShowTheirShapesAndColours) {
    const host::Pixels p = picture();
    ASSERT_EQ(p.width, 840);
    ASSERT_EQ(p.height, 520);
    savePicture(p, "editor-fresh");

    EXPECT_TRUE(colourAt(p, 5, 60, gradientAt(60), 2));     // below the header
    EXPECT_TRUE(colourAt(p, 5, 480, gradientAt(480), 2));   // above the footer
    EXPECT_TRUE(colourAt(p, 550, 5, headerBar));
    EXPECT_TRUE(colourAt(p, 400, 55, gold, 12));             // header rule
    EXPECT_TRUE(colourAt(p, 400, 54, headerBar, 12));
    EXPECT_TRUE(colourAt(p, 400, 56, gradientAt(56), 12));
    EXPECT_TRUE(colourAt(p, 500, 160, readoutPanel));
    // Defaults: key A (button 9) and scale Minor (button 2) selected.
    EXPECT_TRUE(colourAt(p, 30 + 9 * 65 + 50, 214, selectedKey));
    EXPECT_TRUE(colourAt(p, 30 + 8 * 65 + 50, 214, buttonFill));
    EXPECT_TRUE(colourAt(p, 30 + 0 * 65 + 50, 214, buttonFill));
    EXPECT_TRUE(colourAt(p, 30 + 2 * 156 + 140, 256, selectedScale));
    EXPECT_TRUE(colourAt(p, 30 + 1 * 156 + 140, 256, buttonFill));
    EXPECT_TRUE(colourAt(p, 30 + 4 * 156 + 140, 256, buttonFill));
    // Knob 1 at Formant Warmth 0.65: value arc from 135 to 310.5 degrees, track beyond it.
    EXPECT_TRUE(colourAt(p, 325, 375, knobDisc));
    EXPECT_TRUE(colourAt(p, 302, 360, skyArc, 20));   // 180 degrees
    EXPECT_TRUE(colourAt(p, 378, 360, knobTrack, 20));  // 0 degrees
    // Knob 0 at Retune Speed 0.15 draws 0.85: gold (accent) arc at 180 degrees.
    EXPECT_TRUE(colourAt(p, 94, 360, gold, 20));
    EXPECT_TRUE(colourAt(p, 550, 490, footerBar));
    EXPECT_TRUE(colourAt(p, 400, 485, footerRule, 12));
}

TEST_F(EditorTest, PointerAndArcFollowTheValue) {
    state().params[paramRetuneSpeed] = 0.5f;  // knob 0 draws 0.5: pointer straight up
    const host::Pixels p = picture();
    EXPECT_TRUE(colourAt(p, 140, 330, white, 40));
    EXPECT_TRUE(colourAt(p, 140, 326, white, 120));  // the end blends with the disc
    EXPECT_TRUE(colourAt(p, 140, 320, knobDisc, 6));
    EXPECT_TRUE(colourAt(p, 94, 360, gold, 20));          // 180 degrees: on the value arc
    EXPECT_TRUE(colourAt(p, 186, 360, knobTrack, 20));    // 0 degrees: track only
    state().params[paramRetuneSpeed] = 1.0f;  // draws 0: no value arc, pointer lower left
    const host::Pixels empty = picture();
    EXPECT_TRUE(colourAt(empty, 94, 360, knobTrack, 20));
    EXPECT_TRUE(colourAt(empty, 140, 330, knobDisc, 6));
    EXPECT_TRUE(colourAt(empty, 122, 378, white, 60));  // along 135 degrees
}

TEST_F(EditorTest, ClickedColumnsShowSelected) {
    click(30 + 3 * 65 + 10, 200);  // D#
    click(30 + 4 * 156 + 10, 240);  // Pentatonic
    const host::Pixels p = picture();
    EXPECT_TRUE(colourAt(p, 30 + 3 * 65 + 50, 214, selectedKey));
    EXPECT_TRUE(colourAt(p, 30 + 9 * 65 + 50, 214, buttonFill));
    EXPECT_TRUE(colourAt(p, 30 + 4 * 156 + 140, 256, selectedScale));
    EXPECT_TRUE(colourAt(p, 30 + 2 * 156 + 140, 256, buttonFill));
}

TEST_F(EditorTest, TheSelectedButtonIsTheParameterRounded) {
    const struct {
        int param;
        float value;
        int button;
    } cases[] = {
        {paramRootKey, 0.5f, 6},        // 5.5 rounds away from zero: F#
        {paramRootKey, 1.0f, 11},       {paramRootKey, 0.0f, 0},
        {paramScaleType, 0.125f, 1},    {paramScaleType, 0.375f, 2},
        {paramScaleType, 0.625f, 3},    {paramScaleType, 0.875f, 4},
        {paramScaleType, 0.12f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " at " << c.value);
        state().params[paramRootKey] = 9.0f / 11.0f;
        state().params[paramScaleType] = 0.5f;
        state().params[c.param] = c.value;
        const host::Pixels p = picture();
        const bool keys = c.param == paramRootKey;
        const int columns = keys ? 12 : 5;
        for (int i = 0; i < columns; ++i) {
            const int x = keys ? 30 + i * 65 + 50 : 30 + i * 156 + 140;
            const std::uint32_t fill = keys ? selectedKey : selectedScale;
            EXPECT_TRUE(colourAt(p, x, keys ? 214 : 256, i == c.button ? fill : buttonFill)) << i;
        }
    }
}

TEST_F(EditorTest, RowsFooterAndBadgeFollowTheClientSizeWhileKnobsStay) {
    SetWindowPos(window(), nullptr, 0, 0, 700, 400, SWP_NOZORDER | SWP_NOMOVE);
    const host::Pixels p = picture();
    ASSERT_EQ(p.width, 700);
    // Steps (700 - 60) div 12 = 53 and div 5 = 128: Minor (button 2) spans x 286 to 410.
    EXPECT_TRUE(colourAt(p, 30 + 9 * 53 + 40, 214, selectedKey));
    EXPECT_TRUE(colourAt(p, 300, 256, selectedScale));
    EXPECT_TRUE(colourAt(p, 30 + 128 + 60, 256, buttonFill));
    EXPECT_TRUE(colourAt(p, 300, 365, footerRule, 12));
    EXPECT_TRUE(colourAt(p, 600, 390, footerBar));
    EXPECT_TRUE(colourAt(p, 325, 350, knobDisc));  // knob 1 where it always is
    if (textsExpected) {
        EXPECT_GT(pixelsUnlike(p, 520, 20, 640, 34, headerBar, 8), 15);  // badge at W - 180
    }
    // The hit columns do not follow: x 300 is still in scale column 1.
    click(300, 240);
    EXPECT_EQ(state().params[paramScaleType], 0.25f);
    // An empty client area paints nothing and still ends the paint.
    SetWindowPos(window(), nullptr, 0, 0, 0, 400, SWP_NOZORDER | SWP_NOMOVE);
    paintNow();
    EXPECT_FALSE(GetUpdateRect(window(), nullptr, FALSE));
}

struct TextBox {
    const char* what;
    int left, top, right, bottom;
    std::uint32_t background;
};

// Boxes where only text stands over a plain fill.
const TextBox textBoxes[] = {
    {"title TOLVEX", 24, 12, 90, 32, headerBar},
    {"title VIRESKA", 94, 12, 190, 32, headerBar},
    {"subtitle", 24, 35, 300, 49, headerBar},
    {"latency badge", 660, 20, 780, 34, headerBar},
    {"left caption", 45, 86, 160, 97, readoutPanel},
    {"right caption", 600, 86, 700, 97, readoutPanel},
    {"listening text", 100, 126, 250, 141, readoutPanel},
    {"key caption C", 36, 197, 46, 209, buttonFill},
    {"scale caption Chromatic", 46, 239, 110, 251, buttonFill},
    {"knob 0 label", 89, 417, 180, 429, 0x08},  // over the gradient: background set below
    {"knob 0 value", 98, 433, 150, 446, 0x08},
    {"knob 3 value", 666, 425, 720, 438, 0x08},
    {"footer text", 24, 498, 400, 510, footerBar},
};

TEST_F(EditorTest, TextsAppearOnlyWithTheFontFamily) {
    const host::Pixels p = picture();
    for (const TextBox& box : textBoxes) {
        const std::uint32_t background =
            box.background == 0x08 ? gradientAt((box.top + box.bottom) / 2) : box.background;
        const int inked = pixelsUnlike(p, box.left, box.top, box.right, box.bottom, background, 8);
        if (textsExpected) {
            EXPECT_GT(inked, 15) << box.what;
        } else {
            EXPECT_EQ(inked, 0) << box.what;
        }
    }
}

TEST_F(EditorTest, ReadoutShowsTheVoicedStateOrThePlaceholders) {
    const host::Pixels fresh = picture();
    state().voiceDetected = true;
    state().detectedNote = 69;
    state().detectedHz = 440.0f;
    state().centsOff = 0.0f;
    state().targetNote = 69;
    const host::Pixels voiced = picture();
    savePicture(voiced, "editor-voiced");

    const int notesLeft = pixelsLike(voiced, 45, 105, 120, 150, sky, 10);
    const int notesRight = pixelsLike(voiced, 600, 105, 680, 150, amber, 10);
    const int badge = pixelsLike(voiced, 690, 126, 800, 142, gold, 10);
    // "Lis" of the listening text stands left of the frequency line.
    const int listening = pixelsUnlike(voiced, 100, 126, 122, 141, readoutPanel, 8);
    if (textsExpected) {
        EXPECT_GT(notesLeft, 30);
        EXPECT_GT(notesRight, 30);
        EXPECT_GT(badge, 15);
        EXPECT_GT(pixelsUnlike(voiced, 125, 126, 250, 141, readoutPanel, 8), 15);  // Hz line
        EXPECT_EQ(listening, 0);
        EXPECT_GT(pixelsUnlike(fresh, 100, 126, 122, 141, readoutPanel, 8), 15);
    } else {
        EXPECT_EQ(notesLeft + notesRight + badge + listening, 0);
    }
    EXPECT_EQ(pixelsLike(fresh, 45, 105, 120, 150, sky, 10), 0);
    EXPECT_EQ(pixelsLike(fresh, 600, 105, 680, 150, amber, 10), 0);
    EXPECT_EQ(pixelsLike(fresh, 690, 126, 800, 142, gold, 10), 0);
    // The panel box stands in both states.
    EXPECT_TRUE(colourAt(voiced, 500, 160, readoutPanel));
}

}  // namespace
