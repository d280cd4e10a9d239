// The editor's colours, opaque ARGB (alpha in the top byte), by region. A colour that several
// regions paint is named once in `palette` and the regions refer to it; the paint's shared
// brushes (gold, white, label) are made from the palette.
#pragma once

#include "paint_objects.h"

namespace palette {
constexpr ARGB gold = 0xFFF0CB64;
constexpr ARGB white = 0xFFFFFFFF;
constexpr ARGB slate = 0xFF94A3B8;  // the paint's label brush
constexpr ARGB sky = 0xFF38BDF8;
constexpr ARGB ink = 0xFF0A0C10;    // captions on a selected button
}  // namespace palette

struct FrameColours {
    ARGB backgroundTop, backgroundBottom, header, headerRule, badge, footer, footerRule;
};
struct ReadoutColours {
    ARGB panel, outline, detectedNote, targetNote;
};
struct ButtonColours {
    ARGB fill, outline, caption;
};
struct KnobColours {
    ARGB disc, track, accentArc, arc, pointer, valueText;
};

struct Theme {
    FrameColours frame;
    ReadoutColours readout;
    ButtonColours selectedKey, selectedScale, button;
    KnobColours knob;
};

// Each colour assigned by name, so a reader sees which value paints what.
constexpr Theme makeTheme() {
    Theme t{};
    t.frame.backgroundTop = 0xFF0B0E16;  // the gradient behind everything, top to bottom
    t.frame.backgroundBottom = 0xFF06080C;
    t.frame.header = 0xFF0E121C;
    t.frame.headerRule = palette::gold;
    t.frame.badge = 0xFF10B981;
    t.frame.footer = 0xFF080A0F;
    t.frame.footerRule = 0xFFFFFF0F;  // opaque yellow, not a faint white; so the outlines below

    t.readout.panel = 0xFF0C101A;
    t.readout.outline = 0xFFFFFF14;
    t.readout.detectedNote = palette::sky;
    t.readout.targetNote = 0xFFFACC15;

    t.selectedKey.fill = palette::gold;
    t.selectedKey.outline = palette::white;
    t.selectedKey.caption = palette::ink;

    t.selectedScale.fill = 0xFFCAA134;
    t.selectedScale.outline = palette::gold;
    t.selectedScale.caption = palette::ink;

    t.button.fill = 0xFF121824;
    t.button.outline = 0xFFFFFF19;
    t.button.caption = 0xFFCBD5E1;

    t.knob.disc = 0xFF10141E;
    t.knob.track = 0xFF283040;
    t.knob.accentArc = palette::gold;
    t.knob.arc = palette::sky;
    t.knob.pointer = palette::white;
    t.knob.valueText = palette::white;
    return t;
}
constexpr Theme theme = makeTheme();
