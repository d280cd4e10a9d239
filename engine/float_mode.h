// The engine computes in the module's standard floating-point mode (shell/float_mode.h).
#pragma once

#include "shell/float_mode.h"
