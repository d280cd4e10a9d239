// The pitch-correction engine: routines on PluginState and its sub-objects.
// Audio thread only; nothing here allocates, locks or throws.
#pragma once

#include "../shell/plugin_state.h"
