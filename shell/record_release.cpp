// Freeing a record, apart from its construction: the editor's window procedure frees a closed
// record when the last message that held it ends, and it cannot reach the shell's sources.
#include "gdiplus_users.h"
#include "plugin_state.h"

void destroyRecord(PluginState* state) {
    releaseGdiplusUser();
    state->primeFlags.clear();
    state->primeFlags.shrink_to_fit();
    delete state;
}
