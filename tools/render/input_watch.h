// For a script that runs the tool: the script's end, a kill among them, closes the tool's
// standard input, and the tool then stops as on Ctrl-C, so that a render never goes on after
// the script that asked for it (and never replaces its output later). Any thread.
#pragma once

namespace render {

// Starts, once per process, a thread that reads the standard input to its end and then asks
// the command in progress to stop.
void watchStandardInput();

}  // namespace render
