// The editor's window procedure: binding to the record, repaint ticks and mouse input.
#include <windowsx.h>

#include <cstdint>

#include "editor.h"
#include "panel.h"
#include "shell/float_mode.h"
#include "shell/param_readings.h"

namespace {

void requestRepaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

float columnValue(const layout::SelectorRow& row, int column) {
    return static_cast<float>(column) / static_cast<float>(row.columns - 1);
}

// True when the press selected a column of the row.
bool pressRow(HWND window, PluginState& state, const layout::SelectorRow& row, int x, int y) {
    if (y < row.top || y > row.bottom) return false;
    if (x < row.left || x > row.left + row.columns * row.columnWidth) return false;
    const int column = (x - row.left) / row.columnWidth;
    if (column == row.columns) return false;
    state.params[row.param] = columnValue(row, column);
    requestRepaint(window);
    return true;
}

// The first knob whose disc (circle included) holds the point, or -1.
int knobAt(int x, int y) {
    for (int i = 0; i < layout::knobCount; ++i) {
        const layout::Knob& knob = layout::knobs[i];
        // 64-bit: at the 16-bit extremes the squared distance exceeds 32 bits.
        const std::int64_t dx = x - knob.centreX;
        const std::int64_t dy = y - layout::knobCentreY;
        const std::int64_t r = knob.radius;
        if (dx * dx + dy * dy <= r * r) return i;
    }
    return -1;
}

void press(HWND window, PluginState& state, int x, int y) {
    if (pressRow(window, state, layout::keyRow, x, y)) return;
    if (pressRow(window, state, layout::scaleRow, x, y)) return;
    const int knob = knobAt(x, y);
    if (knob < 0) return;
    state.dragKnob = knob;
    state.dragStartY = y;
    state.dragStartValue = state.params[layout::knobs[knob].param];
    SetCapture(window);
}

bool dragging(const PluginState& state) {
    return state.dragKnob >= 0 && state.dragKnob < layout::knobCount;
}

void drag(HWND window, PluginState& state, int y) {
    if (!dragging(state)) return;
    const layout::Knob& knob = layout::knobs[state.dragKnob];
    const float delta = static_cast<float>(state.dragStartY - y) * layout::dragSensitivity;
    state.params[knob.param] =
        clampParameter(layout::draggedParam(knob, state.dragStartValue, delta));
    requestRepaint(window);
}

void release(PluginState& state) {
    if (state.dragKnob == -1) return;
    state.dragKnob = -1;
    ReleaseCapture();
}

// The messages whose handling uses the record, which is held for their length. The paint and
// the mouse compute with the host's parameter values on a thread whose registers are the
// host's: they run in the standard mode.
void handleWithRecord(HWND window, UINT message, LPARAM lParam) {
    const HeldRecord held(window);
    PluginState* state = held.get();
    const StandardFloatMode mode;
    if (message == WM_DESTROY) {
        KillTimer(window, editorTimerId);
        if (state != nullptr) unbindEditorWindow(window, *state);
        return;
    }
    if (message == WM_PAINT) {
        paintPanel(window, state);
        return;
    }
    if (state == nullptr) return;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN: press(window, *state, x, y); break;
    case WM_MOUSEMOVE: drag(window, *state, y); break;
    case WM_LBUTTONUP: release(*state); break;
    case WM_CAPTURECHANGED:
        // Without the capture no release is sure to arrive: end the drag here.
        if (reinterpret_cast<HWND>(lParam) != window) state->dragKnob = -1;
        break;
    default: break;
    }
}

// Asked by a close on another thread, which has already unbound the window.
LRESULT destroyOnRequest(HWND window) {
    KillTimer(window, editorTimerId);
    DestroyWindow(window);
    return editorCloseAnswer;
}

}  // namespace

LRESULT CALLBACK editorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        // Not passed on, so the window keeps no window text. A refused binding fails the
        // creation: the record keeps the window it has.
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        return bindEditorWindow(window, static_cast<PluginState*>(create->lpCreateParams));
    }
    case WM_TIMER:
        requestRepaint(window);
        return 0;
    case WM_DESTROY:
    case WM_PAINT:
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        handleWithRecord(window, message, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        handleWithRecord(window, message, lParam);
        break;
    case editorCloseMessage: return destroyOnRequest(window);
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
