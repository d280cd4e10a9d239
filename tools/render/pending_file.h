// A file written under a temporary name beside its target and renamed over the target at
// the end, so the target is either absent (or its old self) or complete. The temporary name
// is new for every run and made with "create new", so a partial file left by another run
// is never reused, overwritten or removed. The temporary name is the target's with a suffix,
// cut where a long target name would pass the file system's limit. One thread.
#pragma once

#include <cstdio>
#include <string>

namespace render {

class PendingFile {
public:
    // `target` is for the system; `described` names it in messages ("picture 'x.png'").
    PendingFile(std::string target, std::string described);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The target, where it is known only after the file was adopted.
    void setTarget(std::string target) { target_ = std::move(target); }
    // Makes the empty temporary file (nothing to do for an adopted one); false with the
    // system's reason (a missing folder, no right to write there).
    bool create(std::string& error);
    // Takes `temporary`, an empty file the caller made beside the target (with the mode the
    // target must get), in place of one of its own: written, renamed or removed the same way.
    // False with the system's reason when it cannot be written.
    bool adopt(const std::string& temporary, std::string& error);
    const std::string& temporary() const { return temporary_; }
    // The created temporary file open for writing (the caller closes the stream), marked for
    // removal by the system when the last handle to it closes, so that it goes with the
    // process however that ends (killed too) unless committed first; null with a message.
    std::FILE* openStream(std::string& error);
    // Renames the temporary file over the target; false with a message on failure. The
    // stream from openStream must be closed first.
    bool commit(std::string& error);

private:
    std::string target_;
    std::string described_;
    std::string temporary_;
    std::wstring wideTemporary_;  // made before it is needed: the destructor allocates nothing
    void* removal_ = nullptr;  // the handle that holds the removal mark, while open
    bool created_ = false;
    bool committed_ = false;
};

}  // namespace render
