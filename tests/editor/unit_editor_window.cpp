// The editor window's mouse handling, timer and binding, through real window messages.
#include "editor_fixture.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float untouched = 0.3125f;  // a value no press or click here writes

enum class Hit { none, key, scale, knob };

struct Press {
    int x, y;
    Hit hit;
    float value;  // the row value written, or the knob index hit
};

const Press presses[] = {
    {30, 190, Hit::key, 0.0f},          {94, 204, Hit::key, 0.0f},
    {95, 204, Hit::key, 1.0f / 11.0f},  {809, 218, Hit::key, 1.0f},
    {810, 204, Hit::none, 0},           {29, 204, Hit::none, 0},
    {100, 189, Hit::none, 0},           {100, 219, Hit::none, 0},
    {185, 245, Hit::scale, 0.0f},       {186, 245, Hit::scale, 0.25f},
    {809, 260, Hit::scale, 1.0f},       {810, 245, Hit::none, 0},
    {500, 225, Hit::none, 0},           {100, 261, Hit::none, 0},
    {140, 314, Hit::knob, 0},           {140, 313, Hit::none, 0},
    {173, 393, Hit::none, 0},           {340, 398, Hit::knob, 1},
    {700, 360, Hit::knob, 3},           {-5, -5, Hit::none, 0},
};

TEST_F(EditorTest, PressesSelectKeysScalesAndKnobsAtTheirBoundaries) {
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << "press at (" << p.x << ", " << p.y << ")");
        state().params[paramRootKey] = untouched;
        state().params[paramScaleType] = untouched;
        forgetRepaint();
        send(WM_LBUTTONDOWN, p.x, p.y);
        const int knob = state().dragKnob;
        send(WM_LBUTTONUP, p.x, p.y);
        EXPECT_EQ(state().dragKnob, -1);
        EXPECT_EQ(state().params[paramRootKey], p.hit == Hit::key ? p.value : untouched);
        EXPECT_EQ(state().params[paramScaleType], p.hit == Hit::scale ? p.value : untouched);
        EXPECT_EQ(knob, p.hit == Hit::knob ? static_cast<int>(p.value) : -1);
        EXPECT_EQ(repaintRequested(), p.hit == Hit::key || p.hit == Hit::scale);
    }
}

// With the capture held a press can report any 16-bit position; the squared distances of the
// corners exceed 32 bits and must not wrap into a hit.
TEST_F(EditorTest, PressesAtTheCoordinateExtremesHitNoKnob) {
    constexpr int low = -32768, high = 32767;
    const int corners[][2] = {{low, low}, {low, high}, {high, low}, {high, high}};
    for (const auto& corner : corners) {
        const int x = corner[0], y = corner[1];
        SCOPED_TRACE(testing::Message() << "press at (" << x << ", " << y << ")");
        float before[paramCount];
        std::copy(std::begin(state().params), std::end(state().params), before);
        send(WM_LBUTTONDOWN, x, y);
        EXPECT_EQ(state().dragKnob, -1);
        send(WM_MOUSEMOVE, x, 0);
        send(WM_LBUTTONUP, x, 0);
        for (int i = 0; i < paramCount; ++i) EXPECT_EQ(state().params[i], before[i]) << i;
    }
}

TEST_F(EditorTest, EveryColumnWritesItsValue) {
    for (int k = 0; k < 12; ++k) {
        click(30 + k * 65 + 10, 200);
        EXPECT_EQ(state().params[paramRootKey], static_cast<float>(k) / 11.0f) << k;
    }
    for (int k = 0; k < 5; ++k) {
        click(30 + k * 156 + 10, 240);
        EXPECT_EQ(state().params[paramScaleType], k * 0.25f) << k;
    }
}

struct DragStep {
    int y;
    float expected;
};

void expectDrag(HWND window, PluginState& state, int knob, float start,
                std::initializer_list<DragStep> steps) {
    const int param = layout::knobs[knob].param;
    const int x = layout::knobs[knob].centreX;
    state.params[param] = start;
    SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(x, layout::knobCentreY));
    ASSERT_EQ(state.dragKnob, knob);
    EXPECT_EQ(GetCapture(), window);
    for (const DragStep& step : steps) {
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, step.y));
        EXPECT_FLOAT_EQ(state.params[param], step.expected) << "knob " << knob << " y " << step.y;
    }
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, 0));
    EXPECT_EQ(state.dragKnob, -1);
    EXPECT_NE(GetCapture(), window);
}

