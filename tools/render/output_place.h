// Where an output file goes, found before any audio is processed: the file the user named,
// followed through symbolic links (the link stays and its target gets the new file, as cp and
// sox do); a folder, a device or a pipe is refused. One thread.
#pragma once

#include <string>

namespace render {

// `path` is for the system, `described` names it in messages ("output file 'x.wav'"). The
// target for the system when the output can go there; false with a message otherwise.
bool placeOutput(const std::string& path, const std::string& described, std::string& target,
                 std::string& error);

}  // namespace render
