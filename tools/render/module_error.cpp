/*
 * Explains a failed module load by looking at the file itself. It first checks that the file
 * exists and is not a folder. Then its first four bytes pick out a Linux ELF file or a file that
 * lacks the MZ start. For a file that starts with MZ, the load's code tells a wrong-format module
 * from a missing dependency. Otherwise the result is the system's words with "%1" replaced by the
 * quoted path.
 */
#include "module_error.h"

#include <windows.h>

#include <cstring>

#include "host/utf8_text.h"

namespace render {

namespace {

// The file's first bytes (fewer when it is shorter); false when it cannot be opened.
bool firstBytes(const std::wstring& path, char (&bytes)[4], DWORD& got) {
    // Shares reading and writing, so a file another program has open can still be read.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    got = 0;
    const bool read = ReadFile(file, bytes, sizeof bytes, &got, nullptr) != 0;
    CloseHandle(file);
    return read;
}

std::string filled(std::string words, const std::string& path) {
    const std::size_t at = words.find("%1");
    // Only the first "%1" is filled in.
    if (at != std::string::npos) words.replace(at, 2, "'" + path + "'");
    return words;
}

}  // namespace

std::string moduleLoadError(const std::string& path, unsigned long code,
                            const std::string& systemWords) {
    const std::wstring wide = host::widened(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // Not-found codes count as "does not exist" only when the file is really absent; for a file
    // that exists, ERROR_MOD_NOT_FOUND means a dependency (see below).
    if (attributes == INVALID_FILE_ATTRIBUTES &&
        (code == ERROR_MOD_NOT_FOUND || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND))
        return "it does not exist";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "it is a folder, not a DLL";
    char bytes[4] = {};
    DWORD got = 0;
    // A file that cannot be read falls back on the system's words.
    if (!firstBytes(wide, bytes, got)) return filled(systemWords, path);
    if (got == 4 && std::memcmp(bytes, "\x7F" "ELF", 4) == 0)
        return "it is a Linux program or library, not a Windows DLL";
    if (got < 2 || std::memcmp(bytes, "MZ", 2) != 0) return "it is not a Windows DLL";
    // Starts like a Windows module, yet the system refused its format.
    if (code == ERROR_BAD_EXE_FORMAT)
        return "it is not a 64-bit Windows DLL (a 32-bit one, or damaged)";
    if (code == ERROR_MOD_NOT_FOUND) return "a DLL it needs is missing (" + systemWords + ")";
    return filled(systemWords, path);
}

}  // namespace render