TEST_F(EditorTest, DragsFollowTheVerticalTravelAndClamp) {
    // Up raises knobs 1 to 3; knob 0 shows 1 - Retune Speed, so up lowers its parameter.
    expectDrag(window(), state(), 1, 0.65f,
               {{300, 0.95f}, {280, 1.0f}, {360, 0.65f}, {500, 0.0f}, {-40, 1.0f}});
    expectDrag(window(), state(), 0, 0.15f, {{340, 0.05f}, {560, 1.0f}, {-40, 0.0f}});
    expectDrag(window(), state(), 3, 0.5f, {{410, 0.25f}, {310, 0.75f}});
    // Exact results at the clamps and at the start point.
    state().params[paramFormantWarmth] = 0.65f;
    send(WM_LBUTTONDOWN, 340, 360);
    send(WM_MOUSEMOVE, 340, 280);
    EXPECT_EQ(state().params[paramFormantWarmth], 1.0f);
    send(WM_MOUSEMOVE, 340, 360);
    EXPECT_EQ(state().params[paramFormantWarmth], 0.65f);
    send(WM_MOUSEMOVE, 340, 500);
    EXPECT_EQ(state().params[paramFormantWarmth], 0.0f);
    // A horizontal move keeps the value but still repaints.
    send(WM_MOUSEMOVE, 340, 300);
    const float value = state().params[paramFormantWarmth];
    forgetRepaint();
    send(WM_MOUSEMOVE, 20, 300);
    EXPECT_EQ(state().params[paramFormantWarmth], value);
    EXPECT_TRUE(repaintRequested());
    send(WM_LBUTTONUP, 20, 300);
}

TEST_F(EditorTest, MovesAndReleasesWithoutADragDoNothing) {
    const float before = state().params[paramHumanize];
    forgetRepaint();
    EXPECT_EQ(send(WM_MOUSEMOVE, 520, 100), 0);
    EXPECT_EQ(send(WM_LBUTTONUP, 520, 100), 0);
    EXPECT_EQ(state().params[paramHumanize], before);
    EXPECT_FALSE(repaintRequested());
}

TEST_F(EditorTest, ADragEndsWhenTheCaptureIsLost) {
    send(WM_LBUTTONDOWN, 520, 360);
    ASSERT_EQ(state().dragKnob, 2);
    SetCapture(parent());  // another window takes the mouse
    EXPECT_EQ(state().dragKnob, -1);
    const float value = state().params[paramHumanize];
    send(WM_MOUSEMOVE, 520, 200);
    EXPECT_EQ(state().params[paramHumanize], value);
    ReleaseCapture();
}

TEST_F(EditorTest, ADragEndsWhenTheWindowIsDestroyed) {
    send(WM_LBUTTONDOWN, 520, 360);
    ASSERT_EQ(state().dragKnob, 2);
    editorClose(state());
    EXPECT_EQ(state().dragKnob, -1);
    ASSERT_EQ(editorOpen(state(), parent()), 1);
    const float value = state().params[paramHumanize];
    SendMessageA(state().editorWindow, WM_MOUSEMOVE, 0, MAKELPARAM(520, 200));
    EXPECT_EQ(state().params[paramHumanize], value);
}

TEST_F(EditorTest, AnyTimerTickRequestsARepaint) {
    for (WPARAM id : {WPARAM(1), WPARAM(77)}) {
        forgetRepaint();
        EXPECT_EQ(SendMessageA(window(), WM_TIMER, id, 0), 0);
        EXPECT_TRUE(repaintRequested()) << id;
    }
}

