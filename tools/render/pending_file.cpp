#include "pending_file.h"

#include <windows.h>

#include "utf8_paths.h"

namespace render {

PendingFile::PendingFile(std::string target)
    : target_(std::move(target)),
      temporary_(target_ + "." + std::to_string(GetCurrentProcessId()) + ".partial") {}

PendingFile::~PendingFile() {
    if (!committed_) DeleteFileW(widened(temporary_).c_str());
}

bool PendingFile::commit(std::string& error) {
    if (!MoveFileExW(widened(temporary_).c_str(), widened(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
        error = "cannot write output file '" + target_ + "'";
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace render
