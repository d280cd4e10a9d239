// The four knobs: disc, track and value arcs, pointer, label and value text.
#include <cmath>

#include "layout.h"
#include "panel.h"
#include "theme.h"
#include "maths/maths.h"

using namespace Gdiplus::DllExports;

namespace {

const KnobColours& colours = theme.knob;

// Degrees as GDI+ takes them, clockwise from the positive x axis because y grows downwards: the
// track starts at 135 (lower left) and sweeps 270 round to 45 (lower right), leaving the gap at
// the bottom.
constexpr float arcStart = 135.0f;
constexpr float arcSweep = 270.0f;
constexpr float arcWidth = 5.0f;
constexpr float pointerWidth = 2.5f;
constexpr int pointerInset = 12;
constexpr double radiansPerDegree = 0.017453292519943295;

// Adds the swept degrees to the arc's start and draws from the centre out to radius less
// pointerInset. cos and sin give screen offsets directly because y points down, so the pointer
// follows the clockwise arc: a sweep of 135 gives 270 degrees, straight up.
void drawPointer(PaintContext& paint, int centreX, int radius, float sweep) {
    const float degrees = sweep + arcStart;
    const float radians = static_cast<float>(static_cast<double>(degrees) * radiansPerDegree);
    const float length = static_cast<float>(radius - pointerInset);
    const float cx = static_cast<float>(centreX);
    const float cy = static_cast<float>(layout::knobCentreY);
    const float endX = cx + maths::cos(radians) * length;
    const float endY = cy + maths::sin(radians) * length;
    GdipDrawLine(paint.graphics, paint.objects.pen(colours.pointer, pointerWidth), cx, cy, endX,
                 endY);
}

}  // namespace

// value is the fraction of the arc to fill: 0.5 sweeps 135 degrees.
void drawKnob(PaintContext& paint, int centreX, int radius, float value, const wchar_t* label,
              const wchar_t* valueText, bool accent) {
    PaintScope scope(paint.objects);
    GpGraphics* g = paint.graphics;
    const int left = centreX - radius;
    const int top = layout::knobCentreY - radius;
    const int size = 2 * radius;
    const int bottom = top + size;
    GdipFillEllipseI(g, paint.objects.solidBrush(colours.disc), left, top, size, size);
    GdipDrawArcI(g, paint.objects.pen(colours.track, arcWidth), left, top, size, size, arcStart,
                 arcSweep);
    const float sweep = value * arcSweep;
    // A sweep of one degree or less draws no value arc (value 0.003 gives 0.81), but the pointer
    // is still drawn.
    if (sweep > 1.0f) {
        const ARGB arc = accent ? colours.accentArc : colours.arc;
        GdipDrawArcI(g, paint.objects.pen(arc, arcWidth), left, top, size, size, arcStart, sweep);
    }
    drawPointer(paint, centreX, radius, sweep);
    GpFont* labelFont = paint.objects.font(paint.family, 11.0f, fontBold);
    GpFont* valueFont = paint.objects.font(paint.family, 12.0f, fontBold);
    const layout::Point labelAt = layout::knobLabelOffset;
    drawTextAt(g, label, labelFont, static_cast<float>(left + labelAt.x),
               static_cast<float>(bottom + labelAt.y), paint.labelBrush);
    GpSolidFill* valueBrush = paint.objects.solidBrush(colours.valueText);
    const layout::Point valueAt = layout::knobValueOffset;
    drawTextAt(g, valueText, valueFont, static_cast<float>(left + valueAt.x),
               static_cast<float>(bottom + valueAt.y), valueBrush);
}

// Empty text for an index outside the knob table; otherwise the knob's own formatter gets the raw
// parameter value.
std::wstring knobValueText(int knob, float value) {
    if (knob < 0 || knob >= layout::knobCount) return std::wstring();
    return layout::knobs[knob].valueText(value);
}

// The text comes from the stored value, while the drawing uses shownValue. The inverted retune
// knob therefore draws 1 - v but names the speed for v.
void paintKnobs(PaintContext& paint, const PluginState& state) {
    for (int i = 0; i < layout::knobCount; ++i) {
        const layout::Knob& knob = layout::knobs[i];
        const float v = state.params[knob.param];
        const std::wstring text = knob.valueText(v);
        drawKnob(paint, knob.centreX, knob.radius, layout::shownValue(knob, v), knob.label,
                 text.c_str(), knob.accent);
    }
}
