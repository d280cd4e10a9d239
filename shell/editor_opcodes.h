// The dispatcher's editor opcodes and effClose: class registration, window creation and
// destruction, the repaint timer, freeing the record. Any host thread: the window belongs to
// the thread that opened it, and a close on another thread has that thread destroy it.
#pragma once

#include "vst_abi.h"

struct PluginState;

// effEditGetRect: stores the address of the record's rectangle; 1, or 0 without a pointer.
VstIntPtr editorGetRect(PluginState& state, void* ptr);
// effEditOpen: creates the editor in the host's window `parent`; 1 when a window was made. The
// descriptor's form does nothing (0) after effClose.
VstIntPtr editorOpen(PluginState& state, void* parent);
VstIntPtr editorOpen(AEffect& effect, void* parent);
// effEditClose: kills the timer and destroys the window when it still exists.
void editorClose(PluginState& state);
void editorClose(AEffect& effect);
// effClose: the descriptor lets go of its record, which releaseRecord then frees.
void releaseInstance(AEffect& effect);
// Closes the editor window and frees a record no descriptor names any more, or, when an editor
// opcode of the record is still running (further up the stack, or on another thread), leaves
// the freeing to it.
void releaseRecord(PluginState* state);
