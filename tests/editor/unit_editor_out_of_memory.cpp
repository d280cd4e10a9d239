// A paint that runs out of memory while it composes a text stops there: nothing escapes the
// window procedure, every object made so far is released and the window is left as it was.
#include <cstdlib>
#include <new>

#include "editor_fixture.h"
#include "support/process_counts.h"
#include "support/replaced_allocator.h"

namespace {

// Allocations still granted before every further one fails; negative: no failure.
int allocationsLeft = -1;
bool allocationFailed = false;

}  // namespace

void* testAllocate(std::size_t size) noexcept {
    if (allocationsLeft == 0) {
        allocationFailed = true;
        return nullptr;
    }
    if (allocationsLeft > 0) --allocationsLeft;
    return std::malloc(size != 0 ? size : 1);
}

void testRelease(void* p) noexcept { std::free(p); }

namespace {

constexpr std::uint32_t knobTrack = 0x283040;
constexpr std::uint32_t skyArc = 0x38BDF8;

// Knob 2 (Humanize) at 0 degrees: on the value arc only when the value is near 1.
::testing::AssertionResult knob2End(const host::Pixels& p, std::uint32_t colour) {
    return colourAt(p, knobAt0Degrees(2), colour, 20);
}

void paintFailingAfter(EditorTest& test, int granted) {
    allocationsLeft = granted;
    allocationFailed = false;
    test.paintNow();
    allocationsLeft = -1;
}

TEST_F(EditorTest, APaintOutOfMemoryStopsAndReleasesEverything) {
    KillTimer(window(), editorTimerId);
    state().voiceDetected = true;  // the voiced read-out composes the most texts
    ASSERT_TRUE(knob2End(picture(), knobTrack));
    paintFailingAfter(*this, 0);  // the runtime's first throw sets up what it keeps
    state().params[paramHumanize] = 1.0f;

    const std::size_t gdiBefore = gdiObjects();
    const std::size_t heapBefore = heapBlocks();
    int failures = 0;
    for (int granted = 0; granted < 200; ++granted) {
        paintFailingAfter(*this, granted);
        if (!allocationFailed) break;
        ++failures;
        EXPECT_FALSE(GetUpdateRect(window(), nullptr, FALSE)) << granted;  // the paint ended
        // Stopped before the copy: the window still shows the last whole paint.
        EXPECT_TRUE(knob2End(host::captureWindow(window()), knobTrack)) << granted;
    }
    EXPECT_GE(failures, 4);  // the paint composes several texts on the heap
    EXPECT_EQ(gdiObjects(), gdiBefore);
    // Wine's own workings move the heap count by a block or two now and then; a paint that
    // leaked on its failure path would leave at least one block per failed paint.
    EXPECT_LT(heapBlocks(), heapBefore + static_cast<std::size_t>(failures));
    EXPECT_TRUE(knob2End(picture(), skyArc));  // with memory the paint completes
}

}  // namespace
