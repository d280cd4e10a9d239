#include "utf8_paths.h"

#include <windows.h>

#include <shellapi.h>

namespace render {

std::wstring widened(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], n);
    wide.resize(std::size_t(n - 1));
    return wide;
}

std::string narrowed(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(std::size_t(n - 1));
    return utf8;
}

std::FILE* openFile(const std::string& utf8, const wchar_t* mode) {
    return _wfopen(widened(utf8).c_str(), mode);
}

std::vector<std::string> commandArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(narrowed(wide[i]));
    if (wide != nullptr) LocalFree(wide);
    return args;
}

}  // namespace render