// The repaint period, told from its neighbours (20, 25, 35 and 40 ms): the editor's ticks are
// counted against a thread timer of 30 ms pumped in the same loop. A busy machine delays and
// drops the ticks of both alike, so their ratio stays near 1 where a count against the clock
// would not; 50 reference ticks give 50 editor ticks, 60 at 25 ms and 43 at 35 ms. The ticks
// are counted, not handled: a paint under Wine can outlast a period and would set the pace.
TEST_F(EditorTest, TheRepaintTimerTicksEvery30Milliseconds) {
    constexpr int referenceTicks = 50;
    const UINT_PTR reference = SetTimer(nullptr, 0, 30, nullptr);
    ASSERT_NE(reference, 0u);
    int referenceSeen = -1;  // counted from the first reference tick
    int editorTicks = 0;
    paintNow();
    const DWORD deadline = GetTickCount() + 20000;
    MSG msg;
    while (referenceSeen < referenceTicks && GetTickCount() < deadline &&
           GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == reference) {
            ++referenceSeen;
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == window()) {
            if (referenceSeen >= 0) ++editorTicks;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(nullptr, reference);
    ASSERT_EQ(referenceSeen, referenceTicks);
    EXPECT_GE(editorTicks, 46);
    EXPECT_LE(editorTicks, 54);
}

TEST_F(EditorTest, AWindowWithoutARecordIgnoresTheMouse) {
    HWND bare = CreateWindowExA(0, editorClassName, "bare", WS_CHILD | WS_VISIBLE, 0, 0, 840,
                                520, parent(), nullptr, moduleHandle, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(bare, GWLP_USERDATA), 0);
    const float key = state().params[paramRootKey];
    ValidateRect(bare, nullptr);
    for (UINT message : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}) {
        EXPECT_EQ(SendMessageA(bare, message, 0, MAKELPARAM(100, 200)), 0);
    }
    EXPECT_FALSE(GetUpdateRect(bare, nullptr, FALSE));
    EXPECT_EQ(state().params[paramRootKey], key);
    EXPECT_EQ(GetCapture(), nullptr);
    // Timer and paint still work: the paint only validates.
    EXPECT_EQ(SendMessageA(bare, WM_TIMER, 1, 0), 0);
    EXPECT_TRUE(GetUpdateRect(bare, nullptr, FALSE));
    UpdateWindow(bare);
    EXPECT_FALSE(GetUpdateRect(bare, nullptr, FALSE));
    DestroyWindow(bare);
}

// The opcodes' side of the window.

TEST(EditorOpcodes, RectangleNeedsAPointer) {
    auto state = makeRecord();
    ERect* rect = nullptr;
    EXPECT_EQ(editorGetRect(*state, &rect), 1);
    ASSERT_EQ(rect, &state->editorRect);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 520);
    EXPECT_EQ(rect->right, 840);
    EXPECT_EQ(editorGetRect(*state, nullptr), 0);
}

TEST(EditorOpcodes, OpenWithoutAParentCreatesNothing) {
    moduleHandle = GetModuleHandleA(nullptr);
    auto state = makeRecord();
    EXPECT_EQ(editorOpen(*state, nullptr), 0);
    EXPECT_EQ(state->editorWindow, nullptr);
}

TEST_F(EditorTest, OpenMakesTheBoundVisibleChildWithItsClassAndTimer) {
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(GetParent(window()), parent());
    EXPECT_EQ(GetWindowLongPtrA(window(), GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&state()));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window(), GWL_STYLE)) &
                  (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP | WS_CAPTION | WS_BORDER),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    RECT frame = {};
    GetWindowRect(window(), &frame);
    MapWindowPoints(nullptr, parent(), reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 840);
    EXPECT_EQ(frame.bottom, 520);
    char name[64] = {};
    GetClassNameA(window(), name, sizeof name);
    EXPECT_STREQ(name, "TolvexVireskaEditorClass");
    EXPECT_EQ(GetWindowTextLengthA(window()), 0);
    EXPECT_EQ(GetClassLongPtrA(window(), GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetClassLongPtrA(window(), GCLP_HBRBACKGROUND), 0);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(window(), GCLP_HCURSOR)),
              LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    // Ticks arrive while messages are pumped; KillTimer succeeds only on a running timer.
    host::pumpMessages(100);
    EXPECT_TRUE(KillTimer(window(), editorTimerId));
}

TEST_F(EditorTest, ARepeatedOpenLeavesOneWindow) {
    HWND first = window();
    ASSERT_EQ(editorOpen(state(), parent()), 1);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(state().editorWindow));
    EXPECT_EQ(editorChildren(parent()), 1);
}

