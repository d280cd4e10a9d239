// The painted panel read back from the screen: each region's shapes and colours, and the texts
// where "Segoe UI" maps to an installed family (textsExpected) or, without it, none at all.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "panel_colours.h"

#ifndef VIRESKA_TEXTS_EXPECTED
#error "build with VIRESKA_TEXTS_EXPECTED 0 or 1"
#endif

namespace {

constexpr bool textsExpected = VIRESKA_TEXTS_EXPECTED != 0;

constexpr std::uint32_t footerRule = 0xFFFF0F;
constexpr std::uint32_t selectedKey = 0xF0CB64;
constexpr std::uint32_t selectedScale = 0xCAA134;
constexpr std::uint32_t knobDisc = 0x10141E;
constexpr std::uint32_t knobTrack = 0x283040;
constexpr std::uint32_t skyArc = 0x38BDF8;

using layout::footer;
using layout::header;
using layout::keyRow;
using layout::readout;
using layout::scaleRow;


// A button's fill right of its caption, by column.
constexpr Point keyFill(int column) { return inColumn(keyRow, column, 50, 24); }
constexpr Point scaleFill(int column) { return inColumn(scaleRow, column, 140, 26); }
constexpr Point inReadout = {500, readout.top + readout.height - 10};

void savePicture(const host::Pixels& pixels, const char* name) {
    CreateDirectoryW(L"..\\pictures", nullptr);
    const std::string kind = textsExpected ? "" : "-no-font";
    EXPECT_TRUE(host::savePng(pixels, std::string("..\\pictures\\") + name + kind + ".png"));
}

TEST_F(EditorTest, RegionsShowTheirShapesAndColours) {
    const host::Pixels p = picture();
    ASSERT_EQ(p.width, panelWidth);
    ASSERT_EQ(p.height, panelHeight);
    savePicture(p, "editor-fresh");

    const int belowHeader = header.height + 5;
    const int aboveFooter = panelHeight - footer.height - 5;
    EXPECT_TRUE(colourAt(p, {5, belowHeader}, gradientAt(belowHeader), 2));
    EXPECT_TRUE(colourAt(p, {5, aboveFooter}, gradientAt(aboveFooter), 2));
    EXPECT_TRUE(colourAt(p, {550, 5}, headerBar));
    EXPECT_TRUE(colourAt(p, {400, header.height}, gold, 12));  // header rule
    EXPECT_TRUE(colourAt(p, {400, header.height - 1}, headerBar, 12));
    EXPECT_TRUE(colourAt(p, {400, header.height + 1}, gradientAt(header.height + 1), 12));
    EXPECT_TRUE(colourAt(p, inReadout, readoutPanel));
    // Defaults: key A (button 9) and scale Minor (button 2) selected.
    EXPECT_TRUE(colourAt(p, keyFill(9), selectedKey));
    EXPECT_TRUE(colourAt(p, keyFill(8), buttonFill));
    EXPECT_TRUE(colourAt(p, keyFill(0), buttonFill));
    EXPECT_TRUE(colourAt(p, scaleFill(2), selectedScale));
    EXPECT_TRUE(colourAt(p, scaleFill(1), buttonFill));
    EXPECT_TRUE(colourAt(p, scaleFill(4), buttonFill));
    // Knob 1 at Formant Warmth 0.65: value arc from 135 to 310.5 degrees, track beyond it.
    EXPECT_TRUE(colourAt(p, fromKnobCentre(1, -15, 15), knobDisc));
    EXPECT_TRUE(colourAt(p, knobAt180Degrees(1), skyArc, 20));
    EXPECT_TRUE(colourAt(p, knobAt0Degrees(1), knobTrack, 20));
    // Knob 0 at Retune Speed 0.15 draws 0.85: gold (accent) arc at 180 degrees.
    EXPECT_TRUE(colourAt(p, knobAt180Degrees(0), gold, 20));
    EXPECT_TRUE(colourAt(p, {550, panelHeight - footer.height + 5}, footerBar));
    EXPECT_TRUE(colourAt(p, {400, panelHeight - footer.height}, footerRule, 12));
}

constexpr std::uint32_t readoutOutline = 0xFFFF14;
constexpr std::uint32_t buttonOutline = 0xFFFF19;

struct EdgePixel {
    Point at;
    std::uint32_t colour;
};

// The edges of the shapes at the panel's fixed size, in pixels as the layout puts them (lines
// and fills fall on whole pixels): each edge with its neighbours, so that a bar, box, button or
// knob one pixel off, or an outline in another colour, shows. With the defaults: key A and
// scale Minor selected, the knobs at 0.85, 0.65, 0.4 and 0.5.
const EdgePixel edgePixels[] = {
    // Header bar to row 54, its rule on row 55; the footer rule on row 485 (520 - 35).
    {{400, 54}, headerBar}, {{400, 55}, gold}, {{400, 56}, overGradient},
    {{400, 484}, overGradient}, {{400, 485}, footerRule}, {{400, 486}, footerBar},
    // The read-out box (30, 75) to (810, 170), outlined.
    {{29, 100}, overGradient}, {{30, 100}, readoutOutline}, {{31, 100}, readoutPanel},
    {{809, 100}, readoutPanel}, {{810, 100}, readoutOutline}, {{811, 100}, overGradient},
    {{100, 74}, overGradient}, {{100, 75}, readoutOutline}, {{100, 76}, readoutPanel},
    {{100, 169}, readoutPanel}, {{100, 170}, readoutOutline}, {{100, 171}, overGradient},
    // Key buttons 62 x 28 from y 190 every 65 pixels: C at x 30 to 92, A (selected) 615 to 677.
    {{29, 200}, overGradient}, {{30, 200}, buttonOutline}, {{91, 200}, buttonFill},
    {{92, 200}, buttonOutline}, {{93, 200}, overGradient}, {{95, 200}, buttonOutline},
    {{614, 200}, overGradient}, {{615, 200}, white}, {{616, 200}, selectedKey},
    {{676, 200}, selectedKey}, {{677, 200}, white}, {{678, 200}, overGradient},
    {{60, 189}, overGradient}, {{60, 190}, buttonOutline}, {{60, 191}, buttonFill},
    {{60, 217}, buttonFill}, {{60, 218}, buttonOutline}, {{60, 219}, overGradient},
    // Scale buttons 152 x 30 from y 230 every 156 pixels: Chromatic at x 30 to 182, Minor
    // (selected) 342 to 494.
    {{181, 245}, buttonFill}, {{182, 245}, buttonOutline}, {{183, 245}, overGradient},
    {{186, 245}, buttonOutline},
    {{341, 250}, overGradient}, {{342, 250}, gold}, {{343, 250}, selectedScale},
    {{493, 250}, selectedScale}, {{494, 250}, gold}, {{495, 250}, overGradient},
    {{60, 229}, overGradient}, {{60, 230}, buttonOutline}, {{60, 231}, buttonFill},
    {{60, 259}, buttonFill}, {{60, 260}, buttonOutline}, {{60, 261}, overGradient},
    // Knob 0 (140, 360), radius 46: its 5-pixel accent arc at 180, 0 and 90 degrees, the disc
    // down to row 405 under the track's gap.
    {{91, 360}, overGradient}, {{92, 360}, gold}, {{188, 360}, gold}, {{189, 360}, overGradient},
    {{140, 311}, overGradient}, {{140, 312}, gold}, {{140, 405}, knobDisc},
    {{140, 406}, overGradient},
    // Knobs 1 to 3 at x 340, 520 and 700, radius 38: value arc at 180 degrees, track at 0.
    {{299, 360}, overGradient}, {{300, 360}, skyArc}, {{380, 360}, knobTrack},
    {{381, 360}, overGradient}, {{340, 397}, knobDisc}, {{340, 398}, overGradient},
    {{479, 360}, overGradient}, {{480, 360}, skyArc}, {{560, 360}, knobTrack},
    {{561, 360}, overGradient},
    {{659, 360}, overGradient}, {{660, 360}, skyArc}, {{740, 360}, knobTrack},
    {{741, 360}, overGradient},
    // Knob 3 at 0.5 points straight up, 26 pixels long: its end on row 334.
    {{700, 333}, knobDisc}, {{700, 334}, white},
};

TEST_F(EditorTest, ShapesStandAtTheirPixels) {
    const host::Pixels p = picture();
    ASSERT_EQ(p.width, panelWidth);
    for (const EdgePixel& e : edgePixels) {
        const std::uint32_t expected = e.colour == overGradient ? gradientAt(e.at.y) : e.colour;
        EXPECT_TRUE(colourAt(p, e.at, expected, 2));
    }
}

TEST_F(EditorTest, PointerAndArcFollowTheValue) {
    state().params[paramRetuneSpeed] = 0.5f;  // knob 0 draws 0.5: pointer straight up
    const host::Pixels p = picture();
    EXPECT_TRUE(colourAt(p, fromKnobCentre(0, 0, -30), white, 40));
    EXPECT_TRUE(colourAt(p, fromKnobCentre(0, 0, -34), white, 120));  // the end blends in
    EXPECT_TRUE(colourAt(p, fromKnobCentre(0, 0, -40), knobDisc, 6));
    EXPECT_TRUE(colourAt(p, knobAt180Degrees(0), gold, 20));  // on the value arc
    EXPECT_TRUE(colourAt(p, knobAt0Degrees(0), knobTrack, 20));  // track only
    state().params[paramRetuneSpeed] = 1.0f;  // draws 0: no value arc, pointer lower left
    const host::Pixels empty = picture();
    EXPECT_TRUE(colourAt(empty, knobAt180Degrees(0), knobTrack, 20));
    EXPECT_TRUE(colourAt(empty, fromKnobCentre(0, 0, -30), knobDisc, 6));
    EXPECT_TRUE(colourAt(empty, fromKnobCentre(0, -18, 18), white, 60));  // along 135 degrees
}

// Pixels of knob 1's ring (radius 34 to 42, where the 5-pixel arcs run) from 125 to 150
// degrees, around the value arc's start at 135 (lower left); the 26-pixel pointer ends inside.
std::vector<std::uint32_t> ringAtArcStart(const host::Pixels& p) {
    const layout::Knob& knob = layout::knobs[1];
    std::vector<std::uint32_t> ring;
    for (int y = layout::knobCentreY; y <= layout::knobCentreY + 42; ++y) {
        for (int x = knob.centreX - 42; x <= knob.centreX; ++x) {
            const double dx = x - knob.centreX, dy = y - layout::knobCentreY;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double degrees = std::atan2(dy, dx) * 57.29577951308232;
            if (r >= 34 && r <= 42 && degrees >= 125 && degrees <= 150) ring.push_back(p.at(x, y));
        }
    }
    return ring;
}

// The value arc is drawn only for a sweep above one degree: Formant Warmth at the float whose
// product with the 270-degree sweep is exactly 1 leaves the ring as at 0, the first float
// whose product exceeds 1 draws the arc's first degree.
TEST_F(EditorTest, ValueArcOnlyAboveOneDegree) {
    const float oneDegree = 1.0f / 270.0f;
    ASSERT_EQ(oneDegree * 270.0f, 1.0f);
    float justAbove = oneDegree;  // the first float above whose product exceeds 1
    while (justAbove * 270.0f <= 1.0f) justAbove = std::nextafter(justAbove, 1.0f);
    state().params[paramFormantWarmth] = 0.0f;
    const std::vector<std::uint32_t> empty = ringAtArcStart(picture());
    ASSERT_GT(empty.size(), 100u);
    state().params[paramFormantWarmth] = oneDegree;
    EXPECT_TRUE(ringAtArcStart(picture()) == empty);
    state().params[paramFormantWarmth] = justAbove;
    EXPECT_FALSE(ringAtArcStart(picture()) == empty);
}

TEST_F(EditorTest, ClickedColumnsShowSelected) {
    click(inColumn(keyRow, 3, 10, 10));    // D#
    click(inColumn(scaleRow, 4, 10, 10));  // Pentatonic
    const host::Pixels p = picture();
    EXPECT_TRUE(colourAt(p, keyFill(3), selectedKey));
    EXPECT_TRUE(colourAt(p, keyFill(9), buttonFill));
    EXPECT_TRUE(colourAt(p, scaleFill(4), selectedScale));
    EXPECT_TRUE(colourAt(p, scaleFill(2), buttonFill));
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
        const int columns = keys ? keyRow.columns : scaleRow.columns;
        for (int i = 0; i < columns; ++i) {
            const Point at = keys ? keyFill(i) : scaleFill(i);
            const std::uint32_t fill = keys ? selectedKey : selectedScale;
            EXPECT_TRUE(colourAt(p, at, i == c.button ? fill : buttonFill)) << i;
        }
    }
}

