// The input file opened for reading, with one precise message for each reason it cannot be:
// missing, a folder, or unreadable (with the system's words). One thread.
#pragma once

#include <cstdint>
#include <string>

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

private:
    void* handle_ = nullptr;
    std::uint64_t size_ = 0;
    std::string name_;
};

}  // namespace render
