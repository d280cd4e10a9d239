// Text in UTF-8 inside the host and the tools, wide at the Windows calls, so that any name the
// user's file system holds works (the ANSI code page cannot spell most of them). Any thread.
#pragma once

#include <string>

namespace host {

std::wstring widened(const std::string& utf8);
std::string narrowed(const wchar_t* wide);
// The same in another code page (the tools need Wine's Unix character set too).
std::wstring widened(const std::string& bytes, unsigned codePage);
std::string narrowed(const wchar_t* wide, unsigned codePage);

// The system's own words for an error code (GetLastError), without the trailing line break.
std::string systemMessage(unsigned long code);

}  // namespace host
