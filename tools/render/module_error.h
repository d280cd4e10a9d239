// Why a module did not load, in words about the file the user named: the system's own words
// say "Module not found" for a Linux program that exists and leave "%1" unfilled. One thread.
#pragma once

#include <string>

namespace render {

// `path` is for the system; `code` and `systemWords` are the failed load's.
std::string moduleLoadError(const std::string& path, unsigned long code,
                            const std::string& systemWords);

}  // namespace render
