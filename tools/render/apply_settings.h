// Sends the command line's settings to an instance, in order, as a host does.
// The instance's thread.
#pragma once

#include <string>
#include <vector>

#include "host/vst_host.h"
#include "settings.h"

namespace render {

// The index of a parameter named as the effect names it (letter case ignored) or given by
// its index; -1 when there is none.
int findParameter(const host::Instance& plugin, const std::string& nameOrIndex);

// False with a message naming the effect's parameters when a name or index is unknown;
// nothing is set then.
bool applySettings(const host::Instance& plugin, const std::vector<Setting>& settings,
                   std::string& error);

}  // namespace render
