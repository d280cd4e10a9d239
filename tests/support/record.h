// A record made and released the way the module does (GDI+ count included).
#pragma once

#include <memory>

#include "shell/plugin_state.h"

struct RecordDeleter {
    void operator()(PluginState* state) const { destroyRecord(state); }
};
using Record = std::unique_ptr<PluginState, RecordDeleter>;

inline Record makeRecord() { return Record(new PluginState()); }
