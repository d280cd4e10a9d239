// Opens an instance's editor in a parent window of the host's, lets it paint and reads back
// its pixels. The instance's thread; needs a display.
#pragma once

#include <string>

#include "host/vst_host.h"
#include "host/capture.h"

namespace render {

// How long the editor gets to paint before its pixels are read.
constexpr unsigned editorPaintMilliseconds = 200;

// False with a message when the effect has no editor or its window does not open.
bool pictureEditor(const host::Instance& plugin, host::Pixels& picture, std::string& error);

}  // namespace render
