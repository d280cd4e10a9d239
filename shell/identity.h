// What identifies this effect to a host: its unique ID and version in the descriptor.
// Constant data, any thread.
#pragma once

#include "vst_abi.h"

constexpr VstInt32 effectUniqueId = vstFourCharacters('V', 'r', 's', 'k');
constexpr VstInt32 effectVersion = 2026;
