// File names as UTF-8 text inside the tool, wide at the Windows calls, so that any name the
// user's file system holds works (the ANSI code page cannot spell most of them). Any thread.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/utf8_text.h"

namespace render {

using host::narrowed;
using host::widened;

// fopen of a UTF-8 name; `mode` as for _wfopen.
std::FILE* openFile(const std::string& utf8, const wchar_t* mode);

// The process's arguments after the program name, from its wide command line, as UTF-8.
std::vector<std::string> commandArguments();

}  // namespace render
