// The dispatcher's editor opcodes: class registration, window creation and destruction,
// the repaint timer. Host thread that opens the editor (the window belongs to it).
#pragma once

#include "vst_abi.h"

struct PluginState;

// effEditGetRect: stores the address of the record's rectangle; 1, or 0 without a pointer.
VstIntPtr editorGetRect(PluginState& state, void* ptr);
// effEditOpen: creates the editor in the host's window `parent`; 1 when a window was made.
VstIntPtr editorOpen(PluginState& state, void* parent);
// effEditClose: kills the timer and destroys the window when it still exists.
void editorClose(PluginState& state);
// effClose, after the descriptor has let go of the record: closes the editor window and frees
// the record, or, when an editor opcode of the record is still running further up the stack,
// leaves the freeing to it.
void releaseRecord(PluginState* state);
