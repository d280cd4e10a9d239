// Saves the editor's pixels as a PNG file, whole or not at all. One thread.
#pragma once

#include <string>

#include "host/capture.h"
#include "pending_file.h"

namespace render {

// Encodes into the pending file's temporary and renames it over its target; false with a
// message on failure. `name` is the picture's name shown in messages.
bool savePng(const host::Pixels& pixels, PendingFile& file, const std::string& name,
             std::string& error);

}  // namespace render
