// A file written under a temporary name beside its target and renamed over the target at
// the end, so the target is either absent (or its old self) or complete. One thread.
#pragma once

#include <string>

namespace render {

class PendingFile {
public:
    explicit PendingFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& target() const { return target_; }
    const std::string& temporary() const { return temporary_; }
    // Renames the temporary file over the target; false with a message on failure.
    bool commit(std::string& error);

private:
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

}  // namespace render