TEST_F(EditorTest, RowsFooterAndBadgeFollowTheClientSizeWhileKnobsStay) {
    constexpr int width = 700, height = 400;
    SetWindowPos(window(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
    const host::Pixels p = picture();
    ASSERT_EQ(p.width, width);
    // Steps (700 - 60) div 12 = 53 and div 5 = 128: Minor (button 2) spans x 286 to 410.
    constexpr int keyStep = 53, scaleStep = 128;
    EXPECT_TRUE(colourAt(p, {keyRow.left + 9 * keyStep + 40, keyFill(0).y}, selectedKey));
    EXPECT_TRUE(colourAt(p, {300, scaleFill(0).y}, selectedScale));
    EXPECT_TRUE(colourAt(p, {scaleRow.left + scaleStep + 60, scaleFill(0).y}, buttonFill));
    EXPECT_TRUE(colourAt(p, {300, height - footer.height}, footerRule, 12));
    EXPECT_TRUE(colourAt(p, {600, height - 10}, footerBar));
    EXPECT_TRUE(colourAt(p, fromKnobCentre(1, -15, -10), knobDisc));  // where it always is
    if (textsExpected) {
        const Point badge = {width - header.badgeFromRight, header.badgeY};
        EXPECT_GT(pixelsUnlike(p, boxAt(badge, 120, 14), headerBar, 8), 15);
    }
    // The hit columns do not follow: x 300 is still in scale column 1.
    click(300, scaleRow.top + 10);
    EXPECT_EQ(state().params[paramScaleType], 0.25f);
    // An empty client area paints nothing and still ends the paint.
    SetWindowPos(window(), nullptr, 0, 0, 0, 400, SWP_NOZORDER | SWP_NOMOVE);
    paintNow();
    EXPECT_FALSE(GetUpdateRect(window(), nullptr, FALSE));
}

struct TextBox {
    const char* what;
    Box box;
    std::uint32_t background;
};

// Boxes where only text stands over a plain fill, from the texts' origins.
const TextBox textBoxes[] = {
    {"title TOLVEX", boxAt(header.titleFirst, 66, 20), headerBar},
    {"title VIRESKA", boxAt(header.titleSecond, 96, 20), headerBar},
    {"subtitle", boxAt(down(header.subtitle, 1), 276, 14), headerBar},
    {"latency badge", boxAt({panelWidth - header.badgeFromRight, header.badgeY}, 120, 14),
     headerBar},
    {"left caption", boxAt({readout.leftX, readout.captionY + 1}, 115, 11), readoutPanel},
    {"right caption",
     boxAt({panelWidth - readout.rightFromRight, readout.captionY + 1}, 100, 11), readoutPanel},
    {"listening text", boxAt({readout.listeningX, readout.lineY + 1}, 150, 15), readoutPanel},
    {"key caption C", boxAt(inColumn(keyRow, 0, keyRow.captionDx, keyRow.captionDy + 1), 10, 12),
     buttonFill},
    {"scale caption Chromatic",
     boxAt(inColumn(scaleRow, 0, scaleRow.captionDx, scaleRow.captionDy + 1), 64, 12),
     buttonFill},
    {"knob 0 label", boxAt(down(underKnob(0, layout::knobLabelOffset), 1), 91, 12),
     overGradient},
    {"knob 0 value", boxAt(down(underKnob(0, layout::knobValueOffset), 1), 52, 13),
     overGradient},
    {"knob 3 value", boxAt(down(underKnob(3, layout::knobValueOffset), 1), 54, 13),
     overGradient},
    {"footer text",
     boxAt({footer.textX, panelHeight - footer.textFromBottom + 1}, 376, 12), footerBar},
};

TEST_F(EditorTest, TextsAppearOnlyWithTheFontFamily) {
    const host::Pixels p = picture();
    for (const TextBox& text : textBoxes) {
        const Box& box = text.box;
        const std::uint32_t background = text.background == overGradient
                                             ? gradientAt((box.top + box.bottom) / 2)
                                             : text.background;
        const int inked = pixelsUnlike(p, box, background, 8);
        if (textsExpected) {
            EXPECT_GT(inked, 15) << text.what;
        } else {
            EXPECT_EQ(inked, 0) << text.what;
        }
    }
}

// Each text at the origin where it is drawn, in its colour (some of its pixels exactly so,
// where the glyphs cover them whole): the first pixel of its colour (within 40) stands 2 to 4
// pixels right of and 1 to 3 below the origin in the family that the test prefix gives
// "Segoe UI" (its bearing and leading), 4 to 7 and 6 to 8 for the 32-pixel notes. `width` and
// `height` bound the text, so that no other text of the colour is near.
struct PlacedText {
    const char* what;
    Point origin;
    int width, height;
    std::uint32_t colour;
    bool voiced;  // shown with a voice detected, otherwise on a fresh panel
    bool note;
};

constexpr std::uint32_t captionOnSelected = 0x0A0C10;

const PlacedText placedTexts[] = {
    {"title TOLVEX", {24, 12}, 60, 20, white, false, false},
    {"title VIRESKA", {94, 12}, 96, 20, gold, false, false},
    {"subtitle", {24, 34}, 300, 14, slate, false, false},
    {"latency badge", {660, 20}, 120, 14, 0x10B981, false, false},
    {"left caption", {45, 85}, 120, 12, slate, false, false},
    {"right caption", {600, 85}, 110, 12, slate, false, false},
    {"listening text", {100, 125}, 150, 16, slate, false, false},
    {"key caption C", {36, 196}, 10, 14, captionOnButton, false, false},
    {"key caption A (selected)", {621, 196}, 10, 14, captionOnSelected, false, false},
    {"scale caption Chromatic", {46, 238}, 60, 12, captionOnButton, false, false},
    {"scale caption Minor (selected)", {358, 238}, 40, 12, captionOnSelected, false, false},
    {"knob 0 label", {89, 416}, 95, 12, slate, false, false},
    {"knob 0 value", {98, 432}, 40, 14, white, false, false},
    {"knob 1 label", {297, 408}, 95, 12, slate, false, false},
    {"knob 3 value", {666, 424}, 50, 14, white, false, false},
    {"footer text", {24, 497}, 500, 12, slate, false, false},
    {"detected note", {45, 105}, 70, 40, sky, true, true},
    {"frequency line", {125, 125}, 150, 16, slate, true, false},
    {"target note", {600, 105}, 70, 40, amber, true, true},
    {"lock badge", {690, 125}, 100, 16, gold, true, false},
};

struct InkStart {
    bool found;
    int dx, dy;  // from the origin
};

InkStart firstInk(const host::Pixels& p, const PlacedText& text) {
    InkStart start = {false, text.width, text.height};
    for (int y = text.origin.y - 5; y <= text.origin.y + text.height; ++y) {
        for (int x = text.origin.x - 5; x <= text.origin.x + text.width; ++x) {
            if (!closeTo(p.at(x, y), text.colour, 40)) continue;
            start.found = true;
            start.dx = std::min(start.dx, x - text.origin.x);
            start.dy = std::min(start.dy, y - text.origin.y);
        }
    }
    return start;
}

TEST_F(EditorTest, TextsStartAtTheirOriginsInTheirColours) {
    if (!textsExpected) GTEST_SKIP() << "no texts without the family";
    const host::Pixels fresh = picture();
    hearInTuneA4();
    const host::Pixels voiced = picture();
    for (const PlacedText& text : placedTexts) {
        SCOPED_TRACE(text.what);
        const host::Pixels& p = text.voiced ? voiced : fresh;
        const InkStart start = firstInk(p, text);
        ASSERT_TRUE(start.found);
        const int nearX = text.note ? 4 : 2, nearY = text.note ? 6 : 1;
        EXPECT_GE(start.dx, nearX);
        EXPECT_LE(start.dx, nearX + (text.note ? 3 : 2));
        EXPECT_GE(start.dy, nearY);
        EXPECT_LE(start.dy, nearY + 2);
        EXPECT_GE(pixelsLike(p, boxAt(text.origin, text.width, text.height), text.colour, 3), 5);
    }
}

TEST_F(EditorTest, ReadoutShowsTheVoicedStateOrThePlaceholders) {
    const host::Pixels fresh = picture();
    hearInTuneA4();
    const host::Pixels voiced = picture();
    savePicture(voiced, "editor-voiced");

    const Box detectedNote = boxAt({readout.leftX, readout.noteY}, 75, 45);
    const Box targetNote = boxAt({panelWidth - readout.rightFromRight, readout.noteY}, 80, 45);
    const Box lockBadge = boxAt({panelWidth - readout.badgeFromRight, readout.lineY + 1}, 110, 16);
    // "Lis" of the listening text stands left of the frequency line.
    const Box listeningStart = boxAt({readout.listeningX, readout.lineY + 1}, 22, 15);
    const Box frequencyLine = boxAt({readout.frequencyX, readout.lineY + 1}, 125, 15);
    const int notesLeft = pixelsLike(voiced, detectedNote, sky, 10);
    const int notesRight = pixelsLike(voiced, targetNote, amber, 10);
    const int badge = pixelsLike(voiced, lockBadge, gold, 10);
    const int listening = pixelsUnlike(voiced, listeningStart, readoutPanel, 8);
    if (textsExpected) {
        EXPECT_GT(notesLeft, 30);
        EXPECT_GT(notesRight, 30);
        EXPECT_GT(badge, 15);
        EXPECT_GT(pixelsUnlike(voiced, frequencyLine, readoutPanel, 8), 15);
        EXPECT_EQ(listening, 0);
        EXPECT_GT(pixelsUnlike(fresh, listeningStart, readoutPanel, 8), 15);
    } else {
        EXPECT_EQ(notesLeft + notesRight + badge + listening, 0);
    }
    EXPECT_EQ(pixelsLike(fresh, detectedNote, sky, 10), 0);
    EXPECT_EQ(pixelsLike(fresh, targetNote, amber, 10), 0);
    EXPECT_EQ(pixelsLike(fresh, lockBadge, gold, 10), 0);
    // The panel box stands in both states.
    EXPECT_TRUE(colourAt(voiced, inReadout, readoutPanel));
}

}  // namespace
