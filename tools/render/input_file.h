// The input file opened for reading, with one precise message for each reason it cannot be:
// missing, a folder, or unreadable (with the system's words). Small reads (chunk headers) come
// from a window read ahead, so a file of a million chunks costs a few system reads. One thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // `path` is for the system, `name` is the name shown in messages.
    bool open(const std::string& path, const std::string& name, std::string& error);
    std::uint64_t size() const { return size_; }
    // Exactly `count` bytes from `offset`; false with a message when they cannot be read.
    bool readAt(std::uint64_t offset, void* bytes, std::uint32_t count, std::string& error);
    // Read calls made to the system so far.
    std::uint64_t systemReads() const { return systemReads_; }

private:
    bool readDirect(std::uint64_t offset, void* bytes, std::uint32_t count, std::uint32_t& got,
                    std::string& error);

    void* handle_ = nullptr;
    std::uint64_t size_ = 0;
    std::string name_;
    std::uint64_t systemReads_ = 0;
    std::vector<unsigned char> window_;
    std::uint64_t windowAt_ = 0;
};

}  // namespace render
