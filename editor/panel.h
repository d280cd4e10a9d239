// The painted panel: the paint frame and its region painters, and the texts they compose.
// The painters run on the editor window's thread inside WM_PAINT; not real-time safe.
#pragma once

#include <windows.h>

#include <string>

#include "paint_objects.h"
#include "shell/plugin_state.h"

// What the paint hands its regions; all of it lives until the paint ends.
struct PaintContext {
    GpGraphics* graphics;
    GpFontFamily* family;
    GpSolidFill* labelBrush;
    GpSolidFill* goldBrush;
    PaintObjects& objects;
};

// WM_PAINT: draws the whole panel off-screen and copies it to the window in one block.
// Without a record, or with an empty client area, it only begins and ends the paint.
void paintPanel(HWND window, PluginState* state);

// The band below the header: detected and target notes, or the listening placeholders.
void drawPitchReadout(PaintContext& paint, int width, const PluginState& state);
// "C4" for 60, "C-1" for 0.
std::wstring noteText(int note);
// "440.0 Hz (+0.0 cents)".
std::wstring frequencyLine(float hz, float cents);

// The root-key and scale buttons, their columns following the client width.
void drawSelectorRows(PaintContext& paint, int width, const PluginState& state);

// The four knobs with their value texts.
void paintKnobs(PaintContext& paint, const PluginState& state);
// One knob at (centreX, layout::knobCentreY): disc, track, value arc, pointer, label and value
// text.
void drawKnob(PaintContext& paint, int centreX, int radius, float value, const wchar_t* label,
              const wchar_t* valueText, bool accent);
// The text that knob `knob` (0 to 3) shows under it for its parameter value; empty for others.
std::wstring knobValueText(int knob, float value);
