// What identifies this effect to a host: its unique ID and version in the descriptor, and
// the class and name of its editor window. Constant data, any thread.
#pragma once

#include "vst_abi.h"

constexpr VstInt32 effectUniqueId = vstFourCharacters('V', 'r', 's', 'k');
constexpr VstInt32 effectVersion = 2026;

inline constexpr char editorClassName[] = "TolvexVireskaEditorClass";
inline constexpr char editorWindowName[] = "Tolvex Vireska Editor";
