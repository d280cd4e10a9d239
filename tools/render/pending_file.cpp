#include "pending_file.h"

#include <windows.h>

#include <cstdio>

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

}  // namespace

PendingFile::PendingFile(std::string target, std::string described)
    : target_(std::move(target)), described_(std::move(described)) {}

PendingFile::~PendingFile() {
    if (created_ && !committed_) DeleteFileW(wideTemporary_.c_str());
}

bool PendingFile::create(std::string& error) {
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

bool PendingFile::commit(std::string& error) {
    if (!MoveFileExW(wideTemporary_.c_str(), host::widened(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
        error = "cannot write " + described_ + ": " + host::systemMessage(GetLastError());
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace render
