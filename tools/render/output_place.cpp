#include "output_place.h"

#include <windows.h>

#include "host/utf8_text.h"

namespace render {

namespace {

// The file a handle reaches, links followed, without the "\\?\" of a drive path.
std::string finalPath(HANDLE file) {
    wchar_t name[MAX_PATH * 4] = {};
    const DWORD n = GetFinalPathNameByHandleW(file, name, DWORD(std::size(name)), 0);
    if (n == 0 || n >= std::size(name)) return std::string();
    std::wstring path(name, n);
    if (path.compare(0, 4, L"\\\\?\\") == 0 && path.size() > 6 && path[5] == L':')
        path.erase(0, 4);
    return host::narrowed(path.c_str());
}

}  // namespace

bool placeOutput(const std::string& path, const std::string& described, std::string& target,
                 std::string& error) {
    target = path;
    // Attributes only and every sharing mode: a file another program holds still answers, and
    // a pipe without a writer does not block.
    HANDLE file = CreateFileW(host::widened(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;  // new, or its folder's fault shows at creation
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool disk = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    const std::string reached = disk ? finalPath(file) : std::string();
    CloseHandle(file);
    if (!disk) {
        error = "cannot write " + described + ": it is a device or a pipe, not a file";
        return false;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = "cannot write " + described + ": it is a folder; name a file";
        return false;
    }
    if (!reached.empty()) target = reached;
    return true;
}

}  // namespace render
