#include "pending_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "host/utf8_text.h"

namespace render {

namespace {

// A name part no other run uses: the process and the moment it asked, finer than any
// process start; a clash with a leftover file is caught by "create new" and retried.
std::string runStamp(unsigned attempt) {
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%lx-%llx-%x", GetCurrentProcessId(),
                  static_cast<unsigned long long>(now.QuadPart), attempt);
    return text;
}

constexpr unsigned createAttempts = 16;

// The longest file name (the last part of a path) the file systems take: 255 UTF-16 units on
// Windows, 255 bytes on Linux; UTF-8 never has fewer bytes than UTF-16 has units.
constexpr std::size_t maxNameBytes = 255;

// `target` with `suffix` added to its file name, the name cut (at a character's start) so that
// the whole stays within the limit, however long the target's own name is.
std::string besideTarget(const std::string& target, const std::string& suffix) {
    const std::size_t slash = target.find_last_of("\\/");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::size_t keep = target.size() - nameAt;
    if (keep + suffix.size() > maxNameBytes) {
        keep = maxNameBytes - suffix.size();
        while (keep > 0 && (static_cast<unsigned char>(target[nameAt + keep]) & 0xC0) == 0x80)
            --keep;
    }
    return target.substr(0, nameAt + keep) + suffix;
}

// Marks or unmarks the open file for removal when its last handle closes.
bool markForRemoval(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = remove;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

}  // namespace

PendingFile::PendingFile(std::string target, std::string described)
    : target_(std::move(target)), described_(std::move(described)) {}

PendingFile::~PendingFile() {
    if (removal_ != nullptr) CloseHandle(removal_);
    if (created_ && !committed_) DeleteFileW(wideTemporary_.c_str());
}

bool PendingFile::create(std::string& error) {
    if (created_) return true;
    DWORD code = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < createAttempts && code == ERROR_FILE_EXISTS; ++attempt) {
        temporary_ = besideTarget(target_, "." + runStamp(attempt) + ".partial");
        wideTemporary_ = host::widened(temporary_);
        HANDLE file = CreateFileW(wideTemporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            created_ = true;
            return true;
        }
        code = GetLastError();
    }
    error = "cannot create " + described_ + ": " + host::systemMessage(code);
    return false;
}

bool PendingFile::adopt(const std::string& temporary, std::string& error) {
    temporary_ = temporary;
    wideTemporary_ = host::widened(temporary_);
    created_ = true;  // the caller's, and now this run's to remove unless committed
    HANDLE file = CreateFileW(wideTemporary_.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot create " + described_ + ": " + host::systemMessage(GetLastError());
        return false;
    }
    CloseHandle(file);
    return true;
}

std::FILE* PendingFile::openStream(std::string& error) {
    HANDLE file = CreateFileW(wideTemporary_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot write " + described_ + ": " + host::systemMessage(GetLastError());
        return nullptr;
    }
    removal_ = file;
    // Where the file system has no such mark, the destructor's removal is what remains.
    markForRemoval(file, true);
    // The stream gets a handle of its own, so that closing it leaves the mark's handle open.
    HANDLE writing = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), file, GetCurrentProcess(), &writing, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        error = "cannot write " + described_ + ": " + host::systemMessage(GetLastError());
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(writing), _O_WRONLY | _O_BINARY);
    std::FILE* stream = descriptor == -1 ? nullptr : _fdopen(descriptor, "wb");
    if (stream == nullptr) {
        if (descriptor == -1) CloseHandle(writing);
        else _close(descriptor);
        error = "cannot write " + described_;
    }
    return stream;
}

bool PendingFile::commit(std::string& error) {
    if (removal_ != nullptr) {
        // Unmarked before the rename: a kill between the two leaves the partial file, never a
        // missing output.
        markForRemoval(removal_, false);
        CloseHandle(removal_);
        removal_ = nullptr;
    }
    if (!MoveFileExW(wideTemporary_.c_str(), host::widened(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
        error = "cannot write " + described_ + ": " + host::systemMessage(GetLastError());
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace render
