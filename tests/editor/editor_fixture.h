// An editor window opened on a fresh record inside a real parent window, and pixel helpers.
// The test's main thread owns both windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "editor/editor.h"
#include "host/capture.h"
#include "host/vst_host.h"
#include "shell/editor_opcodes.h"
#include "shell/shell.h"
#include "support/shared_parent.h"
#include "support/record.h"

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No DllMain runs in a unit test: the program itself hosts the window class.
        moduleHandle = GetModuleHandleA(nullptr);
        ASSERT_NE(sharedParent(), nullptr);
        ASSERT_EQ(editorOpen(*state_, sharedParent()), 1);
        window_ = state_->editorWindow;
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { editorClose(*state_); }

    PluginState& state() { return *state_; }
    HWND window() const { return window_; }
    HWND parent() const { return sharedParent(); }

    LRESULT send(UINT message, int x, int y) {
        return SendMessageA(window_, message, 0, MAKELPARAM(x, y));
    }
    void click(int x, int y) {
        send(WM_LBUTTONDOWN, x, y);
        send(WM_LBUTTONUP, x, y);
    }
    void click(layout::Point at) { click(at.x, at.y); }
    bool repaintRequested() { return GetUpdateRect(window_, nullptr, FALSE) != FALSE; }
    void forgetRepaint() { ValidateRect(window_, nullptr); }
    // The record as the engine leaves it on hearing an A4 sung in tune.
    void hearInTuneA4() {
        state_->voiceDetected = true;
        state_->detectedNote = 69;
        state_->detectedHz = 440.0f;
        state_->centsOff = 0.0f;
        state_->targetNote = 69;
    }

public:
    void paintNow() { RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
protected:
    host::Pixels picture() {
        paintNow();
        return host::captureWindow(window_);
    }

private:
    Record state_ = makeRecord();
    HWND window_ = nullptr;
};

// Points and boxes of the shared layout that the tests look at.
using layout::Point;

struct Box {
    int left, top, right, bottom;  // inclusive
};
constexpr Box boxAt(Point origin, int width, int height) {
    return {origin.x, origin.y, origin.x + width, origin.y + height};
}
constexpr Point down(Point at, int dy) { return {at.x, at.y + dy}; }

// In column `column` of a row's fixed columns, `dx` right of its left edge and `dy` below the
// row's top.
constexpr Point inColumn(const layout::SelectorRow& row, int column, int dx, int dy) {
    return {row.left + column * row.columnWidth + dx, row.top + dy};
}

// Knob `knob`'s centre moved by (dx, dy); its circle, where the arcs run, at 0 and 180 degrees.
constexpr Point fromKnobCentre(int knob, int dx, int dy) {
    return {layout::knobs[knob].centreX + dx, layout::knobCentreY + dy};
}
constexpr Point knobAt0Degrees(int knob) {
    return fromKnobCentre(knob, layout::knobs[knob].radius, 0);
}
constexpr Point knobAt180Degrees(int knob) {
    return fromKnobCentre(knob, -layout::knobs[knob].radius, 0);
}
// Where a text under knob `knob` starts: `offset` from its box's left edge and bottom.
constexpr Point underKnob(int knob, Point offset) {
    const layout::Knob& k = layout::knobs[knob];
    return {k.centreX - k.radius + offset.x, layout::knobCentreY + k.radius + offset.y};
}

// Colours as 0xRRGGBB, compared channel by channel.
inline bool closeTo(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

inline ::testing::AssertionResult colourAt(const host::Pixels& p, Point at,
                                           std::uint32_t expected, int tolerance = 3) {
    const std::uint32_t actual = p.at(at.x, at.y);
    if (closeTo(actual, expected & 0xFFFFFF, tolerance)) return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "at (%d, %d): 0x%06X, expected 0x%06X", at.x, at.y,
                  static_cast<unsigned>(actual), static_cast<unsigned>(expected & 0xFFFFFF));
    return ::testing::AssertionFailure() << text;
}

// Pixels of the box that differ from `background` by more than `tolerance`.
inline int pixelsUnlike(const host::Pixels& p, const Box& box, std::uint32_t background,
                        int tolerance) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (!closeTo(p.at(x, y), background & 0xFFFFFF, tolerance)) ++count;
        }
    }
    return count;
}

// Pixels of the box within `tolerance` of `colour`.
inline int pixelsLike(const host::Pixels& p, const Box& box, std::uint32_t colour,
                      int tolerance) {
    const int all = (box.right - box.left + 1) * (box.bottom - box.top + 1);
    return all - pixelsUnlike(p, box, colour, tolerance);
}
