// Saves a picture as a PNG file with GDI+'s encoder, started and shut down around the save.
// One thread.
#pragma once

#include <string>

#include "window_capture.h"

namespace render {

// Writes under a temporary name and renames at the end; false with a message on failure.
bool savePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace render
