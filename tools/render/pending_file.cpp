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

}  // namespace

PendingFile::PendingFile(std::string target, std::string described)
    : target_(std::move(target)), described_(std::move(described)) {}

PendingFile::~PendingFile() {
    if (created_ && !committed_) DeleteFileW(wideTemporary_.c_str());
}

bool PendingFile::create(std::string& error) {
    DWORD code = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < createAttempts && code == ERROR_FILE_EXISTS; ++attempt) {
        temporary_ = target_ + "." + runStamp(attempt) + ".partial";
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
