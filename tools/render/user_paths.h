// File names as the user gave them and as the system opens them. Under Wine a name that is an
// absolute Unix path ("/home/me/take.wav", as scripts/render.sh passes them on) opens through
// the drive path Wine maps it to; every other name opens as given. Messages show the names
// as given. Any thread.
#pragma once

#include <string>

namespace render {

// The name to open for `given` (UTF-8 both).
std::string systemPath(const std::string& given);

}  // namespace render
