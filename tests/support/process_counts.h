// Counts of the process's live GDI objects and heap blocks, to find objects that outlive a
// paint. Test code; any thread.
#pragma once

#include <windows.h>

#include <cstddef>

// GDI objects of this process. Wine answers GetGuiResources with 0, so there the live entries
// of the GDI handle table that the process environment block points to are counted instead.
inline std::size_t gdiObjects() {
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
inline std::size_t heapBlocks() {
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
