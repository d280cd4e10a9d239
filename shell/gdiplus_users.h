// The process-wide GDI+ start-up count and token, which every instance's editor shares. Hosts
// create and close instances on several threads at once: both change under one lock of
// their own, so that GDI+ starts exactly when the count leaves 0 and stops exactly when it
// returns there, and the token is set whenever the count is above 0. Host threads (never the
// audio path, never under the loader lock: GDI+ starts and stops under the lock).
#pragma once

#include <cstdint>

// Read them only where no construction or close can run at the same time.
extern std::int32_t gdiplusUsers;
extern std::uintptr_t gdiplusToken;

// Raises the count, starting GDI+ first when it was 0.
void acquireGdiplusUser();
// Lowers the count, shutting GDI+ down when no user is left.
void releaseGdiplusUser();
