// No GDI or GDI+ object outlives a paint: many paints leave the process's object and heap
// counts where they were. Each measure is first shown to see a deliberate leak.
#include "editor_fixture.h"

#include <gdiplus.h>

#include <cstdio>
#include <vector>

namespace {

// GDI objects of this process. Wine answers GetGuiResources with 0, so there the live entries
// of the GDI handle table that the process environment block points to are counted instead.
std::size_t gdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0) return reported;
    struct HandleEntry {  // the table's 24-byte entries; type 0 marks a free one
        ULONGLONG object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        ULONGLONG user;
    };
    static_assert(sizeof(HandleEntry) == 24, "handle table entry");
    using CurrentPeb = void*(WINAPI*)();
    const auto currentPeb = reinterpret_cast<CurrentPeb>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetCurrentPeb")));
    if (currentPeb == nullptr) return 0;
    const auto* peb = static_cast<const BYTE*>(currentPeb());
    const auto* table = *reinterpret_cast<const HandleEntry* const*>(peb + 0xF8);
    if (table == nullptr) return 0;
    std::size_t live = 0;
    for (std::size_t i = 0; i < 0x10000; ++i) live += table[i].type != 0 ? 1 : 0;
    return live;
}

// Blocks in use on every heap of the process (GDI+ allocates from a runtime heap of its own).
std::size_t heapBlocks() {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    std::size_t busy = 0;
    for (DWORD h = 0; h < n && h < 64; ++h) {
        if (!HeapLock(heaps[h])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[h], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
        }
        HeapUnlock(heaps[h]);
    }
    return busy;
}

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
    std::printf("GDI objects %zu -> %zu, heap blocks %zu -> %zu with 100 of each leaked\n",
                gdiBefore, gdiLeaked, heapBefore, heapLeaked);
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
