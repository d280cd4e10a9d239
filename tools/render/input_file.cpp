/*
 * Opens the input file and serves exact-length reads at given offsets. `open` stores the name used
 * in messages, the handle and the size. `readAt` sends reads of more than 4096 bytes straight to
 * the system. Smaller reads are served from a 65536-byte window read starting at the requested
 * offset, and the window is refilled whenever a read falls outside it. `readDirect` makes each
 * positioned system read and counts it. Any read that comes back short becomes an "ended early"
 * message.
 */
#include "input_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "host/utf8_text.h"

namespace render {

namespace {

// Reads up to this size go through the window; it is read this large.
constexpr std::uint32_t smallRead = 4096;
constexpr std::uint32_t windowBytes = 65536;

std::string whyNotOpened(const std::wstring& path, const std::string& name) {
    // Taken before GetFileAttributesW can replace the last error.
    const DWORD code = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The folder test comes first, so a folder is named as one whatever code the open gave.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "input '" + name + "' is a folder, not a file";
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return "input file '" + name + "' does not exist";
    return "cannot read input file '" + name + "': " + host::systemMessage(code);
}

}  // namespace

InputFile::~InputFile() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

bool InputFile::open(const std::string& path, const std::string& name, std::string& error) {
    name_ = name;
    const std::wstring wide = host::widened(path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = whyNotOpened(wide, name);
        return false;
    }
    // Stored before the size query, so the destructor still closes the handle when that query
    // fails.
    handle_ = file;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size)) {
        error = "cannot read input file '" + name + "': " + host::systemMessage(GetLastError());
        return false;
    }
    size_ = std::uint64_t(size.QuadPart);
    return true;
}

bool InputFile::readDirect(std::uint64_t offset, void* bytes, std::uint32_t count,
                           std::uint32_t& got, std::string& error) {
    OVERLAPPED at = {};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD read = 0;
    ++systemReads_;
    // Reading at or past the end is not an error: `got` is then 0, and readAt turns the shortfall
    // into its message.
    if (!ReadFile(handle_, bytes, count, &read, &at) && GetLastError() != ERROR_HANDLE_EOF) {
        error = "cannot read input file '" + name_ + "': " + host::systemMessage(GetLastError());
        return false;
    }
    got = read;
    return true;
}

bool InputFile::readAt(std::uint64_t offset, void* bytes, std::uint32_t count,
                       std::string& error) {
    std::uint32_t got = 0;
    if (count > smallRead) {
        if (!readDirect(offset, bytes, count, got, error)) return false;
    } else {
        // A window at 1000 holding 65536 bytes covers 1000..66535; 8 bytes at 66530 run to 66538,
        // so the window is refilled from 66530.
        if (offset < windowAt_ || offset + count > windowAt_ + window_.size()) {
            window_.resize(windowBytes);
            std::uint32_t filled = 0;
            if (!readDirect(offset, window_.data(), windowBytes, filled, error)) {
                // An empty window makes every later small read miss and refill, rather than serve
                // stale bytes.
                window_.clear();
                return false;
            }
            // Near the end of the file the window holds fewer than 65536 bytes.
            window_.resize(filled);
            windowAt_ = offset;
        }
        const std::uint64_t skip = offset - windowAt_;
        // Capped at what the window holds past `skip`, so a read running past the end of the file
        // copies only part.
        got = std::uint32_t(std::min<std::uint64_t>(count, window_.size() - skip));
        std::memcpy(bytes, window_.data() + skip, got);
    }
    if (got != count) {
        error = "input file '" + name_ + "' ended early (changed while it was read?)";
        return false;
    }
    return true;
}

}  // namespace render