TEST_F(EditorTest, CloseTwiceIsHarmlessAndAReopenMakesANewWindow) {
    HWND first = window();
    editorClose(state());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(state().editorWindow, nullptr);
    editorClose(state());
    EXPECT_EQ(editorChildren(parent()), 0);
    ASSERT_EQ(editorOpen(state(), parent()), 1);
    EXPECT_TRUE(IsWindow(state().editorWindow));
    EXPECT_EQ(editorChildren(parent()), 1);
}

// A host that destroys its own window takes the editor with it: the record then names no
// window, so no later call acts on a handle that Windows may give to another window.
TEST(EditorOpcodes, DestroyingTheHostsWindowUnbindsTheEditor) {
    moduleHandle = GetModuleHandleA(nullptr);
    Record state = makeRecord();
    HWND pane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 840, 520,
                                sharedParent(), nullptr, nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(editorOpen(*state, pane), 1);
    HWND editor = state->editorWindow;
    DestroyWindow(pane);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(state->editorWindow, nullptr);
    editorClose(*state);
    ASSERT_EQ(editorOpen(*state, sharedParent()), 1);
    EXPECT_EQ(GetWindowLongPtrA(state->editorWindow, GWLP_USERDATA),
              reinterpret_cast<LONG_PTR>(state.get()));
    editorClose(*state);
}

TEST(EditorOpcodes, ReleaseDestroysTheOpenWindow) {
    moduleHandle = GetModuleHandleA(nullptr);
    Record state = makeRecord();
    ASSERT_EQ(editorOpen(*state, sharedParent()), 1);
    HWND open = state->editorWindow;
    releaseRecord(state.release());
    EXPECT_FALSE(IsWindow(open));
}

// The editor opened and pumped by a thread of its own, as a host's UI thread does, while the
// test thread closes it. The parent belongs to the test thread, which Windows allows.
class EditorThread {
public:
    EditorThread(PluginState& state, HWND parent) : state_(state), parent_(parent) {
        opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        closed_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
        waitPumping(opened_);
    }
    ~EditorThread() {
        finish();
        CloseHandle(thread_);
        CloseHandle(opened_);
        CloseHandle(closed_);
    }
    HWND window() const { return window_; }
    // The thread's own view after it has pumped for a while following the close.
    bool windowSurvived() const { return survived_; }
    void finish() {
        SetEvent(closed_);
        waitPumping(thread_);
    }

private:
    // The parent's messages from the window's thread (creation, destruction) need this thread.
    // No time limit: a hang is left to the test's timeout.
    static void waitPumping(HANDLE handle) {
        while (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) host::pumpMessages(5);
    }
    static DWORD WINAPI run(void* self) {
        auto* t = static_cast<EditorThread*>(self);
        editorOpen(t->state_, t->parent_);
        t->window_ = t->state_.editorWindow;
        SetEvent(t->opened_);
        while (WaitForSingleObject(t->closed_, 0) == WAIT_TIMEOUT) host::pumpMessages(10);
        host::pumpMessages(150);  // timer ticks and the close request arrive here
        t->survived_ = IsWindow(t->window_) != FALSE;
        return 0;
    }
    PluginState& state_;
    HWND parent_;
    HANDLE opened_ = nullptr, closed_ = nullptr, thread_ = nullptr;
    HWND window_ = nullptr;
    bool survived_ = true;
};

TEST(EditorOpcodes, ClosingFromAnotherThreadLeavesNoWindowBound) {
    moduleHandle = GetModuleHandleA(nullptr);
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "effClose" : "effEditClose");
        Record state = makeRecord();
        EditorThread ui(*state, sharedParent());
        ASSERT_TRUE(IsWindow(ui.window()));
        if (release) {
            releaseRecord(state.release());
        } else {
            editorClose(*state);
            EXPECT_EQ(state->editorWindow, nullptr);
            state.reset();
        }
        // The record is gone while the window's thread still runs.
        EXPECT_EQ(GetWindowLongPtrA(ui.window(), GWLP_USERDATA), 0);
        ui.finish();
        EXPECT_FALSE(ui.windowSurvived());
    }
}

}  // namespace
