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

constexpr Theme theme = {
    {0xFF0B0E16, 0xFF06080C, 0xFF0E121C, palette::gold, 0xFF10B981, 0xFF080A0F, 0xFFFFFF0F},
    {0xFF0C101A, 0xFFFFFF14, palette::sky, 0xFFFACC15},
    {palette::gold, palette::white, palette::ink},
    {0xFFCAA134, palette::gold, palette::ink},
    {0xFF121824, 0xFFFFFF19, 0xFFCBD5E1},
    {0xFF10141E, 0xFF283040, palette::gold, palette::sky, palette::white, palette::white},
};
