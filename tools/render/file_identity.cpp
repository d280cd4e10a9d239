/*
 * Decides whether two UTF-8 names reach one file. Each name is opened for its attributes alone and
 * asked for its volume serial and 128-bit file id, falling back to the classic by-handle query's
 * 64-bit index. Two identities are compared byte for byte. When neither name yields an identity,
 * the full paths are compared ordinally, ignoring case. When only one does, the names are taken as
 * different files.
 */
#include "file_identity.h"

#include <windows.h>

#include <cstring>

#include "host/utf8_text.h"

namespace render {

namespace {

// When `known` is false, `id` is not used by the comparison.
struct Identity {
    bool known = false;
    FILE_ID_INFO id = {};
};

// Fills `id` only after the name has opened; a name that does not open comes back with `known`
// false.
Identity identityOf(const std::wstring& path) {
    Identity identity;
    // Attributes only and every sharing mode: a file another program holds still answers.
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return identity;
    identity.known = GetFileInformationByHandleEx(file, FileIdInfo, &identity.id,
                                                  sizeof identity.id) != 0;
    if (!identity.known) {
        // Older systems: the 64-bit index of the classic query.
        BY_HANDLE_FILE_INFORMATION info = {};
        // When this query fails too, `known` stays false and the zeros copied from `info` below
        // are never compared.
        identity.known = GetFileInformationByHandle(file, &info) != 0;
        identity.id.VolumeSerialNumber = info.dwVolumeSerialNumber;
        // The low half fills identifier bytes 0..3 and the high half bytes 4..7; the other eight
        // bytes keep the zeros of the initializer, so both sides of the comparison are built
        // alike.
        std::memcpy(identity.id.FileId.Identifier, &info.nFileIndexLow, 4);
        std::memcpy(identity.id.FileId.Identifier + 4, &info.nFileIndexHigh, 4);
    }
    CloseHandle(file);
    return identity;
}

// The first call returns the size needed, terminator included, and the second returns the
// characters written without it. Resizing to `written` drops the trailing null; a second call that
// does not fit leaves the text empty.
std::wstring fullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    full.resize(written < n ? written : 0);
    return full;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    const std::wstring wideA = host::widened(a), wideB = host::widened(b);
    const Identity first = identityOf(wideA), second = identityOf(wideB);
    if (first.known && second.known)
        return first.id.VolumeSerialNumber == second.id.VolumeSerialNumber &&
               std::memcmp(&first.id.FileId, &second.id.FileId, sizeof first.id.FileId) == 0;
    // One name exists and the other does not, so they cannot be one file.
    if (first.known != second.known) return false;
    // Neither name exists yet, for example an output still to be made: "out.wav" run in C:\dir and
    // "C:\DIR\OUT.WAV" both become C:\dir\out.wav up to case, and TRUE makes the comparison ignore
    // case.
    const std::wstring fullA = fullPath(wideA), fullB = fullPath(wideB);
    return CompareStringOrdinal(fullA.c_str(), int(fullA.size()), fullB.c_str(),
                                int(fullB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace render
