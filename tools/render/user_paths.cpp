#include "user_paths.h"

#include <windows.h>

#include <vector>

#include "host/utf8_text.h"

namespace render {

namespace {

// Wine's own conversion, present only under Wine: a Unix path in the Unix character set to a
// DOS path in memory the caller frees from the process heap.
using UnixToDos = WCHAR*(CDECL*)(const char* unixPath);
// Wine's name for the Unix character set, in which it decoded the command line.
constexpr UINT unixCodePage = 65010;

UnixToDos wineConversion() {
    static const UnixToDos convert = reinterpret_cast<UnixToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    return convert;
}

bool isUnixAbsolute(const std::string& name) {
    return name.size() > 1 && name[0] == '/' && name[1] != '/';
}

}  // namespace

std::string systemPath(const std::string& given) {
    const UnixToDos convert = wineConversion();
    if (convert == nullptr || !isUnixAbsolute(given)) return given;
    const std::wstring wide = host::widened(given);
    const int n = WideCharToMultiByte(unixCodePage, 0, wide.c_str(), -1, nullptr, 0, nullptr,
                                      nullptr);
    if (n <= 0) return given;
    std::vector<char> unixName(std::size_t(n), '\0');
    WideCharToMultiByte(unixCodePage, 0, wide.c_str(), -1, unixName.data(), n, nullptr, nullptr);
    WCHAR* dos = convert(unixName.data());
    if (dos == nullptr) return given;
    const std::string converted = host::narrowed(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return converted.empty() ? given : converted;
}

}  // namespace render
