#include "user_paths.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "host/utf8_text.h"

namespace render {

namespace {

// Wine's own conversions, present only under Wine, in memory the caller frees from the process
// heap: a Unix path in the Unix character set to a DOS path, and back (each existing part found
// as Wine finds it, the rest as given).
using UnixToDos = WCHAR*(CDECL*)(const char* unixPath);
using DosToUnix = char*(CDECL*)(const WCHAR* dosPath);
// Wine's name for the Unix character set, in which it decoded the command line.
constexpr UINT unixCodePage = 65010;

FARPROC wineExport(const char* name) {
    return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
}

UnixToDos toDos() {
    static const UnixToDos convert =
        reinterpret_cast<UnixToDos>(reinterpret_cast<void*>(wineExport("wine_get_dos_file_name")));
    return convert;
}

DosToUnix toUnix() {
    static const DosToUnix convert =
        reinterpret_cast<DosToUnix>(reinterpret_cast<void*>(wineExport("wine_get_unix_file_name")));
    return convert;
}

bool isUnixAbsolute(const std::string& name) {
    return name.size() > 1 && name[0] == '/' && name[1] != '/';
}

std::string inUnixCharset(const std::wstring& wide) {
    return host::narrowed(wide.c_str(), unixCodePage);
}

std::wstring fromUnixCharset(const std::string& bytes) { return host::widened(bytes, unixCodePage); }

// The Unix name Wine reaches for a DOS path, in the Unix character set; empty when none.
std::string unixName(const std::wstring& dos) {
    const DosToUnix convert = toUnix();
    char* name = convert != nullptr ? convert(dos.c_str()) : nullptr;
    if (name == nullptr) return std::string();
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return std::wstring();
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    full.resize(written < n ? written : 0);
    return full;
}

// The parts of `text` split at `separators`, "." and ".." taken as the system takes them in
// a name (by the letters, as Wine does), onto `parts`.
void addParts(std::vector<std::wstring>& parts, const std::wstring& text, const wchar_t* separators) {
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        const std::wstring part = text.substr(at, end - at);
        if (part == L"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
}

// `base` (a Unix path in the Unix character set) with the parts of `rest` appended.
std::string joined(const std::string& base, const std::wstring& rest, const wchar_t* separators) {
    std::vector<std::wstring> parts;
    addParts(parts, fromUnixCharset(base), L"/");
    addParts(parts, rest, separators);
    std::wstring path;
    for (const std::wstring& part : parts) path += L"/" + part;
    return path.empty() ? "/" : inUnixCharset(path);
}

// The Unix name the user means by `given`, in the Unix character set: an absolute Unix path as
// it stands; a DOS path or a relative name from its drive's root or the working folder.
std::string meantName(const std::wstring& given) {
    if (given.size() > 1 && given[0] == L'/' && given[1] != L'/') return joined("/", given, L"/");
    if (given.size() > 1 && (given[0] == L'\\' || given[0] == L'/') &&
        (given[1] == L'\\' || given[1] == L'/'))
        return std::string();  // a network or device name: no Unix name to compare
    std::wstring rest = given;
    std::wstring base;
    if (given.size() > 1 && given[1] == L':') {
        if (given.size() < 3 || (given[2] != L'\\' && given[2] != L'/'))
            return std::string();  // relative to a drive's own working folder: not compared
        base = given.substr(0, 3);
        rest = given.substr(3);
    } else {
        base = fullPath(L".");
        if (!given.empty() && (given[0] == L'\\' || given[0] == L'/')) base = base.substr(0, 3);
    }
    const std::string baseName = unixName(base);
    return baseName.empty() ? std::string() : joined(baseName, rest, L"\\/");
}

}  // namespace

std::string systemPath(const std::string& given) {
    const UnixToDos convert = toDos();
    if (convert == nullptr || !isUnixAbsolute(given)) return given;
    const std::string unixBytes = inUnixCharset(host::widened(given));
    if (unixBytes.empty()) return given;
    WCHAR* dos = convert(unixBytes.c_str());
    if (dos == nullptr) return given;
    const std::string converted = host::narrowed(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return converted.empty() ? given : converted;
}

ReachedName reachedName(const std::string& given) {
    if (toUnix() == nullptr) return {};
    const std::string meant = meantName(host::widened(given));
    const std::wstring full = fullPath(host::widened(systemPath(given)));
    const std::string reached = full.empty() ? std::string() : unixName(full);
    if (meant.empty() || reached.empty()) return {};
    // Both in one form: the parts of Wine's answer joined as those of the meant name.
    return {host::narrowed(fromUnixCharset(meant).c_str()),
            host::narrowed(fromUnixCharset(joined(reached, L"", L"/")).c_str())};
}

std::string shownText(const std::string& utf8) {
    static const bool sameSpelling = [] {
        // Outside Wine the code page is unknown and the conversion fails: UTF-8 stays.
        char bytes[8] = {};
        const int n = WideCharToMultiByte(unixCodePage, 0, L"\u00e9", 1, bytes, sizeof bytes,
                                          nullptr, nullptr);
        return n == 0 || (n == 2 && bytes[0] == '\xC3' && bytes[1] == '\xA9');
    }();
    return sameSpelling ? utf8 : inUnixCharset(host::widened(utf8));
}

bool lostBytes(const std::string& given) {
    return given.find("\xEF\xBF\xBD") != std::string::npos;
}

}  // namespace render
