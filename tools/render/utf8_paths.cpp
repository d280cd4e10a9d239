/*
 * Opens files and reads the command line through the wide Windows calls, converting names to and
 * from UTF-8.
 */
#include "utf8_paths.h"

#include <windows.h>

#include <shellapi.h>

namespace render {

std::FILE* openFile(const std::string& utf8, const wchar_t* mode) {
    return _wfopen(widened(utf8).c_str(), mode);
}

std::vector<std::string> commandArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Index 0 is the program name. The array CommandLineToArgvW returns is released with
    // LocalFree.
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(narrowed(wide[i]));
    if (wide != nullptr) LocalFree(wide);
    return args;
}

}  // namespace render
