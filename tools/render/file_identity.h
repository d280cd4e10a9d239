// Whether two names reach one file, however they are spelt: a hard link, a relative path, a
// different letter case or separator. Any thread.
#pragma once

#include <string>

namespace render {

// Existing files compare by the system's identity of the file (volume and file id); a name
// that does not exist yet compares by its full path. UTF-8 names as the system opens them.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace render
