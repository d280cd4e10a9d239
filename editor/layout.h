// The editor's fixed layout, shared by the painting, the mouse handling and the tests (with
// each knob's label and value text beside its position): client pixels from the top-left
// corner, y downwards. Positions named "fromRight" or "fromBottom" count from the client size
// of each paint; all others stay where they are at any size.
#pragma once

#include <string>

#include "knob_texts.h"
#include "shell/plugin_state.h"

namespace layout {

struct Point {
    int x, y;
};

// The header bar (0, 0, W, height) with its rule at y = height, the title and the badge.
struct Header {
    int height;
    Point titleFirst, titleSecond, subtitle;
    int badgeFromRight, badgeY;
};
constexpr Header header = {55, {24, 12}, {94, 12}, {24, 34}, 180, 20};

// The footer bar: the last `height` rows, its rule on the first of them.
struct Footer {
    int height;
    int textX, textFromBottom;
};
constexpr Footer footer = {35, 24, 23};

// The pitch read-out: a box as wide as the client less its margins, the detected side on the
// left and the target side counted from the right.
struct Readout {
    int left, top, margins, height;
    int leftX, rightFromRight, badgeFromRight;
    int captionY, noteY, lineY;
    int frequencyX, listeningX;
};
constexpr Readout readout = {30, 75, 60, 95, 45, 240, 150, 85, 105, 125, 125, 100};

// A row of selector buttons. The mouse finds column k of `columns` fixed columns in the band
// (inclusive) and writes k / (columns - 1): k / 11 for the keys, exactly k x 0.25 for the
// scales. The painted buttons step by the client width less both margins over the columns,
// `buttonGap` narrower than their step, so that at 840 pixels they start at their columns.
struct SelectorRow {
    int param;
    int top, bottom, left;
    int columns, columnWidth;
    int buttonGap;
    int captionDx, captionDy;  // the caption from the button's top-left corner
};
constexpr SelectorRow keyRow = {paramRootKey, 190, 218, 30, 12, 65, 3, 6, 6};
constexpr SelectorRow scaleRow = {paramScaleType, 230, 260, 30, 5, 156, 4, 16, 8};

// The four knobs, by knob index, at fixed positions in one row and drawn in this order: where
// each is, what it shows and how it names and writes its value.
struct Knob {
    int centreX, radius;
    int param;      // the parameter the knob shows and a drag writes
    bool inverted;  // shows 1 - the parameter
    const wchar_t* label;
    bool accent;                             // its value arc in the accent colour
    std::wstring (*valueText)(float param);  // the text under it (knob_texts.h)
};
constexpr int knobCount = 4;
constexpr int knobCentreY = 360;
constexpr Knob knobs[knobCount] = {
    // centre x, radius, parameter, inverted, label, accent, value text; a short retune time
    // turns the first knob up.
    {140, 46, paramRetuneSpeed, true, L"RETUNE SPEED", true, retuneSpeedText},
    {340, 38, paramFormantWarmth, false, L"FORMANT WARMTH", false, warmthText},
    {520, 38, paramHumanize, false, L"HUMANIZE / VIBRATO", false, humanizeText},
    {700, 38, paramOutputGain, false, L"OUTPUT TRIM", false, trimText},
};
// Under each knob's box: the label and the value text, offset from its left edge and bottom.
constexpr Point knobLabelOffset = {-5, 10};
constexpr Point knobValueOffset = {4, 26};

// The value a knob draws for its parameter value.
inline float shownValue(const Knob& knob, float param) {
    return knob.inverted ? 1.0f - param : param;
}
// The parameter once the pointer has raised the shown value by `delta` since the press, when
// it was `start`: moving up turns every drawn knob towards its maximum.
inline float draggedParam(const Knob& knob, float start, float delta) {
    return knob.inverted ? start - delta : start + delta;
}

// Parameter units per pixel of vertical pointer travel: 200 pixels span the range.
constexpr float dragSensitivity = 0.005f;

}  // namespace layout
