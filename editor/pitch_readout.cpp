// The pitch read-out: what the engine hears on the left, where it steers on the right.
#include "layout.h"
#include "panel.h"
#include "text_format.h"
#include "theme.h"
#include "shell/names.h"

using namespace Gdiplus::DllExports;

namespace {

const ReadoutColours& colours = theme.readout;
constexpr layout::Readout box = layout::readout;
// The layout's positions are taken once as floats, the form that drawTextAt takes.
constexpr float leftX = box.leftX;
constexpr float captionY = box.captionY;
constexpr float noteY = box.noteY;
constexpr float lineY = box.lineY;
constexpr float frequencyX = box.frequencyX;
constexpr float listeningX = box.listeningX;

struct ReadoutFonts {
    GpFont* caption;
    GpFont* note;
    GpFont* line;
};

void drawVoiced(PaintContext& paint, const ReadoutFonts& fonts, float rightX, float badgeX,
                const PluginState& state) {
    const std::wstring detected = noteText(state.detectedNote);
    // Both scopes end at return, the amber one first, so the two brushes are deleted together
    // there, newest first, and do not stay for the rest of the paint.
    PaintScope skyScope(paint.objects);
    GpSolidFill* sky = paint.objects.solidBrush(colours.detectedNote);
    drawTextAt(paint.graphics, detected.c_str(), fonts.note, leftX, noteY, sky);

    const std::wstring line = frequencyLine(state.detectedHz, state.centsOff);
    drawTextAt(paint.graphics, line.c_str(), fonts.line, frequencyX, lineY, paint.labelBrush);

    const std::wstring target = noteText(state.targetNote);
    PaintScope amberScope(paint.objects);
    GpSolidFill* amber = paint.objects.solidBrush(colours.targetNote);
    drawTextAt(paint.graphics, target.c_str(), fonts.note, rightX, noteY, amber);
    drawTextAt(paint.graphics, L"[SCALE LOCKED]", fonts.line, badgeX, lineY, paint.goldBrush);
}

void drawListening(PaintContext& paint, const ReadoutFonts& fonts, float rightX) {
    drawTextAt(paint.graphics, L"--", fonts.note, leftX, noteY, paint.labelBrush);
    drawTextAt(paint.graphics, L"Listening for vocal input...", fonts.line, listeningX, lineY,
               paint.labelBrush);
    drawTextAt(paint.graphics, L"--", fonts.note, rightX, noteY, paint.labelBrush);
}

}  // namespace

std::wstring noteText(int note) {
    const int remainder = note % 12;  // takes the sign of the note
    // Adding 12 and taking the remainder again folds a negative remainder into 0 to 11: note -3
    // gives -3, then 9.
    const int pitchClass = (remainder + 12) % 12;
    std::wstring text = widen(noteNames[pitchClass]);
    // The octave is counted from note 12 upward: note 69 gives pitch class 9 and octave 69 / 12 -
    // 1 = 4.
    text += std::to_wstring(note / 12 - 1);
    return text;
}

std::wstring frequencyLine(float hz, float cents) {
    std::wstring text;
    appendFixed1(text, hz);
    text += L" Hz (";
    // A negative value brings its own minus sign; NaN gets no sign.
    if (cents >= 0.0f) text += L'+';
    appendFixed1(text, cents);
    text += L" cents)";
    return text;
}

// The panel's objects stay alive until the paint releases them after its copy.
void drawPitchReadout(PaintContext& paint, int width, const PluginState& state) {
    // The panel box starts at box.left and shrinks with the client by a fixed margin total; the
    // fill and the outline share one rectangle.
    const int panelWidth = width - box.margins;
    GdipFillRectangleI(paint.graphics, paint.objects.solidBrush(colours.panel), box.left,
                       box.top, panelWidth, box.height);
    GdipDrawRectangleI(paint.graphics, paint.objects.pen(colours.outline, 1.0f), box.left,
                       box.top, panelWidth, box.height);
    // The three fonts stay in the paint's objects until the paint ends; both branches below use
    // them.
    const ReadoutFonts fonts = {paint.objects.font(paint.family, 10.0f, fontBold),
                                paint.objects.font(paint.family, 32.0f, fontBold),
                                paint.objects.font(paint.family, 12.0f, fontRegular)};
    // The target column is placed from the right edge, so it follows the client width while the
    // detected column stays at leftX.
    const float rightX = static_cast<float>(width - box.rightFromRight);
    drawTextAt(paint.graphics, L"INCOMING VOCAL PITCH", fonts.caption, leftX, captionY,
               paint.labelBrush);
    drawTextAt(paint.graphics, L"TARGET SCALE SNAP", fonts.caption, rightX, captionY,
               paint.labelBrush);
    // Without a voice, placeholders take both columns in the label colour and no note or frequency
    // text is composed.
    if (state.voiceDetected) {
        drawVoiced(paint, fonts, rightX, static_cast<float>(width - box.badgeFromRight), state);
    } else {
        drawListening(paint, fonts, rightX);
    }
}
