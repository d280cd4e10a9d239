// The window system started before the render. Under Wine it starts at a process's first
// window-class call: it connects to the display and may start the desktop's process. The
// plug-in's unload makes that call at the end of the render, just when the further presses of a
// user stopping it come, and a Ctrl-C that lands while Wine allocates memory or forks can hang
// the process for good. Made at the start, that work is over before the render is.
#pragma once

namespace render {

// For a run without the editor's picture (which makes its windows on a desktop of its own, set
// before the process's first window).
void startWindowSystem();

}  // namespace render
