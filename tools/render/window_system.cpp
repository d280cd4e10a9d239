/*
 * Queries the built-in Static class just to start the window system.
 */
#include "window_system.h"

#include <windows.h>

namespace render {

void startWindowSystem() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    GetClassInfoExW(nullptr, L"Static", &info);
}

}  // namespace render
