// Saves the editor's pixels as a PNG file, whole or not at all. One thread.
#pragma once

#include <string>

#include "host/capture.h"

namespace render {

// Encodes under a temporary name and renames at the end; false with a message on failure.
// `path` is for the system, `name` is the name shown in messages.
bool savePng(const host::Pixels& pixels, const std::string& path, const std::string& name,
             std::string& error);

}  // namespace render
