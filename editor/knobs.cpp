// The four knobs: disc, track and value arcs, pointer, label and value text.
#include <cmath>

#include "layout.h"
#include "panel.h"
#include "text_format.h"
#include "theme.h"
#include "shell/param_readings.h"
#include "maths/maths.h"

using namespace Gdiplus::DllExports;

namespace {

const KnobColours& colours = theme.knob;

constexpr float arcStart = 135.0f;
constexpr float arcSweep = 270.0f;
constexpr float arcWidth = 5.0f;
constexpr float pointerWidth = 2.5f;
constexpr int pointerInset = 12;
constexpr double radiansPerDegree = 0.017453292519943295;

std::wstring retuneText(float v) {
    if (isRobotSpeed(v)) return L"0 ms (ROBOT TRAP)";
    return std::to_wstring(retuneSpeedMs(v)) + L" ms";
}

std::wstring percentText(float v, const wchar_t* suffix) {
    return std::to_wstring(wholePercent(v)) + suffix;
}

std::wstring warmthText(float v) { return percentText(v, L" % (Kelvaris)"); }
std::wstring humanizeText(float v) { return percentText(v, L" %"); }

std::wstring trimText(float v) {
    const float trim = outputGainDb(v);
    std::wstring text = trim >= 0.0f ? L"+" : L"";
    appendFixed1(text, trim);
    text += L" dB";
    return text;
}

// How each knob (by knob index) shows its parameter.
struct KnobFace {
    const wchar_t* label;
    bool accent;
    std::wstring (*valueText)(float);
};
const KnobFace knobFaces[layout::knobCount] = {
    {L"RETUNE SPEED", true, retuneText},
    {L"FORMANT WARMTH", false, warmthText},
    {L"HUMANIZE / VIBRATO", false, humanizeText},
    {L"OUTPUT TRIM", false, trimText},
};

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

std::wstring knobValueText(int knob, float value) {
    if (knob < 0 || knob >= layout::knobCount) return std::wstring();
    return knobFaces[knob].valueText(value);
}

void paintKnobs(PaintContext& paint, const PluginState& state) {
    for (int i = 0; i < layout::knobCount; ++i) {
        const layout::Knob& knob = layout::knobs[i];
        const KnobFace& face = knobFaces[i];
        const float v = state.params[knob.param];
        const std::wstring text = face.valueText(v);
        drawKnob(paint, knob.centreX, knob.radius, layout::shownValue(knob, v), face.label,
                 text.c_str(), face.accent);
    }
}
