#include "gdiplus_users.h"

#include <windows.h>
#include <gdiplus.h>

std::int32_t gdiplusUsers = 0;
std::uintptr_t gdiplusToken = 0;

namespace {

// Held across GdiplusStartup and GdiplusShutdown, so that no other thread sees the count
// above 0 before GDI+ runs or after it has stopped. It is the innermost lock: nothing else is
// taken while it is held.
SRWLOCK gdiplusLock = SRWLOCK_INIT;

class GdiplusLock {
public:
    GdiplusLock() { AcquireSRWLockExclusive(&gdiplusLock); }
    ~GdiplusLock() { ReleaseSRWLockExclusive(&gdiplusLock); }
    GdiplusLock(const GdiplusLock&) = delete;
    GdiplusLock& operator=(const GdiplusLock&) = delete;
};

}  // namespace

void acquireGdiplusUser() {
    const GdiplusLock lock;
    if (gdiplusUsers == 0) {
        Gdiplus::GdiplusStartupInput input;
        input.GdiplusVersion = 1;
        input.DebugEventCallback = nullptr;
        input.SuppressBackgroundThread = FALSE;
        input.SuppressExternalCodecs = FALSE;
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
        gdiplusToken = token;
    }
    gdiplusUsers += 1;
}

void releaseGdiplusUser() {
    const GdiplusLock lock;
    gdiplusUsers -= 1;
    if (gdiplusUsers <= 0) {
        if (gdiplusToken != 0) {
            Gdiplus::GdiplusShutdown(gdiplusToken);
            gdiplusToken = 0;
        }
        gdiplusUsers = 0;
    }
}
