// No GDI or GDI+ object outlives a paint: many paints leave the process's object and heap
// counts where they were. Each measure is first shown to see a deliberate leak.
#include "editor_fixture.h"
#include "support/process_counts.h"

#include <gdiplus.h>

#include <cstdio>
#include <vector>

namespace {

TEST(PaintLifetime, TheMeasuresSeeALeak) {
    auto state = makeRecord();  // starts GDI+
    const std::size_t gdiBefore = gdiObjects();
    const std::size_t heapBefore = heapBlocks();
    std::vector<HBRUSH> brushes;
    std::vector<Gdiplus::GpSolidFill*> fills;
    for (int i = 0; i < 100; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
        Gdiplus::GpSolidFill* fill = nullptr;
        Gdiplus::DllExports::GdipCreateSolidFill(0xFF000000u + i, &fill);
        fills.push_back(fill);
    }
    const std::size_t gdiLeaked = gdiObjects();
    const std::size_t heapLeaked = heapBlocks();
    for (HBRUSH b : brushes) DeleteObject(b);
    for (auto* f : fills) Gdiplus::DllExports::GdipDeleteBrush(f);
    std::printf("GDI objects %zu -> %zu (GetGuiResources: %lu), heap blocks %zu -> %zu with 100 "
                "of each leaked\n",
                gdiBefore, gdiLeaked,
                static_cast<unsigned long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)),
                heapBefore, heapLeaked);
    EXPECT_GE(gdiLeaked, gdiBefore + 100);
    EXPECT_GE(heapLeaked, heapBefore + 100);
}

// A paint takes tens of milliseconds under Wine's GDI+; this many keep the program short.
constexpr int paints = 200;

TEST_F(EditorTest, ManyPaintsLeaveNoObjectBehind) {
    KillTimer(window(), editorTimerId);
    state().voiceDetected = true;  // the voiced read-out makes the most objects
    for (int i = 0; i < 20; ++i) paintNow();  // first-use caches of the platform settle
    const std::size_t gdiBefore = gdiObjects();
    const std::size_t heapBefore = heapBlocks();
    const DWORD start = GetTickCount();
    for (int i = 0; i < paints; ++i) {
        state().params[paramFormantWarmth] = static_cast<float>(i % 100) / 100.0f;
        paintNow();
    }
    const DWORD elapsed = GetTickCount() - start;
    const std::size_t gdiAfter = gdiObjects();
    const std::size_t heapAfter = heapBlocks();
    std::printf("%d paints (%.1f ms each): GDI objects %zu -> %zu, heap blocks %zu -> %zu\n",
                paints, static_cast<double>(elapsed) / paints, gdiBefore, gdiAfter, heapBefore,
                heapAfter);
    ASSERT_GT(gdiBefore, 0u);
    // A paint makes dozens of objects: one leaked per paint would add one per paint.
    EXPECT_LE(gdiAfter, gdiBefore + 10);
    EXPECT_LE(heapAfter, heapBefore + 100);
}

}  // namespace
